// The main window's tool bar. The tool buttons (Zoom In, Zoom Out,
// Eyedropper, Cut fragment, Internal Area, External Area) are one group of
// mutually exclusive buttons that may all be up; pressing one chooses its
// tool, releasing it chooses no tool. Hints come from the language section
// "Main Toolbar".
#pragma once

#include <QToolBar>
#include <cstdint>
#include <vector>

#include "core/ConfigNotifier.h"
#include "core/SettingsRecords.h"
#include "core/TextSource.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QToolButton;
enum class TToolIcon;

class TMainToolBar : public QToolBar {
  Q_OBJECT

 public:
  TMainToolBar(TConfigRecord& config, QWidget* parent);

  void Localize(const TTextSource& texts);
  // "Create a new window" shows the setting.
  void ApplySettings();
  // Every tool button up; no signal.
  void ReleaseTools();
  // The button of a tool-bar entry (the example player aims at them).
  QToolButton* ButtonOf(QAction* action) const;
  // The tool actions, each with its tool mode as data.
  const std::vector<QAction*>& ToolActions() const { return Tools; }

  QAction* tbOpen;
  QAction* tbSaveAs;
  QAction* tbPrint;
  QAction* tbPrintAll;
  QAction* tbUndo;
  QAction* tbRedo;
  QAction* tbBeforeAfter;  // checkable
  QAction* tbZoomIn;
  QAction* tbZoom1to1;
  QAction* tbZoomOut;
  QAction* tbAdjustWindowSize;
  QAction* tbZoomToFitWindow;
  QAction* tbEyedropper;
  QAction* tbCutFragment;
  QAction* tbInternalArea;
  QAction* tbExternalArea;
  QAction* tbDeleteAreas;
  QAction* tbStart;
  QAction* tbRepeat;
  QAction* tbNextWindow;
  QAction* tbCloseAll;
  QAction* tbTile;
  QAction* tbInformation;
  QCheckBox* cmbCreateNewImage;

 signals:
  // A tool button was pressed (its mode) or released by a click (tmNone).
  void ToolChosen(uint8_t mode);

 private:
  QAction* AddTool(TToolIcon icon, const char* name, uint8_t mode);

  TConfigRecord& Config;
  QActionGroup* ToolGroup;
  std::vector<QAction*> Tools;
  TConfigNotifier::TListening ConfigListening;  // ApplySettings on every notice
};
