/*
 * Carries out a user's steps on the main window with mouse and keyboard events, and checks results
 * against the command-line tool. Opening a file, Press and Trigger run under a scripted user, so a
 * modal box on the way gets its answer and the test does not hang. The mouse steps on buttons end
 * in Click, which insists that the button can be used. OpenMarkedPhoto builds on OpenFile, Click
 * and Drag; RepeatOnTheSecondPicture needs a parameter file that already exists, such as one saved
 * through ExpectCliResult.
 */
#include "tests/shell/workflow/WorkflowFixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <filesystem>

#include "collections/ArrowEdit.h"
#include "collections/PalettePanel.h"
#include "collections/PaletteStrip.h"
#include "shell/BottomPanel.h"
#include "shell/DocumentWindows.h"
#include "shell/ImageFiles.h"
#include "shell/MainToolBar.h"
#include "shell/UpdateControls.h"
#include "tests/shell/workflow/CommandLineTool.h"
#include "tests/support/Pictures.h"

namespace {

// A photograph-like picture under the lamp, as a PNG file at `path`; empty
// when it could not be written.
std::string CastPhotoLikePicture(const std::string& path) {
  const auto picture = MakePhotoLikePicture(451, 300, 7);
  const auto cast = MakePicture(picture->Width(), picture->Height(), [&](int32_t x, int32_t y) {
    const RGBTRIPLE p = PixelAt(*picture, x, y);
    // RGBTRIPLE is filled in the order blue, green, red. The gains are below 1, so the bytes
    // cannot overflow: a gray of 200 becomes blue 104, green 156, red 200.
    return RGBTRIPLE{uint8_t(std::lround(p.rgbtBlue * 0.52)), uint8_t(std::lround(p.rgbtGreen * 0.78)),
                     p.rgbtRed};
  });
  // SaveToFile reports success as 0.
  return cast->SaveToFile(path, nullptr, nullptr, TSaveOptions{}) == 0 ? path : std::string();
}

}  // namespace

// The macro must expand to a string literal, since the compiler joins it with the file name.
std::string TWorkflowTest::CastCoffee() { return TINTORA_WORKFLOW_FIXTURES "/coffee-tungsten.jpg"; }

std::string TWorkflowTest::SecondCastPicture() {
  // The static is set at the first call and kept for the whole program. A failed write is kept as
  // well: the empty path is not tried again.
  static const std::string path = CastPhotoLikePicture(File("second-tungsten.png"));
  return path;
}

std::string TWorkflowTest::File(const std::string& name) { return TestFolder() + "/" + name; }

TfrmMDIChild* TWorkflowTest::OpenMarkedPhoto() {
  TfrmMDIChild* photo = OpenFile(CastCoffee());
  if (!photo) return nullptr;
  // The button picks the tool that the next Drag uses, so each click must come right before its
  // drag.
  Click(Window->Bottom().btWhite);
  Drag(photo, kCupRim);
  Click(Window->Bottom().btBlack);
  Drag(photo, kDarkCorner);
  return photo;
}

TfrmMDIChild* TWorkflowTest::OpenFile(const std::string& path) {
  TScriptedUser user;
  bool opened = false;
  user.Run([&] { opened = Window->Files().OpenImageFile(path); });
  // EXPECT and not ASSERT, because ASSERT needs a function that returns void. Callers therefore
  // get null and must check it; the texts of the boxes shown tell why the opening failed.
  EXPECT_TRUE(opened) << path << ": " << user.Boxes.join(" / ").toStdString();
  if (!opened) return nullptr;
  // Relies on the window just opened being the active one.
  TfrmMDIChild* window = Window->Windows().Active();
  Click(Window->ToolBar().tbZoom1to1);
  return window;
}

TfrmMDIChild* TWorkflowTest::Newest() const {
  const std::vector<TfrmMDIChild*> windows = Window->Windows().Windows();
  return windows.empty() ? nullptr : windows.back();
}

void TWorkflowTest::Click(QAbstractButton* button) {
  // A mouse click on a hidden or disabled button would be lost without a word, and the test would
  // fail much later for no visible reason.
  ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
  QTest::mouseClick(button, Qt::LeftButton);
}

void TWorkflowTest::Click(QAction* toolBarAction) {
  QCoreApplication::processEvents();  // the enabling that the last steps asked for
  Click(Window->ToolBar().ButtonOf(toolBarAction));
}

