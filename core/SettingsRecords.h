// The two process-wide settings records. Their byte layout is the stored
// format (little-endian, fields at fixed offsets), so they are copied to and
// from the stored blocks as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Extended.h"

#pragma pack(push, 1)

struct TWindowPlacement {
  uint32_t length = 44;
  uint32_t flags = 0;
  uint32_t showCmd = 0;
  int32_t minX = 0, minY = 0;
  int32_t maxX = 0, maxY = 0;
  int32_t normalLeft = 0, normalTop = 0, normalRight = 0, normalBottom = 0;
};
static_assert(sizeof(TWindowPlacement) == 44);

// The configuration record ("ConfigSettings"), 128 bytes.
struct TConfigRecord {
  uint8_t CreateNewWindow = 1;  // "Create a new window"
  uint8_t unused1[3] = {};
  uint8_t CollectionRed = 0;  // the selected collection colour
  uint8_t CollectionGreen = 0;
  uint8_t CollectionBlue = 0;
  uint8_t FromReferenceMode = 0;  // 0 "color", 1 "color && brightness"
  uint8_t unused8 = 0;
  uint8_t ImageOperation = 0;  // 0..5
  uint8_t unused10[2] = {};
  int32_t LayerRange = 0;  // %, -99..100
  float Gamma = 1.0f;      // 0.01..9.99
  uint8_t Auto = 1;
  uint8_t unused21[3] = {};
  uint8_t ParamsVisible = 0;  // correction parameters window
  uint8_t unused25[3] = {};
  int32_t ParamsLeft = 400;
  int32_t ParamsTop = 400;
  uint8_t WhiteLevel = 2;  // 0 none, 1 supersoft, 2 soft, 3 mean, 4 deep
  uint8_t BlackLevel = 2;
  uint8_t WhiteContrast = 1;  // increase contrast of white hues
  uint8_t BlackContrast = 1;
  uint8_t WhiteSheet = 1;  // get white sheet
  uint8_t BlackPaint = 1;  // get black paint
  uint8_t unused42[2] = {};
  int32_t FilterRange = 10;  // %, -99..100
  int16_t FilterPasses = 1;  // 1..10
  uint8_t unused50[2] = {};
  TExtended80 SuppressionCoefficient = LongDoubleToExtendedConst1();  // 0.01..9.99
  uint8_t unused62[2] = {};
  int32_t SizeUnits = 0;  // Image Size: 0 pixels, 1 inches, 2 cm
  uint8_t SizeProportions = 1;
  uint8_t unused69[3] = {};
  int32_t ResolutionSource = 2;       // Image Resolution: 0 display, 1 printer, 2 user
  uint8_t PromptToSave = 1;           // "Promt to save processed images before closing"
  uint8_t SaveCollectionOnExit = 1;   // "Save collection under current name ..."
  uint8_t AdjustWindowAfterZoom = 1;  // "Adjust window size after zooming"
  uint8_t unused79 = 0;
  int32_t ProgressDelay = 0;  // seconds, 0..59
  TWindowPlacement Placement;

  long double Suppression() const { return ExtendedToLongDouble(SuppressionCoefficient); }
  void SetSuppression(long double v) { SuppressionCoefficient = LongDoubleToExtended(v); }

