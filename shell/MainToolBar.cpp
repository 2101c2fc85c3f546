/*
 * Builds the tool bar and keeps three things in step: the exclusive tool buttons, the check box
 * bound to the configuration record, and the texts of the current language. A click on a tool
 * button leaves as ToolChosen, while changes made in code stay silent, so the owner can correct
 * the buttons without starting a loop. Plain command buttons are only created here and connected
 * elsewhere.
 */
#include "shell/MainToolBar.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QKeySequence>
#include <QToolButton>

#include "document/ToolMode.h"
#include "shell/ShellText.h"
#include "shell/ToolIcons.h"

namespace {}  // namespace

TMainToolBar::TMainToolBar(TConfigRecord& config, QWidget* parent) : QToolBar(parent), Config(config) {
  setObjectName(QStringLiteral("MainToolBar"));
  setMovable(false);
  setFloatable(false);
  setIconSize(QSize(24, 24));
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  ToolGroup = new QActionGroup(this);
  // Lets a click on the pressed button release it, leaving no tool chosen. Plain exclusive
  // grouping would always hold one button down.
  ToolGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);

  // For plain commands; buttons that choose a tool go through AddTool, which adds them to the
  // group.
  const auto add = [this](TToolIcon icon, const char* name) {
    QAction* action = addAction(ToolIcon(icon), QString());
    action->setObjectName(QLatin1String(name));
    return action;
  };
  tbOpen = add(TToolIcon::OpenImage, "tbOpen");
  tbSaveAs = add(TToolIcon::SaveImageAs, "tbSaveAs");
  tbPrint = add(TToolIcon::PrintImage, "tbPrint");
  tbPrintAll = add(TToolIcon::PrintAllImages, "tbPrintAll");
  addSeparator();
  tbUndo = add(TToolIcon::Undo, "tbUndo");
  tbRedo = add(TToolIcon::Redo, "tbRedo");
  tbBeforeAfter = add(TToolIcon::BeforeAfter, "tbBeforeAfter");
  tbBeforeAfter->setCheckable(true);
  addSeparator();
  tbZoomIn = AddTool(TToolIcon::ZoomIn, "tbZoomIn", tmZoomIn);
  tbZoom1to1 = add(TToolIcon::Zoom1to1, "tbZoom1to1");
  tbZoomOut = AddTool(TToolIcon::ZoomOut, "tbZoomOut", tmZoomOut);
  tbAdjustWindowSize = add(TToolIcon::AdjustWindowSize, "tbAdjustWindowSize");
  tbZoomToFitWindow = add(TToolIcon::ZoomToFit, "tbZoomToFitWindow");
  addSeparator();
  tbEyedropper = AddTool(TToolIcon::Eyedropper, "tbEyedropper", tmEyedropper);
  tbCutFragment = AddTool(TToolIcon::CutFragment, "tbCutFragment", tmCutFragment);
  tbInternalArea = AddTool(TToolIcon::InternalArea, "tbInternalArea", tmInternalArea);
  tbExternalArea = AddTool(TToolIcon::ExternalArea, "tbExternalArea", tmExternalArea);
  tbDeleteAreas = add(TToolIcon::DeleteAllAreas, "tbDeleteAreas");
  addSeparator();
  tbStart = add(TToolIcon::Start, "tbStart");
  tbRepeat = add(TToolIcon::Repeat, "tbRepeat");
  // Overrides the bar's icon-only style for these two. The actions must already be on the bar,
  // since ButtonOf finds a button only for an added action.
  for (QAction* action : {tbStart, tbRepeat})
    ButtonOf(action)->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Start and Repeat have no menu entries; the keys work in the whole main
  // window, Enter of the number block as Return.
  tbStart->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  tbRepeat->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Return),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Enter)});
  QFont bold = ButtonOf(tbStart)->font();
  bold.setBold(true);
  ButtonOf(tbStart)->setFont(bold);
  addSeparator();
  tbNextWindow = add(TToolIcon::NextWindow, "tbNextWindow");
  tbCloseAll = add(TToolIcon::CloseAll, "tbCloseAll");
  tbTile = add(TToolIcon::Tile, "tbTile");
  tbInformation = add(TToolIcon::ImageInformation, "tbInformation");
  addSeparator();
  cmbCreateNewImage = new QCheckBox(this);
  cmbCreateNewImage->setObjectName(QStringLiteral("cmbCreateNewImage"));
  addWidget(cmbCreateNewImage);
  connect(cmbCreateNewImage, &QCheckBox::toggled, this,
          [this](bool ticked) { Config.CreateNewWindow = ticked ? 1 : 0; });
  // Comes last because a notice runs ApplySettings, which needs the check box to exist.
  ConfigListening = ConfigNotifier().Listen([this] { ApplySettings(); });
}

