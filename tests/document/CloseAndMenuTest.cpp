// The close query and the context menu.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTimer>

#include "tests/document/DocumentHost.h"

namespace {

// Open replaces the window's question with a lambda that records the caption and text in
// `questions` and returns `answer`. The lambda reads both members through `this` when it is
// called, so a test may choose its answer before or after opening the window, and an empty
// `questions` proves that nothing was asked.
class CloseQuery : public testing::Test {
 protected:
  // The option and the text are in place before the window exists, so the result does not depend
  // on whether the window reads them when it is created or when it closes.
  TfrmMDIChild* Open(bool prompt, bool saved) {
    host.Config.PromptToSave = prompt ? 1 : 0;
    // The second percent sequence has no value to go with it. The cancel test expects it back
    // unchanged, so the text must not be passed through printf-style formatting.
    host.Texts.Set("Child window", 8, "Save changes to %s? (100%d)");
    TfrmMDIChild* window = host.Open(MakeCoordinatePicture(10, 10), "/pictures/a b.bmp");
    window->Document().Saved = saved;
    window->AskQuestion = [this](const QString& caption, const QString& text) {
      questions.push_back(caption + "|" + text);
      return answer;
    };
    return window;
  }

  TDocumentHost host;
  std::vector<QString> questions;
  QMessageBox::StandardButton answer = QMessageBox::Cancel;
  // Parent of the real message box in the Escape test, the only place that sets it.
  QWidget* window_ = nullptr;
};

TEST_F(CloseQuery, WithoutTheOptionOrWhenSavedNothingIsAsked) {
  // Each pair leaves one of the two conditions unmet: the option off with an unsaved picture, then
  // the option on with a saved one. Neither condition alone may raise the question.
  for (const auto& [prompt, saved] : {std::pair{false, false}, std::pair{true, true}}) {
    TfrmMDIChild* window = Open(prompt, saved);
    EXPECT_TRUE(window->CloseWindow());
    EXPECT_TRUE(questions.empty());
  }
}

TEST_F(CloseQuery, CancelKeepsTheWindowOpen) {
  TfrmMDIChild* window = Open(true, false);
  QSignalSpy save(window, &TfrmMDIChild::SaveRequested);
  answer = QMessageBox::Cancel;
  EXPECT_FALSE(window->CloseWindow());
  // An assertion rather than an expectation, because the next check reads the first element.
  ASSERT_EQ(questions.size(), 1u);
  // Only the one %s is filled; the rest of the text stays as it is.
  EXPECT_EQ(questions[0], QStringLiteral("Tintora|Save changes to /pictures/a b.bmp? (100%d)"));
  EXPECT_TRUE(window->SubWindow()->isVisible());
  EXPECT_EQ(save.count(), 0);
}

TEST_F(CloseQuery, YesAsksForTheSaveAndClosesNoJustCloses) {
  for (const QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::No}) {
    // One answer serves one window: it is set before the close and still holds when the lambda
    // returns it.
    answer = button;
    TfrmMDIChild* window = Open(true, false);
    QSignalSpy save(window, &TfrmMDIChild::SaveRequested);
    // This slot plays the part of the code that saves. It is a direct connection within one
    // thread, so Saved is already true when the signal returns to CloseWindow, which lets the
    // window close. The next test leaves the slot out and the window stays.
    QObject::connect(window, &TfrmMDIChild::SaveRequested,
                     [](TfrmMDIChild* saved) { saved->Document().Saved = true; });
    EXPECT_TRUE(window->CloseWindow());
    EXPECT_EQ(save.count(), button == QMessageBox::Yes ? 1 : 0);
    if (button == QMessageBox::Yes) {
      // Only the pointer's value is compared, so the check does not touch the window after its
      // close.
      EXPECT_EQ(save.at(0).at(0).value<TfrmMDIChild*>(), window);
    }
  }
}

TEST_F(CloseQuery, YesKeepsTheWindowWhenThePictureWasNotSaved) {
  answer = QMessageBox::Yes;
  TfrmMDIChild* window = Open(true, false);
  QSignalSpy save(window, &TfrmMDIChild::SaveRequested);
  // The save dialog was cancelled, or the file could not be written.
  EXPECT_FALSE(window->CloseWindow());
  // The request was sent, but nothing is connected that would set Saved, so a Yes alone is not
  // enough to close.
  EXPECT_EQ(save.count(), 1);
  EXPECT_TRUE(window->SubWindow()->isVisible());
}

