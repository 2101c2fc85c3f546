/*
 * Drives the recorder, the player, the editor and the script files from one row of buttons. The
 * handlers change the state and hand the work to callbacks or to the load and save functions;
 * UpdateButtons then derives the enabled buttons and the title from the latch of btRecord, the
 * script's content and modified_. Play hides the window, and PlayEnded or TruncateAndRecord brings
 * it back while playedFromMaster_ is set. showEvent releases the latch and hideEvent drops
 * masterRecording_, so code that shows or hides the window must set them afterwards.
 */
#include "examples/MasterForm.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

#include "examples/ExampleFiles.h"
#include "examples/MasterEditForm.h"
#include "localization/LanguageText.h"
#include "shell/MessageBoxes.h"
#include "shell/ShellText.h"

namespace {

constexpr char kCaption[] = "Example Master";

// The width a push button needs to show its caption whole.
int CaptionWidth(const QPushButton& button) {
  // The margin and frame come from the button's own style, once for each side, so the result
  // follows the desktop's style and font.
  const QStyle& style = *button.style();
  const int margins = 2 * (style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
                           style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button));
  return button.fontMetrics().horizontalAdvance(button.text()) + margins;
}

}  // namespace

TMasterForm::TMasterForm(TShowList& script, const TTextSource& texts, const TMessageBoxes& boxes,
                         QWidget& mainWindow, const QWidget& bottomPanel, const QString& imageDirectory)
    : QWidget(&mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                               Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      script_(script),
      texts_(texts),
      boxes_(boxes),
      mainWindow_(mainWindow),
      bottomPanel_(bottomPanel),
      imageDirectory_(imageDirectory) {
  setObjectName(QStringLiteral("MasterForm"));
  // The dialogs are reached through public function objects, so the owner can put others in their
  // place after construction.
  RunEditor = [this](TShowList& edited) { return EditExample(edited, this); };
  ChooseOpenFile = [this](const QString& folder) {
    return ChooseExampleFile(this, folder, QStringLiteral("Example files (*.shw)"), false);
  };
  ChooseSaveFile = [this](const QString& folder) {
    return ChooseExampleFile(this, folder, QStringLiteral("Example files (*.shw)"), true);
  };

  // The buttons at their places in the 408 x 20 client area.
  struct TPlace {
    QPushButton*& Button;
    const char* Name;
    const char* Text;
    int Left, Width;
  };
  const TPlace places[] = {
      {btRecord, "btRecord", "Record", 0, 48},
      {btStop, "btStop", "Stop", 48, 48},
      {btContinue, "btContinue", "Continue", 96, 53},
      {btPlay, "btPlay", "Play", 148, 48},
      {btEdit, "btEdit", "Edit...", 200, 48},
      {btOpen, "btOpen", "Open...", 256, 48},
      {btSave, "btSave", "Save", 304, 48},
      {btSaveAs, "btSaveAs", "Save as...", 352, 56},
  };
  // A caption wider than its place widens its button, and the buttons after
  // it move on by as much: the window grows rather than cut a caption off.
  int shift = 0, right = 0;
  // If "Record" needs 60 pixels instead of 48, shift becomes 12 and "Stop" starts at 48 + 12 = 60.
  // Later widenings add to the same shift.
  for (const TPlace& place : places) {
    place.Button = new QPushButton(QString::fromLatin1(place.Text), this);
    place.Button->setObjectName(QString::fromLatin1(place.Name));
    place.Button->setFocusPolicy(Qt::NoFocus);
    const int left = place.Left + shift;
    const int width = std::max(place.Width, CaptionWidth(*place.Button));
    place.Button->setGeometry(left, 0, width, kClientHeight);
    shift += width - place.Width;
    right = left + width;
  }
  btRecord->setCheckable(true);  // it stays down while a recording runs
  // With no caption widened, right ends at 352 + 56 = 408, which is kClientWidth.
  setFixedSize(std::max(kClientWidth, right), kClientHeight);

  // Qt toggles a checkable button before it emits clicked, so down is the new state and false
  // means that a latched button was pressed again.
  connect(btRecord, &QPushButton::clicked, this, [this](bool down) {
    if (down)
      Record();
    else
      SetRecordDown(true);  // a click on the latched button leaves it down
  });
  connect(btStop, &QPushButton::clicked, this, &TMasterForm::Stop);
  connect(btContinue, &QPushButton::clicked, this, &TMasterForm::Continue);
  connect(btPlay, &QPushButton::clicked, this, &TMasterForm::Play);
  connect(btEdit, &QPushButton::clicked, this, &TMasterForm::Edit);
  connect(btOpen, &QPushButton::clicked, this, &TMasterForm::Open);
  connect(btSave, &QPushButton::clicked, this, &TMasterForm::Save);
  connect(btSaveAs, &QPushButton::clicked, this, &TMasterForm::SaveAs);
  UpdateButtons();
}

void TMasterForm::ShowMaster() {
  if (isVisible()) return;
  // Above the right end of the bottom panel, by the size of the frame that
  // the window system gives it once it is shown.
  show();
  const QSize frame = frameGeometry().size();
  const int left = mainWindow_.frameGeometry().left() + mainWindow_.width() - frame.width() + 2;
  const int panelTop =
      mainWindow_.mapToGlobal(QPoint(0, bottomPanel_.mapTo(&mainWindow_, QPoint(0, 0)).y())).y();
  move(left, panelTop - frame.height() - 2);
}

void TMasterForm::SetRecordDown(bool down) {
  // setChecked emits toggled; blocking it keeps a change made by the program from looking like one
  // made by the user.
  const QSignalBlocker quiet(btRecord);
  btRecord->setChecked(down);
}

void TMasterForm::UpdateButtons() {
  const bool down = btRecord->isChecked();
  const bool commands = !script_.IsEmpty();
  btStop->setEnabled(down);
  btPlay->setEnabled(commands && !down);
  btContinue->setEnabled(commands && !down);
  // Edit is also open during a recording, even before the first command, because Edit pauses the
  // recorder around the dialog.
  btEdit->setEnabled(down || commands);
  btOpen->setEnabled(!down);
  btSave->setEnabled(commands && !down && modified_);
  btSaveAs->setEnabled(commands && !down);
  const QString name = script_.FileName.empty() ? QString::fromLatin1(kUntitled)
                                                : QString::fromStdString(BareFileName(script_.FileName));
  // Both values go into one arg call, so a "%1" inside a file name is not replaced in its turn.
  setWindowTitle(commands ? QStringLiteral("%1: %2").arg(QLatin1String(kCaption), name)
                          : QLatin1String(kCaption));
}

void TMasterForm::SetModified(bool modified) {
  // An empty script never counts as modified. Record on an empty script therefore leaves the flag
  // false, and Stop has to set it again once commands have arrived.
  modified_ = modified && !script_.IsEmpty();
  UpdateButtons();
}

void TMasterForm::Record() {
  SetRecordDown(true);
  // Without a name, the next Save goes to SaveAs, so a new recording does not silently overwrite
  // the file of the previous one.
  script_.FileName.clear();
  SetModified(true);
  masterRecording_ = true;
  if (OnStartRecording) OnStartRecording(false);
  UpdateButtons();
}

void TMasterForm::Continue() {
  SetRecordDown(true);
  SetModified(true);
  masterRecording_ = true;
  if (OnStartRecording) OnStartRecording(true);
  UpdateButtons();
}

void TMasterForm::Stop() {
  if (OnStopRecording) OnStopRecording();
  masterRecording_ = false;
  // The latch is released before SetModified, whose call of UpdateButtons reads it to enable Play,
  // Save and the others again.
  SetRecordDown(false);
  // A recording counts as a change as soon as it holds a command.
  SetModified(true);
}

void TMasterForm::Edit() {
  // The state is kept in a local, so that each pause gets its matching resume even if
  // masterRecording_ changes while the editor is open.
  const bool recording = masterRecording_;
  if (recording && OnPauseRecording) OnPauseRecording(true);
  const bool edited = RunEditor && RunEditor(script_);
  if (recording && OnPauseRecording) OnPauseRecording(false);
  // Cancel keeps earlier unsaved changes marked, and an edit that empties the script clears the
  // mark.
  SetModified(edited || modified_);
}

void TMasterForm::Play() {
  // Set before the player starts, because PlayEnded and TruncateAndRecord look at this flag to
  // tell a playback of this window from others.
  playedFromMaster_ = true;
  hide();
  if (OnPlay) OnPlay();
}

void TMasterForm::PlayEnded() {
  if (playedFromMaster_) show();
  playedFromMaster_ = false;
  UpdateButtons();
}

void TMasterForm::TruncateAndRecord(int index) {
  if (!playedFromMaster_) return;
  // Cleared before the question, so that a PlayEnded arriving from now on only refreshes the
  // buttons and does not show the window itself.
  playedFromMaster_ = false;
  if (boxes_.QuestionYesNo(QStringLiteral("Remove all commands after this point and continue recording?"))) {
    // A negative index, such as -1, is raised to 0 and so cuts from the first command.
    script_.DeleteFrom(std::max(0, index));
    show();
    // Must follow show(), because showEvent releases the latch; the other way round, the recording
    // would run with Record up and Stop disabled.
    SetRecordDown(true);
    UpdateButtons();
    masterRecording_ = true;
    if (OnStartRecording) OnStartRecording(true);
  } else {
    show();
  }
  UpdateButtons();
}

void TMasterForm::AskToSave() {
  if (modified_ && boxes_.QuestionYesNo(LanguageText(texts_, ctAskSaveExample))) Save();
}

void TMasterForm::Open() {
  AskToSave();
  const QString path = ChooseOpenFile(imageDirectory_);
  // Cancel or a failed load leaves modified_ as it was; only a successful load clears it.
  if (!path.isEmpty() && LoadExample(script_, path.toStdString(), texts_, boxes_)) SetModified(false);
  UpdateButtons();
}

void TMasterForm::Save() {
  if (script_.FileName.empty()) return SaveAs();
  if (SaveExample(script_, script_.FileName, texts_, boxes_)) SetModified(false);
  UpdateButtons();
}

void TMasterForm::SaveAs() {
  const QString path = ChooseSaveFile(imageDirectory_);
  if (!path.isEmpty() && SaveExample(script_, path.toStdString(), texts_, boxes_)) SetModified(false);
  UpdateButtons();
}

void TMasterForm::showEvent(QShowEvent* event) {
  // A spontaneous event comes from the window system, for example on restoring a minimized window;
  // the latch of a running recording must survive it.
  if (!event->spontaneous()) {
    SetRecordDown(false);
    UpdateButtons();
  }
  QWidget::showEvent(event);
}

void TMasterForm::hideEvent(QHideEvent* event) {
  // A window minimized with the main window is still the master of its recording.
  if (!event->spontaneous()) masterRecording_ = false;
  QWidget::hideEvent(event);
}

void TMasterForm::closeEvent(QCloseEvent* event) {
  // The recorder stops before the script is touched, and the script is emptied only after
  // AskToSave, since Save writes from script_.
  if (OnStopRecording) OnStopRecording();
  AskToSave();
  masterRecording_ = false;
  script_.Clear();
  script_.FileName.clear();
  modified_ = false;
  SetRecordDown(false);
  UpdateButtons();
  event->accept();
}
