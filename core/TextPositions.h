// Every position of the language files that the program reads, named once,
// section by section. A position is the place of a text within its section
// (the first key is 0); SectionOf tells each kind of position its section, so
// that a text is always fetched by one name. Plain C++: the engine and the
// command-line tool name their texts here too, so it lives in the core.
#pragma once

#include <string>
#include <string_view>

#include "core/TextSource.h"

// "Main Menu"
enum TMainMenuText : int {
  mmFile = 0,
  mmOpen = 1,
  mmSaveAs = 2,
  mmAcquire = 3,
  mmSelectSource = 4,
  mmClipboard = 5,
  mmCopyImage = 6,
  mmPasteImage = 7,
  mmOpenPalette = 8,
  mmSavePaletteAs = 9,
  mmPrintImage = 10,
  mmPrintAllImages = 11,
  mmExit = 12,
  mmImage = 13,
  mmImageResize = 14,
  mmResolution = 15,
  mmRotate = 16,
  mmConvertToGray = 17,
  mmPanorama = 18,
  mmOptions = 19,
  mmWindow = 20,
  mmTile = 21,
  mmCascade = 22,
  mmCloseAll = 23,
  mmAdjustWindowSize = 24,
  mmZoomToFitWindow = 25,
  mmExamples = 26,
  mmFirstExample = 27,  // to 41, the fifteenth
  mmShowPlayer = 42,
  mmShowMaker = 43,
  mmHelp = 44,
  mmYourFirstStep = 45,
  mmContents = 46,
  mmNewDevelopments = 47,
  mmOurDealers = 48,
  mmOrderingInformation = 49,
  mmTechnicalSupport = 50,
  mmAbout = 52,
  mmSendTo = 53,
  mmTranslateExample = 54,
};
constexpr std::string_view SectionOf(TMainMenuText) { return "Main Menu"; }

// "Main Toolbar"
enum TMainToolbarText : int {
  ttOpen = 0,
  ttSaveAs = 1,
  ttPrint = 2,
  ttPrintAll = 3,
  ttZoomIn = 4,
  ttZoom1to1 = 5,
  ttZoomOut = 6,
  ttEyedropper = 7,
  ttAdjustWindowSize = 8,
  ttCutFragment = 9,
  ttInternalArea = 10,
  ttExternalArea = 11,
  ttDeleteAreas = 12,
  ttStartHint = 13,
  ttStart = 14,
  ttNextWindow = 15,
  ttCloseAll = 16,
  ttInformation = 17,
  ttTile = 18,
  ttRepeatHint = 20,
  ttRepeat = 21,
  ttZoomToFitWindow = 22,
  ttCreateNewImage = 23,
};
constexpr std::string_view SectionOf(TMainToolbarText) { return "Main Toolbar"; }

// "Bottom Toolbar"
enum TBottomToolbarText : int {
  bpBlack = 0,
  bpWhite = 1,
  bpGray = 2,
  bpImageOperation = 3,
  bpCorrectImage = 4,
  bpCorrectLayer = 5,
  bpReplaceLayerColor = 6,
  bpFillLayer = 7,
  bpTransferLayer = 8,
  bpFilter = 9,
  bpSelectRegions = 10,
  bpFromImage = 11,
  bpLayerRange = 12,
  bpLayerPasses = 13,
  bpLayer = 14,
  bpImage = 15,
  bpColor = 16,
  bpColorBrightness = 17,
  bpPaletteScrollHint = 18,
  bpPaletteMoveHint = 19,
  bpParameters = 20,
  bpGamma = 21,
  bpAutoHint = 22,
  bpAuto = 23,
  bpAddCollection = 24,
  bpEditCollection = 25,
  bpDeleteCollection = 26,
  bpGammaListHint = 27,
  bpGammas = 28,
  bpAddGamma = 29,
  bpAddGammaHint = 30,
  bpDeleteGamma = 31,
  bpDeleteGammaHint = 32,
};
constexpr std::string_view SectionOf(TBottomToolbarText) { return "Bottom Toolbar"; }

// "Main Dialogs"
enum TMainDialogsText : int {
  mdImageFilter = 0,
  mdCollectionFilter = 1,
  mdOpenCollectionTitle = 2,
  mdSaveCollectionTitle = 3,
};
constexpr std::string_view SectionOf(TMainDialogsText) { return "Main Dialogs"; }