TEST_F(CloseQuery, TheClosedWindowIsDestroyedWithItsPicture) {
  TfrmMDIChild* window = Open(false, false);
  // QPointer turns null when its object is destroyed, so it can be asked safely where the plain
  // pointer could not.
  QPointer<TfrmMDIChild> watch(window);
  window->CloseWindow();
  // No event loop runs in the test, so deletions put off with deleteLater would stay pending. This
  // call carries them out for all objects.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watch.isNull());
}

// The middle of the close box in the sub-window's title bar.
QPoint CloseBoxCentre(QMdiSubWindow* sub) {
  // The place of the button depends on the style, the width of the window and the buttons its
  // title bar has. So the option is filled from the live sub-window and the style is asked,
  // instead of using fixed pixels.
  QStyleOptionTitleBar options;
  options.initFrom(sub);
  options.titleBarFlags = sub->windowFlags();
  options.titleBarState = sub->windowState();
  options.rect =
      QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &options, sub));
  return sub->style()
      ->subControlRect(QStyle::CC_TitleBar, &options, QStyle::SC_TitleBarCloseButton, sub)
      .center();
}

// The close box answered with Escape on the save question takes the next
// click at the same place, although the mouse did not move.
TEST_F(CloseQuery, TheCloseBoxTakesAClickAfterTheQuestionWasEscaped) {
  TfrmMDIChild* window = Open(true, false);
  // Takes the place of the lambda set by Open. This test needs a real modal box, since its nested
  // event loop and its closing are what could disturb the title bar's mouse handling.
  window->AskQuestion = [this](const QString& caption, const QString& text) {
    questions.push_back(caption + "|" + text);
    QMessageBox box(QMessageBox::Question, caption, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, window_);
    // The timer cannot fire before exec() starts the box's event loop, so the key arrives while
    // the box is waiting. Escape then gives the Cancel button's result. Naming the box as context
    // drops the call if the box is gone first.
    QTimer::singleShot(0, &box, [&box] { QTest::keyClick(&box, Qt::Key_Escape); });
    return QMessageBox::StandardButton(box.exec());
  };
  window_ = window;
  QMdiSubWindow* sub = window->SubWindow();
  // The size must be settled before the close box is located, because the button's position
  // follows the width.
  sub->resize(300, 200);
  const QPoint box = CloseBoxCentre(sub);
  QTest::mouseMove(sub, box);
  QTest::mouseClick(sub, Qt::LeftButton, {}, box);
  ASSERT_EQ(questions.size(), 1u);
  QTest::mouseClick(sub, Qt::LeftButton, {}, box);
  // The second question is the proof that the second click reached the close box; no mouse move
  // was sent between the clicks.
  EXPECT_EQ(questions.size(), 2u);
}

// Gives each test a fresh window with its menu. The texts are set before the window is opened, so
// the captions can be taken from them at any time from its creation on.
class ContextMenu : public testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 8; ++i) host.Texts.Set("Child window", i, "entry " + std::to_string(i));
    window = host.Open(MakeCoordinatePicture(40, 40));
    menu = &window->ContextMenu();
  }
  // The recording switch belongs to the class and not to one window, so it would carry over into
  // the next test. Resetting it here also covers a test that an assertion ended early.
  void TearDown() override { TfrmMDIChild::SetExampleRecording(false); }
  // Puts a mark straight into the list, without the mouse tools, and hands its ownership over. The
  // rectangle is the same for all marks, as these tests look only at kinds, flags and counts.
  void AddMark(TRefRegionList& list, TRegionKind kind, bool active) {
    auto mark = std::make_unique<TRefRegion>();
    mark->Rect = {1, 1, 5, 5};
    mark->Kind = kind;
    mark->Active = active;
    list.Add(std::move(mark));
  }
  QAction* ZoomStep(QMenu* submenu, const QString& text) {
    for (QAction* action : submenu->actions())
      if (action->text() == text) return action;
    return nullptr;
  }

  TDocumentHost host;
  TfrmMDIChild* window = nullptr;
  TChildContextMenu* menu = nullptr;
};

