// The new-document-window operation: cascade slots, untitled names and
// document numbers, and the Window commands.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "shell/DocumentWindows.h"
#include "shell/EngineHost.h"
#include "tests/shell/mainwindow/MainWindowFixture.h"
#include "tests/support/Pictures.h"

namespace {

class TDocumentWindowsTest : public TMainWindowTest {
 protected:
  // The base SetUp must run first because it creates Window. Text 0 is the pattern for untitled
  // names, with %d taking the counter. With PromptToSave at 0, windows close without a question.
  void SetUp() override {
    TMainWindowTest::SetUp();
    Texts.Set("Common", 0, "Untitled%d");
    Config().PromptToSave = 0;
  }
  TDocumentWindows& Windows() { return Window->Windows(); }
  TfrmMDIChild* OpenUntitled() { return Windows().OpenUntitled(MakeFlatPicture(20, 10, {9, 9, 9})); }
};

TEST_F(TDocumentWindowsTest, WindowsCascadeOverEightSlots) {
  std::vector<TfrmMDIChild*> opened;
  for (int i = 0; i < 9; ++i) opened.push_back(OpenUntitled());
  // Nine windows on eight slots show the wrap: window 7 lies at 154, window 8 at 0 again, while
  // its number and name go on to 8.
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const int offset = 22 * (i % 8);
    EXPECT_EQ(opened[size_t(i)]->SubWindow()->pos(), QPoint(offset, offset));
    EXPECT_EQ(opened[size_t(i)]->Document().DocumentNumber, i);
    EXPECT_EQ(opened[size_t(i)]->Document().FileName, "Untitled" + std::to_string(i));
  }
  // The index is that of the next slot: after nine windows, 9 % 8 = 1.
  EXPECT_EQ(Windows().CascadeIndex(), 1);
}

TEST_F(TDocumentWindowsTest, AfterTheLastWindowClosesEverythingStartsAtZero) {
  OpenUntitled();
  OpenUntitled();
  OpenUntitled();
  ASSERT_TRUE(Windows().CloseAll());
  EXPECT_EQ(Windows().Count(), 0);
  TfrmMDIChild* next = OpenUntitled();
  EXPECT_EQ(next->SubWindow()->pos(), QPoint(0, 0));
  EXPECT_EQ(next->Document().FileName, "Untitled0");
  EXPECT_EQ(next->Document().DocumentNumber, 0);
  // While a window is open the names go on, never twice the same.
  EXPECT_EQ(OpenUntitled()->Document().FileName, "Untitled1");
}

TEST_F(TDocumentWindowsTest, TheUntitledCounterWrapsAfter99) {
  OpenUntitled();  // keeps the counters from starting again
  // The open window took 0 and these 98 calls take 1 to 98, so the next name is 99.
  for (int i = 1; i < 99; ++i) Windows().NextUntitledName();
  EXPECT_EQ(Windows().NextUntitledName(), "Untitled99");
  // The wrap goes by the counter alone: this name comes back although the window opened above
  // still bears it.
  EXPECT_EQ(Windows().NextUntitledName(), "Untitled0");
}

TEST_F(TDocumentWindowsTest, CloseAllStopsAtAWindowThatStays) {
  Config().PromptToSave = 1;
  TfrmMDIChild* first = OpenUntitled();
  TfrmMDIChild* second = OpenUntitled();
  // An unsaved document with PromptToSave on makes closing ask; the replaced AskQuestion answers
  // without a box.
  for (TfrmMDIChild* child : {first, second}) child->Document().Saved = false;
  first->AskQuestion = [](const QString&, const QString&) { return QMessageBox::Cancel; };
  second->AskQuestion = [](const QString&, const QString&) { return QMessageBox::No; };
  // The second window has to close before the first one refuses. Were the first asked earlier, its
  // Cancel would leave both open and the count at 2.
  Windows().Activate(second);
  EXPECT_FALSE(Windows().CloseAll());
  ASSERT_EQ(Windows().Count(), 1);
  EXPECT_EQ(Windows().Windows().front(), first);
}

TEST_F(TDocumentWindowsTest, TileSetsTheWindowsSideBySide) {
  std::vector<TfrmMDIChild*> opened = {OpenUntitled(), OpenUntitled(), OpenUntitled()};
  Windows().Tile();
  const QRect space = Windows().Area().viewport()->rect();
  int left = 0;
  for (TfrmMDIChild* child : opened) {
    const QRect frame = child->SubWindow()->geometry();
    EXPECT_EQ(frame.left(), left);
    EXPECT_EQ(frame.top(), 0);
    EXPECT_EQ(frame.height(), space.height());
    // QRect::right() is left + width - 1, so the next window begins one pixel further.
    left = frame.right() + 1;
  }
  // The last edge meets the viewport's, so a width that three does not divide leaves no strip
  // uncovered.
  EXPECT_EQ(left, space.width());
}

TEST_F(TDocumentWindowsTest, TheEngineHostOpensAndRepaintsDocuments) {
  TEngineHost& host = Window->Host();
  TDocument* document = host.OpenInNewWindow(MakeFlatPicture(8, 8, {1, 1, 1}));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->FileName, "Untitled0");
  TfrmMDIChild* child = Windows().FindByDocument(*document);
  ASSERT_NE(child, nullptr);
  // A picture replaced in the model: the window shows its size at 1:1.
  document->ReplaceImage(MakeFlatPicture(30, 20, {2, 2, 2}), host.NextUntitledName());
  // The name drawn above comes from the counter that the windows use: opening took 0, so the
  // replacement is Untitled1.
  host.DocumentReplaced(*document);
  EXPECT_EQ(child->ImageWidth(), 30);
  EXPECT_EQ(child->ImageHeight(), 20);
  EXPECT_EQ(child->Zoom(), 1);
  EXPECT_EQ(child->Document().FileName, "Untitled1");
}

}  // namespace