// "Common"
enum TCommonText : int {
  ctUntitled = 0,
  ctAskSaveCollection = 1,
  ctHintZoomIn = 2,
  ctHintZoomOut = 3,
  ctHintRegion = 4,
  ctHintPickColor = 5,
  ctHintArea = 6,
  ctHintCutFragment = 7,
  ctBothReferencesAndAreas = 8,
  ctBlackNearWhite = 9,
  ctOutsideRange = 10,
  ctNoRegions = 11,
  ctCorrectImage = 12,  // progress captions to 22
  ctCorrectLayer = 13,
  ctReplaceLayerColor = 14,
  ctFillLayer = 15,
  ctTransferLayer = 16,
  ctBuildLayerMask = 17,
  ctNoFragment = 18,
  ctCutFragment = 19,
  ctConvertToGray = 20,
  ctRotate = 21,
  ctResize = 22,
  ctCollectionReadError = 24,
  ctCollectionWriteError = 25,
  ctBusySaveImage = 26,
  ctExampleNotLoaded = 31,
  ctFileNotFound = 33,
  ctErrorCaption = 35,
  ctInformationCaption = 36,
  ctWarningCaption = 37,
  ctNotACollection = 38,
  ctCollectionVersion = 39,
  ctPlayingCaption = 40,
  ctNotAnExample = 41,
  ctExampleVersion = 42,
  ctExampleDamaged = 43,
  ctExampleWriteError = 44,
  ctAskSaveExample = 45,
  ctCloseImagesToRecord = 47,
  ctExampleMissing = 48,
  ctAskCloseImagesForExample = 49,
  ctAskRestoreWindowState = 50,
  ctLowColorDisplay = 51,
  ctMailUnavailable = 52,
  ctMailFailed = 53,
  ctExampleEnded = 54,
  ctClipboardBusy = 55,
  ctNoScanner = 56,
  ctOutOfMemory = 57,
  ctNot24Bit = 58,
  ctOpening = 59,
  ctSettingsWriteError = 60,
  ctSaving = 61,
  ctHelp = 63,
  ctCancel = 64,
  ctYes = 65,
  ctNo = 66,
  ctNext = 67,
  ctStart = 68,
  ctWidth = 69,
  ctHeight = 70,
  ctResolution = 71,
  ctUnitPixels = 72,
  ctUnitInches = 73,
  ctUnitCm = 74,
  ctUnitMm = 75,
  ctPixelWord = 76,
  ctBitsPerPixel = 77,
  ctSaveBeforeMail = 78,
  ctImageWord = 79,
  ctAskBreakExample = 80,
  ctBreak = 81,
  ctContinue = 82,
  ctOperationFailed = 83,
  ctLanguageReplaced = 84,
};
constexpr std::string_view SectionOf(TCommonText) { return "Common"; }

// "Child window"
enum TChildWindowText : int {
  cwDeleteActiveRegion = 0,
  cwDeleteAllRegions = 1,
  cwDeleteActiveArea = 2,
  cwDeleteAllAreas = 3,
  cwZoomIn = 4,
  cwZoomOut = 5,
  cwCopyImage = 6,
  cwCancel = 7,
  cwAskSaveImage = 8,
};
constexpr std::string_view SectionOf(TChildWindowText) { return "Child window"; }

// "Color Dialog"
enum TColorDialogText : int {
  cdNewColorTitle = 0,
  cdEditColorTitle = 1,
  cdRed = 2,
  cdGreen = 3,
  cdBlue = 4,
  cdCyan = 5,
  cdMagenta = 6,
  cdYellow = 7,
  cdBrightness = 8,
  cdCommentary = 9,
  cdMakeGray = 10,
  cdSystemPalette = 11,
};
constexpr std::string_view SectionOf(TColorDialogText) { return "Color Dialog"; }

// "Color correction parameters"
enum TCorrectionParametersText : int {
  cpCaption = 0,
  cpLevel = 1,
  cpWhiteHues = 2,
  cpBlackHues = 3,
  cpContrast = 4,
  cpGet = 5,
  cpWhiteSheet = 6,
  cpBlackPaint = 7,
  cpPhoto = 8,
  cpPhotoHint = 9,
  cpLevelNone = 10,
  cpLevelSupersoft = 11,
  cpLevelSoft = 12,
  cpLevelMean = 13,
  cpLevelDeep = 14,
};
constexpr std::string_view SectionOf(TCorrectionParametersText) { return "Color correction parameters"; }