TEST_F(ContextMenu, CaptionsComeFromTheLanguageAndTheStepsAreFixed) {
  // The order here is the order of the text positions 0 to 7. The two submenus take part through
  // their menu actions, which carry their captions.
  const QAction* entries[] = {menu->mnDeleteActiveRegion,
                              menu->mnDeleteAllRegions,
                              menu->mnDeleteActiveArea,
                              menu->mnDeleteAllAreas,
                              menu->mnZoomIn->menuAction(),
                              menu->mnZoomOut->menuAction(),
                              menu->mnCopyImage,
                              menu->mnCancel};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(entries[i]->text(), QStringLiteral("entry %1").arg(i));
  QStringList in, out;
  for (const QAction* a : menu->mnZoomIn->actions()) in << a->text();
  for (const QAction* a : menu->mnZoomOut->actions()) out << a->text();
  EXPECT_EQ(in.join(' '), QStringLiteral("1:1 2:1 4:1 6:1 8:1 10:1 12:1 14:1 16:1"));
  EXPECT_EQ(out.join(' '), QStringLiteral("1:1 1:2 1:4 1:6 1:8 1:10 1:12 1:14 1:16"));
}

TEST_F(ContextMenu, EntriesAreEnabledByTheMarksAndZoomByTheRecorder) {
  menu->Prepare(false, false, false, false, false);
  EXPECT_FALSE(menu->mnDeleteActiveRegion->isEnabled());
  EXPECT_FALSE(menu->mnDeleteAllAreas->isEnabled());
  EXPECT_TRUE(menu->mnZoomIn->isEnabled());
  // An inactive region and an active area make the entries differ: "delete active" must be off for
  // regions and on for areas, while both "delete all" entries are on.
  AddMark(window->Document().Regions, rkColor, false);
  AddMark(window->Document().Areas, rkExternal, true);
  TfrmMDIChild::SetExampleRecording(true);
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                          window->viewport()->mapToGlobal(QPoint(5, 5)));
  // Sending the event, instead of calling Prepare, also tests that the window works out the flags
  // from its own lists and the recording state.
  QCoreApplication::sendEvent(window->viewport(), &event);
  EXPECT_FALSE(menu->mnDeleteActiveRegion->isEnabled());  // none is active
  EXPECT_TRUE(menu->mnDeleteAllRegions->isEnabled());
  EXPECT_TRUE(menu->mnDeleteActiveArea->isEnabled());
  EXPECT_TRUE(menu->mnDeleteAllAreas->isEnabled());
  EXPECT_FALSE(menu->mnZoomIn->isEnabled());
  EXPECT_FALSE(menu->mnZoomOut->isEnabled());
  menu->close();
}

TEST_F(ContextMenu, CommandsReachTheRecorderFirstExceptTheZoomSteps) {
  QSignalSpy hook(window, &TfrmMDIChild::OnCommand);
  AddMark(window->Document().Areas, rkInternal, true);
  menu->mnCancel->trigger();
  EXPECT_EQ(hook.count(), 0);  // not recording

  TfrmMDIChild::SetExampleRecording(true);
  menu->mnDeleteActiveArea->trigger();
  EXPECT_TRUE(window->Document().Areas.IsEmpty());
  menu->mnCancel->trigger();
  // Two triggers while recording give two reports, and the area is gone as well: a reported
  // command is still carried out.
  ASSERT_EQ(hook.count(), 2);
  EXPECT_EQ(hook.at(0).at(0).toInt(), 1185);
  ZoomStep(menu->mnZoomIn, QStringLiteral("4:1"))->trigger();
  ZoomStep(menu->mnZoomOut, QStringLiteral("1:6"))->trigger();
  // A negative zoom n stands for 1:n, so the step 1:6 gives -6. The count below stays at two, as
  // neither step was reported.
  EXPECT_EQ(window->Zoom(), -6);
  EXPECT_EQ(hook.count(), 2);
}

// Each list holds an active and an inactive mark, so a command that removed only the active one
// would leave the list non-empty.
TEST_F(ContextMenu, DeleteAllRemovesEveryMark) {
  AddMark(window->Document().Regions, rkWhite, true);
  AddMark(window->Document().Regions, rkColor, false);
  AddMark(window->Document().Areas, rkExternal, true);
  AddMark(window->Document().Areas, rkInternal, false);
  menu->mnDeleteAllRegions->trigger();
  menu->mnDeleteAllAreas->trigger();
  EXPECT_TRUE(window->Document().Regions.IsEmpty());
  EXPECT_TRUE(window->Document().Areas.IsEmpty());
}

}  // namespace