void TWorkflowTest::Drag(TfrmMDIChild* window, const TRect& r) {
  QWidget* view = window->viewport();
  const TPoint from = window->MapToView({r.Left, r.Top});
  // Above 1:1 the band reaches to the far side of the pixel under the mouse.
  const TPoint to = window->Zoom() > 1 ? window->MapToView({r.Right - 1, r.Bottom - 1})
                                       : window->MapToView({r.Right, r.Bottom});
  // Events of our own: Qt Test takes the point (0, 0) for the widget's centre.
  const auto send = [view](QEvent::Type type, TPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    const QPointF local(at.X, at.Y);
    QMouseEvent event(type, local, view->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
  };
  // Qt's rules for the held buttons: the press already includes the left one, the move names no
  // button of its own but still holds it, and the release no longer does.
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

void TWorkflowTest::ChooseOperation(int operation) {
  QComboBox* list = Window->Bottom().cmbImageOperation;
  list->showPopup();
  QAbstractItemView* entries = list->view();
  // The keys go to the drop-down's own list. Home makes the start independent of the current
  // choice, so operation 2 is Home, Down, Down, Return.
  QTest::keyClick(entries, Qt::Key_Home);
  for (int i = 0; i < operation; ++i) QTest::keyClick(entries, Qt::Key_Down);
  QTest::keyClick(entries, Qt::Key_Return);
  ASSERT_EQ(list->currentIndex(), operation);
  ASSERT_FALSE(entries->isVisible()) << "the list closes with the choice";
}

void TWorkflowTest::Type(TArrowEdit& edit, const QString& text) {
  QLineEdit* field = edit.Edit();
  QTest::mouseClick(field, Qt::LeftButton);
  field->selectAll();
  // For "-12" the digits 12 are typed over the selected text, then Home and the minus; a lone
  // minus at the start would not be a number yet.
  const bool negative = text.startsWith(QLatin1Char('-'));
  QTest::keyClicks(field, negative ? text.mid(1) : text);
  if (negative) {
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Minus);
  }
  // Catches keystrokes that the edit refused.
  ASSERT_EQ(field->text(), text);
}

void TWorkflowTest::SelectCollectionColour(int cell) {
  TPaletteStrip* strip = Window->Bottom().Palette->Strip();
  QTest::mouseClick(strip, Qt::LeftButton, {}, strip->CellRect(cell).center());
}

void TWorkflowTest::SetCreateNewWindow(bool on) {
  QCheckBox* box = Window->ToolBar().cmbCreateNewImage;
  // Clicks near the left edge, on the tick box. The default point is the widget's centre, which
  // can lie beyond the label in a wide box, where a click does not toggle.
  if (box->isChecked() != on) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  ASSERT_EQ(Config().CreateNewWindow, on ? 1 : 0);
}

void TWorkflowTest::ExpectCliResult(const char* command, const QStringList& given, const TDIBImage& result,
                                    const std::string& params) {
  // The same run also saves its parameters to `params`, so that file can serve a later
  // RepeatOnTheSecondPicture.
  const auto expected = CliPicture(QStringList{command, Arg(CastCoffee()), "OUT"} + given +
                                       ScriptedAnswerArguments() + QStringList{"--save-params", Arg(params)},
                                   File(std::string(command) + ".bmp"));
  ASSERT_NE(expected, nullptr);
  EXPECT_TRUE(SamePicture(*expected, result));
}

TfrmMDIChild* TWorkflowTest::RepeatOnTheSecondPicture(const std::string& params) {
  TfrmMDIChild* second = OpenFile(SecondCastPicture());
  if (!second) return nullptr;
  // Counted after the second picture is open, so that the one window more is the repeated result.
  const int before = Window->Windows().Count();
  const TScriptedUser user = Press(Window->ToolBar().tbRepeat);
  EXPECT_TRUE(user.Boxes.isEmpty()) << user.Boxes.join(" / ").toStdString();
  EXPECT_EQ(Window->Windows().Count(), before + 1);
  TfrmMDIChild* repeated = Newest();
  // The stem drops folder and extension: a parameter file gray.json gives the name repeat-gray.
  const auto expected = AppliedPicture(params, SecondCastPicture(),
                                       File("repeat-" + std::filesystem::path(params).stem().string()));
  EXPECT_NE(repeated, second);
  // With no new window, Newest is the second picture itself, and comparing that would only add a
  // misleading failure.
  if (!expected || repeated == second) return nullptr;
  EXPECT_TRUE(SamePicture(*expected, repeated->Image()));
  return repeated;
}

TScriptedUser TWorkflowTest::Press(QAction* toolBarAction, TScriptedUser user) {
  // The user is taken by value and handed back, so the caller reads the boxes and unused answers
  // from the returned object, not from the one passed in.
  user.Run([&] { Click(toolBarAction); });
  return user;
}

TScriptedUser TWorkflowTest::Trigger(QAction* menuCommand, TScriptedUser user) {
  QCoreApplication::processEvents();  // the enabling that the last steps asked for
  // QAction ignores trigger() while disabled, so without this check a command that never ran could
  // go unnoticed.
  EXPECT_TRUE(menuCommand->isEnabled()) << menuCommand->objectName().toStdString();
  user.Run([&] { menuCommand->trigger(); });
  return user;
}