// "INPUT_OUTPUT"
enum TInputOutputText : int {
  ioUnexpectedFormat = 0,
  ioDamagedFile = 1,
  ioCloseError = 2,
  ioOpenError = 3,
  ioWriteError = 4,
  ioReadError = 5,
  ioNoMemory = 6,
  ioUnsupportedVariant = 7,
  ioInvalidOptions = 8,
  ioNoLicence = 9,
  ioUnsupportedExtension = 10,
  ioDisplay = 11,
  ioJpegCaption = 12,
  ioJpegQuality = 13,
  ioTiffCaption = 14,
  ioTiffCompression = 15,
  ioTiffUncompressed = 16,
  ioPngCaption = 17,
  ioCannotCreate = 18,    // a file to be written cannot be created
  ioNotRegularFile = 19,  // a folder, a pipe or a device where a file was named
  ioLinkLoop = 20,        // a symbolic link that leads round in a circle
  ioTooLarge = 21,        // more pixels than the limit, or a side beyond the formats
  ioClipboardDamaged = 22,
};
constexpr std::string_view SectionOf(TInputOutputText) { return "INPUT_OUTPUT"; }

// "Image Information"
enum TImageInformationText : int {
  iiCaption = 0,
  iiBitDepth = 1,
  iiFullSize = 2,
  iiColourProfile = 3,  // the name of the embedded ICC profile
  iiNoProfile = 4,      // shown when the picture has none
};
constexpr std::string_view SectionOf(TImageInformationText) { return "Image Information"; }

// "Metadata": notes on the metadata of an opened file, for the status bar
enum TMetadataText : int {
  mdDamaged = 0,   // a damaged block of the file %s was dropped
  mdTooLarge = 1,  // the metadata of %s were more than 16 MB and were dropped
};
constexpr std::string_view SectionOf(TMetadataText) { return "Metadata"; }

// "Image Resolution"
enum TImageResolutionText : int {
  irCaption = 0,
  irCurrent = 1,
  irNewGroup = 2,
  irDisplay = 3,
  irPrinter = 4,
  irUserDefined = 5,
  irHorizontal = 6,
  irVertical = 7,
};
constexpr std::string_view SectionOf(TImageResolutionText) { return "Image Resolution"; }

// "Image Size"
enum TImageSizeText : int {
  isCaption = 0,
  isCurrentGroup = 1,
  isNewGroup = 2,
  isUnits = 3,
  isProportions = 4,
};
constexpr std::string_view SectionOf(TImageSizeText) { return "Image Size"; }

// "Options"
enum TOptionsText : int {
  otCaption = 0,
  otPromptToSave = 1,
  otSaveCollection = 2,
  otAdjustWindow = 3,
  otShowTechniques = 4,
  otShowJpegOptions = 5,
  otShowTiffOptions = 6,
  otShowPngOptions = 7,
  otProgressDelay = 8,
  otLanguageGroup = 9,
  otLanguageFile = 10,
  otLanguageNote = 11,
  otFileFormats = 12,
  otMaxMegapixels = 13,  // the largest picture, in megapixels
};
constexpr std::string_view SectionOf(TOptionsText) { return "Options"; }

// "About"
enum TAboutText : int {
  atCaption = 0,
  atDescription = 1,
  atVersion = 2,
  atCopyright = 3,
  atWebPage = 4,
  atMail = 5,
  atOk = 6,
};
constexpr std::string_view SectionOf(TAboutText) { return "About"; }

// "Background Box"
enum TBackgroundBoxText : int {
  bbMessage = 0,
  bbCoefficient = 1,
  bbSpecial = 2,
  bbUsual = 3,
};
constexpr std::string_view SectionOf(TBackgroundBoxText) { return "Background Box"; }

// "Progress Box"
enum TProgressBoxText : int {
  pbElapsed = 0,
  pbEstimated = 1,
};
constexpr std::string_view SectionOf(TProgressBoxText) { return "Progress Box"; }

// "Panorama"
enum TPanoramaText : int {
  pnCaption = 0,
  pnZoomIn = 1,
  pnZoomOut = 2,
  pnZoom1to1 = 3,
  pnHand = 4,
  pnHandPoint = 5,
  pnFrameAll = 6,
  pnStatusOneImage = 7,
  pnStatusAllImages = 8,
};
constexpr std::string_view SectionOf(TPanoramaText) { return "Panorama"; }

// "Play Example Dialog"
enum TPlayExampleText : int {
  peCaption = 0,
  peExamplesList = 1,
  peSpeed = 2,
  peKeys = 3,
  peKeyStop = 4,
  peKeyFaster = 5,
  peKeySlower = 6,
  pePlayCyclically = 7,
  peLoadShow = 8,
  pePlay = 9,
  pePlayAll = 10,
  peClose = 11,
  peNoDocument = 12,  // the example aims at an image window that is not open
  peNoPanorama = 13,  // the example aims at the panorama window, which is not open
};
constexpr std::string_view SectionOf(TPlayExampleText) { return "Play Example Dialog"; }

