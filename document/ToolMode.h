// The main window's current tool: one byte shared by every document window.
// Values above tmEyedropper may arrive from other programs and mean no tool.
#pragma once

#include <cstdint>

enum TToolMode : uint8_t {
  tmNone = 0,
  tmZoomIn = 1,
  tmZoomOut = 2,
  tmWhite = 3,
  tmBlack = 4,
  tmGray = 5,
  tmColorRegion = 6,
  tmPickColor = 7,
  tmInternalArea = 8,
  tmExternalArea = 9,
  tmCutFragment = 10,
  tmEyedropper = 11,
};

// Tools that draw reference regions or areas and so react to mark labels.
constexpr bool IsMarkTool(uint8_t mode) {
  return (mode >= tmWhite && mode <= tmColorRegion) || mode == tmInternalArea || mode == tmExternalArea;
}
