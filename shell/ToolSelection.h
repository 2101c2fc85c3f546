// The main window's tool mode, shared by every document window, and SetTool,
// the one place where it changes: the tool buttons of the tool bar and the
// bottom panel, the document windows' cursor and the status-bar hint follow.
#pragma once

#include <cstdint>
#include <functional>

#include "core/TextSource.h"
#include "document/ToolMode.h"

class TBottomPanel;
class TDocumentWindows;
class TMainToolBar;
class TStatusPanels;

class TToolSelection {
 public:
  // `mode` is the main window's byte that the document windows read.
  TToolSelection(TToolMode& mode, TMainToolBar& toolBar, TBottomPanel& bottom, TStatusPanels& status,
                 TDocumentWindows& windows, const TTextSource& texts);

  TToolMode Mode() const { return mode_; }

  void SetTool(uint8_t mode);
  // Called after every SetTool (the enabling of Repeat follows the tool).
  std::function<void()> OnToolChanged;
  // Message 1176: the long parameter's low byte is a tool mode; a mode
  // other than the current one releases every tool-bar tool and is set.
  void SetToolMessage(int32_t lParam);

 private:
  TToolMode& mode_;
  TMainToolBar& toolBar_;
  TBottomPanel& bottom_;
  TStatusPanels& status_;
  TDocumentWindows& windows_;
  const TTextSource& texts_;
};