// "Print"
enum TPrintText : int {
  prCaption = 0,
  prCurrentPrinter = 1,
  prPrinterResolution = 2,
  prPageSize = 3,
  prPositionSize = 4,
  prTop = 5,
  prLeft = 6,
  prCenterHorizontally = 7,
  prCenterVertically = 8,
  prKeepAspectRatio = 9,
  prFitToPage = 10,
  prOneToOne = 11,
  prTitle = 12,
  prFont = 13,
  prCurrentFont = 14,
  prCopies = 15,
  prActiveImage = 16,
  prImageDelete = 17,
  prImageDeleteHint = 18,
  prImageSize = 19,
  prClear = 20,
  prClearHint = 21,
  prPrinterSetup = 22,
  prImageSizeFormat = 23,
  prPageSizeFormat = 24,
  prPdfPrinter = 25,         // the printer's name when it writes a PDF file
  prPdfFilter = 26,          // the file dialog's filter for PDF files
  prFillingWriteError = 27,  // %s: the page-filling file
  prPrintFailed = 28,        // %s: the printer
};
constexpr std::string_view SectionOf(TPrintText) { return "Print"; }

// "Abort Printing"
enum TAbortPrintingText : int {
  apCaption = 0,
  apPrinting = 1,
  apOnPrinter = 2,  // %s: the printer
};
constexpr std::string_view SectionOf(TAbortPrintingText) { return "Abort Printing"; }

// "Techniques Dialog"
enum TTechniquesText : int {
  tdHeading = 0,
  tdQuestion = 1,
  tdFirstTechnique = 2,  // to 16, the fifteenth
  tdCaption = 17,
  tdDisplay = 18,
  tdComment = 19,
};
constexpr std::string_view SectionOf(TTechniquesText) { return "Techniques Dialog"; }

// The source selection and the scanning messages.
enum TScannerText : int {
  scCaption = 0,
  scSources = 1,
  scResolution = 2,
  scResolutionFormat = 3,
  scBusyScanning = 4,
  scScannerFailed = 5,
  scPageTooLarge = 6,
  scFormatUnsupported = 7,
};
constexpr std::string_view SectionOf(TScannerText) { return "Scanner"; }

// "Locale": what a language chooses besides its texts. Each is a bare name;
// anything else counts as empty.
enum TLocaleText : int {
  lcQtLanguage = 0,         // Qt's own translations ("de"); "en" or empty loads none
  lcHelpFolder = 1,         // the sub-folder of "Help" with the pages in this language; "-": "Help"
  lcStarterCollection = 2,  // the file of "Collection" that a first start loads; empty: "Starter.col"
};
constexpr std::string_view SectionOf(TLocaleText) { return "Locale"; }

// "Help Window"
enum THelpWindowText : int {
  hwBack = 0,
  hwForward = 1,
  hwContents = 2,
  hwTitle = 3,            // one %s: the product name
  hwPageMissing = 4,      // heading
  hwPageMissingText = 5,  // three %s: the page, the folder, the product name
};
constexpr std::string_view SectionOf(THelpWindowText) { return "Help Window"; }
// The Edit menu with Undo and Redo, before and after, the correction report
// and its Options setting.
enum TUndoText : int {
  utEdit = 0,
  utUndo = 1,
  utRedo = 2,
  utUndoNamed = 3,  // "%s": the operation
  utRedoNamed = 4,
  utBeforeAfter = 5,
  utBeforeAfterHint = 6,
  utCaptionBefore = 7,  // "%s": the operation whose result is compared
  utCaptionSource = 8,  // "%s": the name of the source picture
  utReport = 9,
  utColumnRegion = 10,
  utColumnBefore = 11,
  utColumnAfter = 12,
  utColumnTarget = 13,
  utColumnDeltaE = 14,
  utKindWhite = 15,
  utKindBlack = 16,
  utKindGray = 17,
  utKindColor = 18,  // "%d": the number of the colour region
  utCopyReport = 19,
  utReportOf = 20,  // "%s": the picture
  utNoRegions = 21,
  utNoReport = 22,
  utUndoMemory = 23,
};
constexpr std::string_view SectionOf(TUndoText) { return "Undo and Report"; }

// The text at a named position (empty when the language file lacks it).
template <class TPosition>
std::string SectionText(const TTextSource& texts, TPosition position) {
  return texts.GetText(SectionOf(position), int(position));
}
