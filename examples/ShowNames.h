// The two vocabularies of an example's mouse commands: what the mouse does
// (the event code) and what the stored point is relative to (the target).
// The codes are stored in example files; the names are what the example
// editor and "tintora-cli example" show.
#pragma once

#include <cstdint>
#include <string_view>

enum TMouseEventCode : uint8_t {
  meLButtonDown = 0,
  meLButtonUp = 1,
  meLButtonClick = 2,
  meLButtonDblClk = 3,
  meRButtonDown = 4,
  meRButtonUp = 5,
  meRButtonClick = 6,
  meRButtonDblClk = 7,
  meMouseMove = 8,
  meMoveWindow = 9,
};
inline constexpr int kMouseEventCount = 10;

enum TShowTarget : uint8_t {
  snNone = 0,
  snTopLeft = 1,
  snBottomLeft = 2,
  snDialog = 3,
  snChildImage = 4,
  snRelative = 5,
  snChildTopLeft = 6,
  snChildTopRight = 7,
  snPanorama = 8,
  // Controls of the main window: the point is in the control's client coordinates.
  snOpen = 9,
  snSaveAs = 10,
  snPrint = 11,
  snPrintAll = 12,
  snZoomIn = 13,
  snZoom1to1 = 14,
  snZoomOut = 15,
  snAdjustWindowSize = 16,
  snZoomToFitWindow = 17,
  snEyedropper = 18,
  snCutFragment = 19,
  snInternalArea = 20,
  snExternalArea = 21,
  snDeleteAreas = 22,
  snStart = 23,
  snRepeat = 24,
  snNextWindow = 25,
  snTile = 26,
  snCloseAll = 27,
  snInformation = 28,
  // 29 is never used and has no name.
  snCreateNewImage = 30,
  snFromImage = 31,
  snImageOperation = 32,
  snSelectRegions = 33,
  snWhite = 34,
  snGray = 35,
  snBlack = 36,
  snAuto = 37,
  snPageImage = 38,
  snPageLayer = 39,
  snGrboxGamma = 40,
  snGrboxLayerRange = 41,
  snGrboxLayerPasses = 42,
  snParameters = 43,
  snGammasPanel = 44,
};
inline constexpr int kTargetCount = 45;
inline constexpr uint8_t kFirstControlTarget = snOpen;
inline constexpr uint8_t kLastControlTarget = snGammasPanel;

// The names of the tables; empty for a code without a name. Only the low
// seven bits of the code count.
std::string_view MouseEventName(uint8_t code);
std::string_view TargetName(uint8_t code);

// The code of a name (the exact name of the table), or -1.
int MouseEventCode(std::string_view name);
int TargetCode(std::string_view name);

// Targets 9 to 44 except the unused 29.
constexpr bool IsControlTarget(uint8_t target) {
  return target >= kFirstControlTarget && target <= kLastControlTarget && target != 29;
}
// The targets whose point lies in a document window.
constexpr bool IsDocumentTarget(uint8_t target) {
  return target == snChildImage || target == snChildTopLeft || target == snChildTopRight;
}
// The events that press or release a button.
constexpr bool IsPress(uint8_t event) { return event == meLButtonDown || event == meRButtonDown; }
constexpr bool IsRelease(uint8_t event) { return event == meLButtonUp || event == meRButtonUp; }
constexpr bool IsClick(uint8_t event) { return event == meLButtonClick || event == meRButtonClick; }