  // 1.0 in the 80-bit format, without calling the converter at static init.
  static constexpr TExtended80 LongDoubleToExtendedConst1() {
    return {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
  }
};

#pragma pack(pop)

static_assert(sizeof(TConfigRecord) == 128);
static_assert(offsetof(TConfigRecord, CollectionRed) == 4);
static_assert(offsetof(TConfigRecord, FromReferenceMode) == 7);
static_assert(offsetof(TConfigRecord, ImageOperation) == 9);
static_assert(offsetof(TConfigRecord, LayerRange) == 12);
static_assert(offsetof(TConfigRecord, Gamma) == 16);
static_assert(offsetof(TConfigRecord, Auto) == 20);
static_assert(offsetof(TConfigRecord, ParamsVisible) == 24);
static_assert(offsetof(TConfigRecord, ParamsLeft) == 28);
static_assert(offsetof(TConfigRecord, ParamsTop) == 32);
static_assert(offsetof(TConfigRecord, WhiteLevel) == 36);
static_assert(offsetof(TConfigRecord, BlackPaint) == 41);
static_assert(offsetof(TConfigRecord, FilterRange) == 44);
static_assert(offsetof(TConfigRecord, FilterPasses) == 48);
static_assert(offsetof(TConfigRecord, SuppressionCoefficient) == 52);
static_assert(offsetof(TConfigRecord, SizeUnits) == 64);
static_assert(offsetof(TConfigRecord, SizeProportions) == 68);
static_assert(offsetof(TConfigRecord, ResolutionSource) == 72);
static_assert(offsetof(TConfigRecord, PromptToSave) == 76);
static_assert(offsetof(TConfigRecord, SaveCollectionOnExit) == 77);
static_assert(offsetof(TConfigRecord, AdjustWindowAfterZoom) == 78);
static_assert(offsetof(TConfigRecord, ProgressDelay) == 80);
static_assert(offsetof(TConfigRecord, Placement) == 84);

#pragma pack(push, 1)

// The local settings block ("LocalSettings"), 324 bytes.
struct TLocalSettings {
  int32_t OpenFilterIndex = 1;
  int32_t SaveFilterIndex = 1;
  uint8_t TitleFontCharset = 1;
  uint8_t unused9[3] = {};
  uint32_t TitleFontColor = 0x80000008u;  // the system colour for window text
  uint8_t TitleFontName[256] = {15,  'T', 'i', 'm', 'e', 's', ' ', 'N',
                                'e', 'w', ' ', 'R', 'o', 'm', 'a', 'n'};
  uint8_t TitleFontPitch = 0;  // 0 default, 1 variable, 2 fixed
  uint8_t unused273[3] = {};
  int32_t TitleFontSize = 8;   // points
  uint8_t TitleFontStyle = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
  uint8_t unused281[3] = {};
  int32_t Copies = 1;
  uint8_t PrintUnits = 0;  // 0 millimetres, 1 inches
  uint8_t unused289[3] = {};
  int32_t TechniqueNumber = 1;  // 1..15, the technique the box shows next
  uint8_t ShowTechniques = 1;   // "Display the Techniques dialog box at startup"
  uint8_t unused297[3] = {};
  int32_t JpegQuality = 8;  // 1..9
  uint8_t ShowJpegOptions = 1;
  uint8_t unused305[3] = {};
  int32_t TiffCompression = 0;  // 0 none, 1 PackBits
  uint8_t ShowTiffOptions = 1;
  uint8_t unused313[3] = {};
  uint8_t PngInterlaced = 1;
  uint8_t ShowPngOptions = 1;
  uint8_t unused318[2] = {};
  int32_t PlaySpeed = 7;  // 1..20

  std::string TitleFontNameString() const {
    return std::string(reinterpret_cast<const char*>(TitleFontName + 1), TitleFontName[0]);
  }
  void SetTitleFontName(const std::string& name) {
    const size_t n = name.size() < 255 ? name.size() : 255;
    TitleFontName[0] = uint8_t(n);
    for (size_t i = 0; i < 255; ++i) TitleFontName[i + 1] = i < n ? uint8_t(name[i]) : 0;
  }
};

#pragma pack(pop)

static_assert(sizeof(TLocalSettings) == 324);
static_assert(offsetof(TLocalSettings, TitleFontCharset) == 8);
static_assert(offsetof(TLocalSettings, TitleFontColor) == 12);
static_assert(offsetof(TLocalSettings, TitleFontName) == 16);
static_assert(offsetof(TLocalSettings, TitleFontPitch) == 272);
static_assert(offsetof(TLocalSettings, TitleFontSize) == 276);
static_assert(offsetof(TLocalSettings, TitleFontStyle) == 280);
static_assert(offsetof(TLocalSettings, Copies) == 284);
static_assert(offsetof(TLocalSettings, PrintUnits) == 288);
static_assert(offsetof(TLocalSettings, TechniqueNumber) == 292);
static_assert(offsetof(TLocalSettings, ShowTechniques) == 296);
static_assert(offsetof(TLocalSettings, JpegQuality) == 300);
static_assert(offsetof(TLocalSettings, ShowJpegOptions) == 304);
static_assert(offsetof(TLocalSettings, TiffCompression) == 308);
static_assert(offsetof(TLocalSettings, ShowTiffOptions) == 312);
static_assert(offsetof(TLocalSettings, PngInterlaced) == 316);
static_assert(offsetof(TLocalSettings, ShowPngOptions) == 317);
static_assert(offsetof(TLocalSettings, PlaySpeed) == 320);

// The two process-wide records, holding their defaults until the settings are
// read at start-up; every part reads and writes the fields it owns here.
TConfigRecord& Config();
TLocalSettings& Local();
