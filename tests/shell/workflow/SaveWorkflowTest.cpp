// Save As in every format with every option, the option dialogs answered
// as a user answers them: the file opens again with the same pixels (JPEG
// within its loss) and carries the chosen option. Cancelling the TIFF
// options saves nothing. The recent files after the Open dialog.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/SettingsRecords.h"
#include "shell/DocumentWindows.h"
#include "shell/MainMenu.h"
#include "shell/MainToolBar.h"
#include "shell/RecentFilesMenu.h"
#include "shell/SettingsStore.h"
#include "tests/shell/workflow/CommandLineTool.h"
#include "tests/shell/workflow/WorkflowFixture.h"

namespace {

// A file that cannot be opened gives an empty vector, not an error, so the callers check the size
// before they index.
std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The Compression tag (259) of a TIFF file's first directory; 0 when absent.
int TiffCompression(const std::string& path) {
  const std::vector<uint8_t> b = FileBytes(path);
  // A TIFF header takes eight bytes: the byte order, a magic number and the offset of the first
  // directory.
  if (b.size() < 8) return 0;
  // "II" at the start means that the low byte comes first; anything else is read with the high
  // byte first.
  const bool little = b[0] == 'I';
  // A read beyond the end gives 0, so in a file cut short the search finds no entries and the
  // function returns 0.
  const auto u16 = [&](size_t at) {
    return at + 2 > b.size() ? 0u
           : little          ? unsigned(b[at] | b[at + 1] << 8)
                             : unsigned(b[at] << 8 | b[at + 1]);
  };
  const auto u32 = [&](size_t at) {
    return little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
  };
  const size_t directory = u32(4);
  for (unsigned i = 0, count = u16(directory); i < count; ++i) {
    // Entries of 12 bytes follow the two-byte count, so entry 0 begins at directory + 2 and entry
    // 1 at directory + 14.
    const size_t entry = directory + 2 + 12 * size_t(i);
    // The value sits 8 bytes into the entry, after tag, type and count. Compression is a 16-bit
    // value stored at the front of its four-byte field, so u16 reads it in either byte order.
    if (u16(entry) == 259) return int(u16(entry + 8));
  }
  return 0;
}

// The interlace byte of a PNG file's header chunk.
int PngInterlace(const std::string& path) {
  const std::vector<uint8_t> b = FileBytes(path);
  // Before the interlace byte come the signature (8), the chunk's length and type (8) and 12 bytes
  // of picture data fields, which makes offset 28. A shorter file gives -1, which matches neither
  // of the values checked.
  return b.size() > 28 ? b[28] : -1;
}

// The row counts from 0, while the stored setting counts from 1: row 0 leaves JpegQuality at 1.
// The row is captured by value because the answer runs later, when the dialog opens.
TScriptedUser::TAnswer ChooseJpegQuality(int row) {
  return [row](QWidget* dialog) {
    auto* list = dialog->findChild<QListWidget*>("lstQuality");
    ASSERT_NE(list, nullptr) << dialog->objectName().toStdString();
    list->setCurrentRow(row);
    dialog->findChild<QAbstractButton*>("btOK")->click();
  };
}

// One file to save and read back. A Loss of 0 demands identical pixels; a null Check means that
// nothing in the file's header is looked at.
struct TSaveCase {
  const char* Name;
  TScriptedUser::TAnswer Options;  // null: the type has no option dialog
  double Loss;                     // the largest mean difference after reading it back
  std::function<bool(const std::string& file)> Check;
};

class TSaveWorkflowTest : public TWorkflowTest {
 protected:
  // Save As through the tool bar: the file name typed in the dialog, then
  // the option dialog answered.
  TScriptedUser SaveAs(const std::string& path, TScriptedUser::TAnswer options = nullptr) {
    TScriptedUser user;
    user.Then(ChooseFile(Arg(path)));
    // Answers are used up in the order they are queued, so the file dialog comes first. Without
    // options nothing more is queued, and an option dialog that still appears is counted as
    // unexpected.
    if (options) user.Then(std::move(options));
    return Press(Window->ToolBar().tbSaveAs, user);
  }
};

TEST_F(TSaveWorkflowTest, EveryFormatAndOptionOpensAgainWithItsPixels) {
  // The order of the rows matters: the last TIFF, PNG and JPEG rows decide the settings checked at
  // the end of the test.
  const TSaveCase table[] = {
      {"photo.bmp", nullptr, 0, nullptr},
      {"photo.pcx", nullptr, 0, nullptr},
      {"uncompressed.tif", PressInDialog("rbtUncompressed"), 0,
       [](auto& f) { return TiffCompression(f) == 1; }},
      {"packbits.tif", PressInDialog("rbtPackbits"), 0, [](auto& f) { return TiffCompression(f) == 32773; }},
      {"interlaced.png", PressInDialog("rbtInterlaced"), 0, [](auto& f) { return PngInterlace(f) == 1; }},
      {"noninterlaced.png", PressInDialog("rbtNoninterlaced"), 0,
       [](auto& f) { return PngInterlace(f) == 0; }},
      {"q90.jpg", ChooseJpegQuality(8), 2.5, nullptr},
      {"q10.jpg", ChooseJpegQuality(0), 12.0, nullptr},
  };
  TfrmMDIChild* photo = OpenFile(CastCoffee());
  ASSERT_NE(photo, nullptr);
  for (const TSaveCase& row : table) {
    SCOPED_TRACE(row.Name);
    const std::string path = File(row.Name);
    // The previous pass opened and closed another window, and Save As works on the active one.
    Window->Windows().Activate(photo);
    // Set to unsaved, so that the check below can only pass if this save sets the flag again.
    photo->Document().Saved = false;
    const TScriptedUser user = SaveAs(path, row.Options);
    EXPECT_EQ(user.Unused(), 0u) << "every dialog came";
    EXPECT_EQ(user.Unexpected, 0) << "no other dialog came";
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(photo->Document().FileName, path);
    EXPECT_TRUE(photo->Document().Saved);
    EXPECT_TRUE(photo->windowTitle().contains(QString::fromStdString(row.Name)))
        << photo->windowTitle().toStdString();
    if (row.Check) {
      EXPECT_TRUE(row.Check(path));
    }

    TfrmMDIChild* again = OpenFile(path);
    ASSERT_NE(again, nullptr);
    // Exact comparison for the lossless types; JPEG only has to stay within the row's mean
    // difference.
    if (row.Loss == 0) {
      EXPECT_TRUE(SamePicture(photo->Image(), again->Image()));
    } else {
      EXPECT_LE(MeanDifference(photo->Image(), again->Image()), row.Loss);
    }
    again->CloseWindow();
  }
  // The same picture at the lower quality has to take less room, which shows that the choice
  // reaches the written file and not just the settings.
  EXPECT_LT(std::filesystem::file_size(File("q10.jpg")), std::filesystem::file_size(File("q90.jpg")));
  // The options chosen last are the ones kept.
  EXPECT_EQ(Local().JpegQuality, 1);
  EXPECT_EQ(Local().PngInterlaced, 0);
  // The setting has its own numbering: 1 here is the packbits choice, which the file's tag records
  // as 32773.
  EXPECT_EQ(Local().TiffCompression, 1);
}

TEST_F(TSaveWorkflowTest, OptionsWhoseDialogIsSwitchedOffAreUsedWithoutAsking) {
  TfrmMDIChild* photo = OpenFile(CastCoffee());
  ASSERT_NE(photo, nullptr);
  // Unticking chbDisplay has to happen before OK, which ends the dialog with the choice and the
  // switch together.
  const auto withoutDisplay = [](QWidget* dialog) {
    dialog->findChild<QAbstractButton*>("rbtNoninterlaced")->click();
    dialog->findChild<QCheckBox*>("chbDisplay")->click();
    dialog->findChild<QAbstractButton*>("btOK")->click();
  };
  EXPECT_EQ(SaveAs(File("first.png"), withoutDisplay).Unused(), 0u);
  EXPECT_EQ(Local().ShowPngOptions, 0);
  // No option answer is queued, so a PNG dialog would show up in Unexpected.
  const TScriptedUser user = SaveAs(File("second.png"));
  EXPECT_EQ(user.Unexpected, 0) << "no PNG options this time";
  EXPECT_EQ(PngInterlace(File("second.png")), 0);
}

TEST_F(TSaveWorkflowTest, CancellingTheTiffOptionsSavesNothing) {
  TfrmMDIChild* photo = OpenFile(CastCoffee());
  ASSERT_NE(photo, nullptr);
  photo->Document().Saved = false;
  const std::string path = File("cancelled.tif");
  // The file dialog is accepted and only the second dialog is cancelled, so the path is already
  // chosen when the save stops.
  const TScriptedUser user = SaveAs(path, PressInDialog("btCancel"));
  EXPECT_EQ(user.Unused(), 0u);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(photo->Document().Saved);
  EXPECT_EQ(photo->Document().FileName, CastCoffee());
}

TEST_F(TSaveWorkflowTest, SavingWhenTheWindowClosesKeepsItUntilThePictureIsSaved) {
  TfrmMDIChild* photo = OpenFile(CastCoffee());
  ASSERT_NE(photo, nullptr);
  Trigger(Window->Menu().mnConvertToGray);
  ASSERT_EQ(Window->Windows().Count(), 2);
  TfrmMDIChild* gray = Newest();
  // The user is taken by value, so each call works on its own queue. The question whether to save
  // is a message box, which gets Yes without using a queued answer; the queue therefore holds just
  // the answer for the save dialog.
  const auto close = [gray](TScriptedUser user) {
    bool closed = false;
    user.Run([&] { closed = gray->CloseWindow(); });
    EXPECT_EQ(user.Boxes.size(), 1) << "asked whether to save";
    EXPECT_EQ(user.Unused(), 0u);
    return closed;
  };
  // Yes, then Cancel in the save dialog: the picture would be lost.
  TScriptedUser cancelling;
  cancelling.Then([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
  EXPECT_FALSE(close(cancelling));
  EXPECT_EQ(Window->Windows().Count(), 2);

  const std::string path = File("gray-on-close.bmp");
  TScriptedUser saving;
  saving.Then(ChooseFile(Arg(path)));
  EXPECT_TRUE(close(saving));
  // Lets the pending events of the close run before the windows are counted.
  QApplication::processEvents();
  EXPECT_EQ(Window->Windows().Count(), 1);
  const auto expected = CliPicture({"gray", Arg(CastCoffee()), "OUT"}, File("gray-by-cli.bmp"));
  const auto saved = ReadPictureFile(path);
  ASSERT_NE(expected, nullptr);
  ASSERT_NE(saved, nullptr);
  EXPECT_TRUE(SamePicture(*expected, *saved));
}

TEST_F(TSaveWorkflowTest, TheRecentFilesKeepOneEntryPerFileAndTheSevenNewest) {
  std::vector<std::string> files;
  // Eight files, one more than the list holds.
  for (int i = 0; i < 8; ++i) {
    files.push_back(File("recent" + std::to_string(i) + ".bmp"));
    WriteFlatPicture(files.back(), 6, 4, {uint8_t(i * 20), 90, 160});
  }
  const auto open = [this](const std::string& path) {
    TScriptedUser user;
    user.Then(ChooseFile(Arg(path)));
    EXPECT_EQ(Press(Window->ToolBar().tbOpen, user).Unused(), 0u);
  };
  open(files[0]);
  open(files[0]);
  EXPECT_EQ(Window->Windows().Count(), 2) << "the file opens twice";
  EXPECT_EQ(Window->Recent().Files(), std::vector<std::string>{files[0]});
  for (int i = 1; i < 8; ++i) open(files[size_t(i)]);
  // Counted from the back: files[7] down to files[1], leaving out files[0], which was opened
  // first.
  const std::vector<std::string> newest(files.rbegin(), files.rbegin() + 7);
  EXPECT_EQ(Window->Recent().Files(), newest) << "the eighth pushes the oldest out";
  TRecentFilesMenu& menu = *Window->Menu().RecentFiles;
  EXPECT_TRUE(menu.Separator()->isVisible());
  // Entries count from 0 but their labels from 1, and the ampersand makes the digit the access
  // key.
  EXPECT_EQ(menu.Entry(0)->text(), "&1 " + QString::fromStdString(files[7]));
  EXPECT_EQ(menu.Entry(6)->text(), "&7 " + QString::fromStdString(files[1]));
}

}  // namespace
