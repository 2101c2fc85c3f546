// Send image to of the main window over a stand-in xdg-email.
#include <gtest/gtest.h>

#include "shell/ImageFiles.h"
#include "shell/MailCommands.h"
#include "tests/platform/mail/StandInMail.h"
#include "tests/shell/mainwindow/MainWindowFixture.h"

namespace {

// The expected entries such as Common#78 name a section and a position in the program's texts, so
// a case pins which message appears rather than its wording.
class TSendImageToTest : public TMainWindowTest {
 protected:
  // Returns the boxes the command showed, an empty list when there was none. Comparing the whole
  // list also catches a second, unwanted box.
  QStringList Send() {
    return BoxesShownBy([this] { Window->Mail().SendImageTo(); });
  }
  // A picture opened from its file: saved, under its full path.
  std::string OpenSaved(const std::string& name) {
    const std::string path = TestFolder() + "/" + name;
    WriteFlatPicture(path, 8, 6, {10, 20, 30});
    EXPECT_TRUE(Window->Files().OpenImageFile(path));
    return path;
  }
};

TEST_F(TSendImageToTest, APastedPictureMustBeSavedFirst) {
  TStandInMail mail;
  OpenPicture("Untitled0");  // never saved
  EXPECT_EQ(Send(), QStringList{"Common#78"});
  EXPECT_FALSE(mail.Ran());
}

TEST_F(TSendImageToTest, ASavedPictureGoesToTheMailProgramAsTheOnlyAttachment) {
  TStandInMail mail;
  // The space in the name matters: the path has to arrive as one argument, not split in two.
  const std::string path = OpenSaved("to send.bmp");
  EXPECT_TRUE(Send().isEmpty());
  EXPECT_EQ(mail.Arguments(), (std::vector<std::string>{"--attach", path}));
  EXPECT_TRUE(Window->isEnabled());
}

TEST_F(TSendImageToTest, AMailProgramThatFailsShowsCommon53) {
  TStandInMail mail(true, 1);
  OpenSaved("refused.bmp");
  EXPECT_EQ(Send(), QStringList{"Common#53"});
  // Common#53 comes after the program has run, while Common#78 above comes without a run.
  EXPECT_TRUE(mail.Ran());
}

TEST_F(TSendImageToTest, WithoutXdgEmailCommon52ComesFirst) {
  TStandInMail mail(false);
  // This picture is unsaved too, so both reasons to refuse hold; Common#52 alone proves that the
  // mail program is looked for first.
  OpenPicture("Untitled0");
  EXPECT_EQ(Send(), QStringList{"Common#52"});
  OpenSaved("saved.bmp");
  EXPECT_EQ(Send(), QStringList{"Common#52"});
}

}  // namespace
