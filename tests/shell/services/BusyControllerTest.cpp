/*
 * Tests how a long operation reports its progress: BeginBusy disables the windows, each Step
 * updates the progress box and tells the operation whether to go on, and EndBusy hides the box and
 * enables the windows again. Time comes from a fake clock that StepAt sets before each step, so
 * delays and estimates are exact and nothing waits. The last tests cover the time format and the
 * adapter that turns a library's percentage callback into a step.
 */
#include <gtest/gtest.h>
#include <QPushButton>
#include <QTimer>

#include "FakeTexts.h"
#include "shell/BusyController.h"
#include "shell/LibraryProgress.h"
#include "shell/ProgressBox.h"
#include "shell/ProgressClock.h"

namespace {

class TFakeClock : public TProgressClock {
 public:
  int64_t NowMs() const override { return Now; }
  int64_t Now = 0;
};

class BusyControllerTest : public ::testing::Test {
 protected:
  // One step of the operation at `ms` milliseconds after its start.
  bool StepAt(int64_t ms, float fraction) {
    Clock.Now = ms;
    return Busy.Step(fraction);
  }

  TFakeTexts Texts;
  TConfigRecord Config;
  TFakeClock Clock;
  QWidget MainWindow;
  QWidget ParametersWindow;
  // Member order matters. Box is a child of MainWindow and must be destroyed before it, or the
  // parent would delete a member; Busy comes last because it is built from the members above.
  TProgressBox Box{Texts, &MainWindow};
  TBusyController Busy{Box, Config, Clock, {&MainWindow, &ParametersWindow}};
};

TEST_F(BusyControllerTest, NoDelayShowsTheBoxAtTheFirstStep) {
  Config.ProgressDelay = 0;
  Busy.BeginBusy("Correcting", true);
  EXPECT_FALSE(Box.isVisible());
  EXPECT_TRUE(StepAt(0, 0.01f));
  EXPECT_TRUE(Box.isVisible());
  EXPECT_EQ(Box.windowTitle(), "Correcting");
  Busy.EndBusy();
  EXPECT_FALSE(Box.isVisible());
}

TEST_F(BusyControllerTest, OperationShorterThanTheDelayShowsNothing) {
  Config.ProgressDelay = 3;
  Busy.BeginBusy("Correcting", true);
  // The delay is in seconds, so 2999 ms is still under 3; even the final step at 1.0 must not
  // flash the box up.
  for (const auto& [ms, fraction] : {std::pair{0, 0.1f}, {1000, 0.4f}, {2000, 0.7f}, {2999, 1.0f}}) {
    StepAt(ms, fraction);
    EXPECT_FALSE(Box.isVisible()) << "at " << ms << " ms";
  }
  Busy.EndBusy();
  EXPECT_FALSE(Box.isVisible());
}

TEST_F(BusyControllerTest, BoxAppearsWhenTheDelayIsReached) {
  Config.ProgressDelay = 3;
  Busy.BeginBusy("Correcting", true);
  // The delay runs from the first step, not from zero: 3499 - 500 = 2999 ms is too early, 3500 -
  // 500 = 3000 ms is enough.
  StepAt(500, 0.1f);
  StepAt(3499, 0.5f);
  EXPECT_FALSE(Box.isVisible());
  StepAt(3500, 0.6f);
  EXPECT_TRUE(Box.isVisible());
}

TEST_F(BusyControllerTest, EstimateIsTheExpectedTotalTime) {
  Busy.BeginBusy("Correcting", true);
  StepAt(0, 0.01f);
  // Elapsed time divided by the fraction done: 10 s / 0.25 = 40 s.
  StepAt(10000, 0.25f);
  EXPECT_EQ(Box.PercentText(), "25%");
  EXPECT_EQ(Box.ElapsedText(), "00:00:10");
  EXPECT_EQ(Box.EstimatedText(), "00:00:40");
}

TEST_F(BusyControllerTest, TimeLabelsChangeOncePerSecondOrAtTheEnd) {
  Busy.BeginBusy("Correcting", true);
  StepAt(0, 0.1f);
  EXPECT_EQ(Box.ElapsedText(), "00:00:00");
  StepAt(1000, 0.5f);
  EXPECT_EQ(Box.ElapsedText(), "00:00:01");
  EXPECT_EQ(Box.EstimatedText(), "00:00:02");
  // At 0.3 the estimate would be 5 s, but only 500 ms have passed since the labels changed at 1000
  // ms, so 2 s stays.
  StepAt(1500, 0.3f);  // too soon after the last update: only the bar moves
  EXPECT_EQ(Box.PercentText(), "30%");
  EXPECT_EQ(Box.EstimatedText(), "00:00:02");
  StepAt(2600, 1.0f);
  EXPECT_EQ(Box.PercentText(), "100%");
  // Parts of a second are dropped, so 2600 ms reads as 2 s in both labels.
  EXPECT_EQ(Box.ElapsedText(), "00:00:02");
  EXPECT_EQ(Box.EstimatedText(), "00:00:02");
}

TEST_F(BusyControllerTest, CancelHidesTheBoxAndStopsTheOperation) {
  Busy.BeginBusy("Correcting", true);
  ASSERT_TRUE(StepAt(0, 0.1f));
  auto* cancel = Box.findChild<QPushButton*>("btCancel");
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(cancel->isEnabled());
  cancel->click();
  EXPECT_FALSE(Box.isVisible());
  // False is how the operation learns that it must stop; the step itself does not throw or end
  // anything.
  EXPECT_FALSE(StepAt(100, 0.2f));
  EXPECT_FALSE(Box.isVisible()) << "a cancelled operation's last step must not bring the box back";
  // A cancelled operation still calls EndBusy before the next one begins.
  Busy.EndBusy();

  // The next operation starts afresh.
  Busy.BeginBusy("Filtering", true);
  EXPECT_TRUE(Box.PercentText().isEmpty());
  EXPECT_EQ(Box.ElapsedText(), "00:00:00");
  EXPECT_EQ(Box.EstimatedText(), "00:00:00");
  // The cancel must not carry over, or the new operation would stop at its first step.
  EXPECT_TRUE(StepAt(200, 0.1f));
}

TEST_F(BusyControllerTest, OperationThatCannotBeCancelledIgnoresCancel) {
  Busy.BeginBusy("Saving", false);
  StepAt(0, 0.1f);
  EXPECT_FALSE(Box.findChild<QPushButton*>("btCancel")->isEnabled());
  Box.reject();  // Escape or the close box
  EXPECT_TRUE(Box.isVisible());
  EXPECT_TRUE(StepAt(100, 0.2f));
}

TEST_F(BusyControllerTest, WindowsTakeNoInputWhileBusyButTheBoxDoes) {
  MainWindow.show();
  Busy.BeginBusy("Correcting", true);
  // The windows are disabled from BeginBusy on, before the first step and so before the box is up.
  EXPECT_TRUE(Busy.Busy());
  EXPECT_FALSE(MainWindow.isEnabled());
  EXPECT_FALSE(ParametersWindow.isEnabled());
  StepAt(0, 0.1f);
  // The box is a child window of the disabled main window.
  EXPECT_TRUE(Box.isEnabled());
  EXPECT_TRUE(Box.findChild<QPushButton*>("btCancel")->isEnabled());
  Busy.EndBusy();
  EXPECT_FALSE(Busy.Busy());
  EXPECT_TRUE(MainWindow.isEnabled());
  EXPECT_TRUE(ParametersWindow.isEnabled());
}

TEST_F(BusyControllerTest, StepRunsPendingEvents) {
  Busy.BeginBusy("Correcting", true);
  bool ran = false;
  // A zero timer fires only when events are processed, so the flag proves that Step did so itself.
  QTimer::singleShot(0, [&ran] { ran = true; });
  StepAt(0, 0.1f);
  EXPECT_TRUE(ran);
}

TEST_F(BusyControllerTest, StepsCloserThanAThirtiethOfASecondMakeNoPass) {
  Busy.BeginBusy("Correcting", true);
  // A pass runs the events pending: each pass takes the one posted here.
  int passes = 0;
  bool posted = false;
  // A thousand rows in 100 ms: passes at 0, 33, 66 and 99 ms and at the end.
  for (int row = 1; row <= 1000; ++row) {
    // At most one timer waits at a time, so the counter grows by one per pass however many rows
    // lie between.
    if (!posted) {
      posted = true;
      QTimer::singleShot(0, [&] {
        ++passes;
        posted = false;
      });
    }
    // Integer division puts ten rows in each millisecond: rows 1 to 9 fall at 0 ms, row 330 is the
    // first at 33 ms and row 1000 is at 100 ms.
    StepAt(row / 10, float(row) / 1000.0f);
    // Row 500 is at 50 ms, between the passes at 33 and 66 ms, so the box still shows row 330's
    // 33%.
    if (row == 500) {
      EXPECT_EQ(Box.PercentText(), "33%") << "the box as at the pass at 33 ms";
    }
  }
  // The fifth pass comes only 1 ms after the one at 99 ms; the closing step is exempt from the
  // spacing.
  EXPECT_EQ(passes, 5);
  EXPECT_EQ(Box.PercentText(), "100%") << "the last step always makes its pass";
}

TEST_F(BusyControllerTest, ProgressFuncIsTheStep) {
  Busy.BeginBusy("Correcting", true);
  const TProgressFunc progress = Busy.ProgressFunc();
  EXPECT_TRUE(progress(0.5f));
  EXPECT_EQ(Box.PercentText(), "50%");
}

TEST(ProgressTime, HoursMinutesSeconds) {
  EXPECT_EQ(FormatProgressTime(0), "00:00:00");
  EXPECT_EQ(FormatProgressTime(999), "00:00:00");
  // 3723 s = 3600 + 2 * 60 + 3.
  EXPECT_EQ(FormatProgressTime(3723000), "01:02:03");
}

TEST(LibraryProgress, PercentageBecomesAFractionAndTheAnswerACode) {
  std::vector<float> seen;
  bool goOn = true;
  const TProgressFunc progress = [&](float fraction) {
    seen.push_back(fraction);
    return goOn;
  };
  EXPECT_EQ(LibraryProgress(50, 0, const_cast<TProgressFunc*>(&progress)), 0);
  // 150 percent is limited to a fraction of 1.0, as the list below shows.
  EXPECT_EQ(LibraryProgress(150, 0, const_cast<TProgressFunc*>(&progress)), 0);
  goOn = false;
  EXPECT_EQ(LibraryProgress(70, 0, const_cast<TProgressFunc*>(&progress)), -1);
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 0.7f}));
  // With no progress function there is nobody to ask, so the library is told to go on.
  EXPECT_EQ(LibraryProgress(10, 0, nullptr), 0);
}

}  // namespace