// Switching from Zoom In to Eyedropper emits one signal, with tmEyedropper: the group raises the
// old button without triggering it. Clicking Eyedropper again emits tmNone.
QAction* TMainToolBar::AddTool(TToolIcon icon, const char* name, uint8_t mode) {
  QAction* action = addAction(ToolIcon(icon), QString());
  action->setObjectName(QLatin1String(name));
  action->setCheckable(true);
  action->setData(int(mode));
  ToolGroup->addAction(action);
  Tools.push_back(action);
  // Only clicks choose a tool; ReleaseTools and SetTool change the buttons quietly.
  connect(action, &QAction::triggered, this,
          [this, mode](bool down) { emit ToolChosen(down ? mode : uint8_t(tmNone)); });
  return action;
}

QToolButton* TMainToolBar::ButtonOf(QAction* action) const {
  // Null when the action is not on this bar or is shown by a widget other than a tool button.
  return qobject_cast<QToolButton*>(widgetForAction(action));
}

void TMainToolBar::Localize(const TTextSource& texts) {
  const auto text = [&texts](TMainToolbarText position) { return LanguageText(texts, position); };
  const std::pair<QAction*, TMainToolbarText> hints[] = {
      {tbOpen, ttOpen},
      {tbSaveAs, ttSaveAs},
      {tbPrint, ttPrint},
      {tbPrintAll, ttPrintAll},
      {tbZoomIn, ttZoomIn},
      {tbZoom1to1, ttZoom1to1},
      {tbZoomOut, ttZoomOut},
      {tbEyedropper, ttEyedropper},
      {tbAdjustWindowSize, ttAdjustWindowSize},
      {tbCutFragment, ttCutFragment},
      {tbInternalArea, ttInternalArea},
      {tbExternalArea, ttExternalArea},
      {tbDeleteAreas, ttDeleteAreas},
      {tbStart, ttStartHint},
      {tbNextWindow, ttNextWindow},
      {tbCloseAll, ttCloseAll},
      {tbInformation, ttInformation},
      {tbTile, ttTile},
      {tbRepeat, ttRepeatHint},
      {tbZoomToFitWindow, ttZoomToFitWindow},
  };
  for (const auto& [action, position] : hints) {
    action->setText(text(position));
    // A key of the button follows its hint, in the words of Qt's language.
    const QString key = action->shortcut().toString(QKeySequence::NativeText);
    // shortcut() returns just the first key of a list, so Start's hint ends in the Return
    // combination and leaves out the Enter one.
    action->setToolTip(key.isEmpty() ? text(position) : QStringLiteral("%1 (%2)").arg(text(position), key));
  }
  // Start and Repeat show captions of their own beside the icon.
  tbStart->setText(text(ttStart));
  // Must follow the loop, which has just set the long hint as text. The tooltip was set explicitly
  // and keeps the hint and key.
  tbRepeat->setText(text(ttRepeat));
  cmbCreateNewImage->setText(text(ttCreateNewImage));
  // Undo and Redo name their operation when they are enabled.
  for (const auto& [action, position] : {std::pair{tbUndo, utUndo}, std::pair{tbRedo, utRedo}}) {
    QString caption = LanguageText(texts, position);
    // The text is shared with the menu and may mark an accelerator: "&Undo" becomes "Undo", as a
    // tooltip would show the ampersand.
    caption.remove(QLatin1Char('&'));
    // Overwrites any operation name shown until now, so that name has to be set again after a
    // language change.
    action->setText(caption);
    action->setToolTip(caption);
  }
  tbBeforeAfter->setText(LanguageText(texts, utBeforeAfterHint));
  tbBeforeAfter->setToolTip(LanguageText(texts, utBeforeAfterHint));
}

// A changed tick emits toggled, which writes the setting back as 1 or 0; an unchanged one emits
// nothing. No notice is sent from here, so the two cannot call each other endlessly.
void TMainToolBar::ApplySettings() { cmbCreateNewImage->setChecked(Config.CreateNewWindow != 0); }

// setChecked does not emit triggered, which is what keeps ToolChosen quiet. The group's optional
// exclusivity allows the last button to go up too.
void TMainToolBar::ReleaseTools() {
  for (QAction* action : Tools) action->setChecked(false);
}
