#include "shell/ToolSelection.h"

#include "document/MDIChild.h"
#include "document/ToolCursors.h"
#include "shell/BottomPanel.h"
#include "shell/DocumentWindows.h"
#include "shell/MainToolBar.h"
#include "shell/ShellText.h"
#include "shell/StatusPanels.h"

TToolSelection::TToolSelection(TToolMode& mode, TMainToolBar& toolBar, TBottomPanel& bottom,
                               TStatusPanels& status, TDocumentWindows& windows, const TTextSource& texts)
    : mode_(mode), toolBar_(toolBar), bottom_(bottom), status_(status), windows_(windows), texts_(texts) {}

void TToolSelection::SetTool(uint8_t mode) {
  mode_ = TToolMode(mode);
  // The bottom panel's tools (reference regions, colour regions, colour
  // picking) and the tool bar's exclude each other; no tool leaves no
  // button of either pressed (choosing an image operation sets no tool).
  const bool bottomTool = mode >= tmWhite && mode <= tmPickColor;
  if (bottomTool || mode == tmNone) toolBar_.ReleaseTools();
  if (!bottomTool) bottom_.ReleaseReferenceButtons();
  for (TfrmMDIChild* window : windows_.Windows()) window->ApplyCursor();
  if (windows_.Active()) {
    const std::optional<TCommonText> hint = ToolHint(mode);
    status_.ShowHint(hint ? LanguageText(texts_, *hint) : QString());
  }
  if (OnToolChanged) OnToolChanged();
}

void TToolSelection::SetToolMessage(int32_t lParam) {
  const uint8_t mode = uint8_t(lParam & 0xFF);
  if (mode == mode_) return;
  toolBar_.ReleaseTools();
  SetTool(mode);
}
