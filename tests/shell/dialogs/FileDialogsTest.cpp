/*
 * Tests how the pipe-separated filter texts of a language file become Qt name filters, and what
 * the file dialogs hand back when closed. The first tests call the parsing functions directly; the
 * fixture's tests build dialogs from the same text or run one through AnswerFileDialog. That
 * answer has to be set up before the Choose call, which does not return until its dialog is
 * closed. The caller's directory and filter index go in by reference and are checked again
 * afterwards.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FakeTexts.h"
#include "FileDialogAnswer.h"
#include "shell/DialogNameFilters.h"
#include "shell/ImageFileDialogs.h"
#include "shell/PicturePreview.h"

namespace {

// Captions and patterns alternate between the pipes, so this text holds six filters. Their order
// gives the 1-based index, with JPEG as 3 and PNG as 5.
constexpr char kImageFilter[] =
    "All formats (*.bmp;*.jpg;*.tif;*.png;*.pcx)|*.bmp;*.jpg;*.tif;*.png;*.pcx|Bitmaps (*.bmp)|*.bmp|"
    "JPEG (*.jpg)|*.jpg|TIFF (*.tif)|*.tif|PNG (*.png)|*.png|PCX (*.pcx)|*.pcx";

TEST(NameFilters, LanguageFormBecomesQtFilters) {
  const QList<TNameFilter> filters = ParseFilterPairs(kImageFilter);
  EXPECT_EQ(QtNameFilterList(filters),
            (QStringList{"All formats (*.bmp *.jpg *.tif *.png *.pcx)", "Bitmaps (*.bmp)", "JPEG (*.jpg)",
                         "TIFF (*.tif)", "PNG (*.png)", "PCX (*.pcx)"}));
  EXPECT_EQ(FilterSuffix(filters[0], "x"), "bmp");
  EXPECT_EQ(FilterSuffix(filters[2], "x"), "jpg");
}

// The image dialogs list the other spellings of JPEG and TIFF beside the
// language file's patterns; typed names still get the first one.
TEST(NameFilters, ImageFiltersTakeTheOtherSpellings) {
  // An added spelling goes directly behind the pattern it belongs to, which keeps *.jpg and *.tif
  // first and so leaves the suffix as it was.
  const QList<TNameFilter> filters = WithImageExtensionAliases(ParseFilterPairs(kImageFilter));
  EXPECT_EQ(QtNameFilterList(filters),
            (QStringList{"All formats (*.bmp *.jpg *.jpeg *.jpe *.tif *.tiff *.png *.pcx)", "Bitmaps (*.bmp)",
                         "JPEG (*.jpg *.jpeg *.jpe)", "TIFF (*.tif *.tiff)", "PNG (*.png)", "PCX (*.pcx)"}));
  EXPECT_EQ(FilterSuffix(filters[2], "x"), "jpg");
  EXPECT_EQ(FilterSuffix(filters[3], "x"), "tif");
  // A language file that lists a spelling already does not get it twice.
  EXPECT_EQ(QtNameFilterList(WithImageExtensionAliases(ParseFilterPairs("JPEG (*.JPG;*.jpeg)|*.JPG;*.jpeg"))),
            QStringList{"JPEG (*.JPG *.jpe *.jpeg)"});
}

TEST(NameFilters, UnusualFilterTexts) {
  struct Case {
    const char* pipeForm;
    QStringList expected;
  };
  const Case cases[] = {
      {"Collection (*.col)|*.col", {"Collection (*.col)"}},
      // A caption that does not list its patterns gets them appended.
      {"Kollektion|*.col", {"Kollektion (*.col)"}},
      {"Bilder (Fotos)|*.bmp", {"Bilder (Fotos) (*.bmp)"}},
      // A translated caption listing other patterns cannot change what is listed.
      {"Tout (*.*)|*.bmp", {"Tout (*.*) (*.bmp)"}},
      // An incomplete last pair, an empty pattern part and an empty text.
      {"Bitmaps|*.bmp|Orphan", {"Bitmaps (*.bmp)"}},
      {"Nothing||Bitmaps|*.bmp", {"Bitmaps (*.bmp)"}},
      {"", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QtNameFilterList(ParseFilterPairs(c.pipeForm)), c.expected) << c.pipeForm;
  // *.* names no extension, so the fallback given by the caller is returned.
  EXPECT_EQ(FilterSuffix({"All", {"*.*"}}, "bmp"), "bmp");
}

class FileDialogTest : public ::testing::Test {
 protected:
  // Slots 0 and 1 hold the filters of the image and collection dialogs, 2 and 3 the titles for
  // opening and saving a collection.
  FileDialogTest() {
    Texts.Set("Main Dialogs", 0, kImageFilter);
    Texts.Set("Main Dialogs", 1, "Collection (*.col)|*.col");
    Texts.Set("Main Dialogs", 2, "Open Collection");
    Texts.Set("Main Dialogs", 3, "Save Collection");
  }
  TFakeTexts Texts;
  QTemporaryDir Folder;
};

TEST_F(FileDialogTest, StoredFilterIndexSelectsFilterAndSuffix) {
  struct Case {
    int32_t stored;
    const char* filter;
    const char* suffix;
  };
  // Stored indexes run from 1 to 6. 3 selects JPEG, while 0 and 99 lie outside that range and fall
  // back to 1, the "All formats" filter.
  for (const Case& c : {Case{3, "JPEG (*.jpg *.jpeg *.jpe)", "jpg"},
                        Case{1, "All formats (*.bmp *.jpg *.jpeg *.jpe *.tif *.tiff *.png *.pcx)", "bmp"},
                        Case{0, "All formats (*.bmp *.jpg *.jpeg *.jpe *.tif *.tiff *.png *.pcx)", "bmp"},
                        Case{99, "All formats (*.bmp *.jpg *.jpeg *.jpe *.tif *.tiff *.png *.pcx)", "bmp"}}) {
    TFileDialog dialog(TFileDialogKind::SaveImage, Texts, Folder.path(), c.stored);
    EXPECT_EQ(dialog.selectedNameFilter(), c.filter) << c.stored;
    EXPECT_EQ(dialog.defaultSuffix(), c.suffix) << c.stored;
    EXPECT_EQ(dialog.FilterIndex(), c.stored >= 1 && c.stored <= 6 ? c.stored : 1);
  }
}

TEST_F(FileDialogTest, ImageAndCollectionDialogsAreSetUp) {
  TFileDialog open(TFileDialogKind::OpenImage, Texts, Folder.path(), 1);
  // Qt's own dialog is needed: a native one has no child widgets for the preview to sit among or
  // for AnswerFileDialog to type into.
  EXPECT_TRUE(open.testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_EQ(open.acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(open.fileMode(), QFileDialog::ExistingFile);
  // Canonical paths are compared because a temporary folder may be reached through a symbolic
  // link, and the same folder would then have two spellings.
  EXPECT_EQ(QDir(open.directory()).canonicalPath(), QDir(Folder.path()).canonicalPath());
  ASSERT_NE(open.Preview(), nullptr);
  EXPECT_TRUE(open.isAncestorOf(open.Preview()));

  TFileDialog save(TFileDialogKind::SaveImage, Texts, Folder.path(), 1);
  EXPECT_EQ(save.acceptMode(), QFileDialog::AcceptSave);
  EXPECT_FALSE(save.testOption(QFileDialog::DontConfirmOverwrite));

  TFileDialog collection(TFileDialogKind::SaveCollection, Texts, Folder.path(), 1);
  EXPECT_EQ(collection.windowTitle(), "Save Collection");
  EXPECT_EQ(collection.nameFilters(), QStringList{"Collection (*.col)"});
  EXPECT_EQ(collection.defaultSuffix(), "col");
  EXPECT_EQ(collection.Preview(), nullptr);
  EXPECT_EQ(TFileDialog(TFileDialogKind::OpenCollection, Texts, Folder.path(), 1).windowTitle(),
            "Open Collection");

  // A folder that is gone starts in the current one.
  TFileDialog gone(TFileDialogKind::OpenImage, Texts, Folder.filePath("gone"), 1);
  EXPECT_EQ(QDir(gone.directory()).canonicalPath(), QDir::current().canonicalPath());
}

TEST_F(FileDialogTest, SavingTakesFilterSuffixAndRemembersFolderAndIndex) {
  QString directory = Folder.path();
  int32_t index = 1;
  // The filter text has to match the dialog's entry. Choosing it changes the suffix from bmp to
  // png, so "photo" becomes "photo.png".
  AnswerFileDialog("PNG (*.png)", "photo");
  const std::optional<QString> chosen = ChooseImageToSave(Texts, directory, index);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(QFileInfo(*chosen).fileName(), "photo.png");
  EXPECT_EQ(index, 5);
  EXPECT_EQ(QDir(directory).canonicalPath(), QDir(Folder.path()).canonicalPath());

  // A typed extension stays as it is, even one the program refuses later.
  AnswerFileDialog("All formats (*.bmp *.jpg *.jpeg *.jpe *.tif *.tiff *.png *.pcx)", "scan.gif");
  EXPECT_EQ(QFileInfo(ChooseImageToSave(Texts, directory, index).value_or("")).fileName(), "scan.gif");
  EXPECT_EQ(index, 1);
}

TEST_F(FileDialogTest, CancelChangesNothing) {
  QString directory = "/nowhere/at/all";
  int32_t index = 4;
  // An empty name makes the helper reject the dialog. The caller's folder does not exist, yet its
  // value must survive unchanged.
  AnswerFileDialog({}, {});
  EXPECT_FALSE(ChooseImageToOpen(Texts, directory, index));
  EXPECT_EQ(directory, "/nowhere/at/all");
  EXPECT_EQ(index, 4);
}

TEST_F(FileDialogTest, OpeningCollectionMovesItsFolder) {
  QDir(Folder.path()).mkdir("sets");
  const QString file = Folder.filePath("sets/Skin.col");
  // The temporary QFile closes at the end of the statement and leaves an empty file, so the dialog
  // has an existing one to accept.
  QFile(file).open(QIODevice::WriteOnly);
  QString directory = Folder.path();
  // A full path typed as the name leads out of the starting folder, so the remembered directory
  // must become "sets" and not stay at its parent.
  AnswerFileDialog("Collection (*.col)", file);
  const std::optional<QString> chosen = ChooseCollectionToOpen(Texts, directory);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(QFileInfo(*chosen).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
  EXPECT_EQ(QDir(directory).canonicalPath(), QDir(Folder.filePath("sets")).canonicalPath());
}

}  // namespace
