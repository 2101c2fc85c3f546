/*
 * Translates between the codes stored in mouse commands and their names. Both tables are indexed
 * by code, and two templates search them in either direction for the four public functions.
 */
#include "examples/ShowNames.h"

#include <array>

namespace {

// The position is the stored code, so reordering entries would change the meaning of existing
// files. A missing entry still compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, kMouseEventCount> kEventNames = {
    "LBUTTONDOWN", "LBUTTONUP",    "LBUTTONCLICK",  "LBUTTONDBLCLK", "RBUTTONDOWN",
    "RBUTTONUP",   "RBUTTONCLICK", "RBUTTONDBLCLK", "MOUSEMOVE",     "MOVEWINDOW",
};

constexpr std::array<std::string_view, kTargetCount> kTargetNames = {
    "snNone",
    "snTopLeft",
    "snBottomLeft",
    "snDialog",
    "snChildImage",
    "snRelative",
    "snChildTopLeft",
    "snChildTopRight",
    "snPanorama",
    "snOpen",
    "snSaveAs",
    "snPrint",
    "snPrintAll",
    "snZoomIn",
    "snZoom1to1",
    "snZoomOut",
    "snAdjustWindowSize",
    "snZoomToFitWindow",
    "snEyedropper",
    "snCutFragment",
    "snInternalArea",
    "snExternalArea",
    "snDeleteAreas",
    "snStart",
    "snRepeat",
    "snNextWindow",
    "snTile",
    "snCloseAll",
    "snInformation",
    "",
    "snCreateNewImage",
    "snFromImage",
    "snImageOperation",
    "snSelectRegions",
    "snWhite",
    "snGray",
    "snBlack",
    "snAuto",
    "snPageImage",
    "snPageLayer",
    "snGrboxGamma",
    "snGrboxLayerRange",
    "snGrboxLayerPasses",
    "snParameters",
    "snGammasPanel",
};

template <size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, uint8_t code) {
  // The high bit is dropped: 0x88 gives 8, "MOUSEMOVE". Codes past the table get an empty name.
  const size_t index = code & 0x7F;
  return index < N ? names[index] : std::string_view();
}

template <size_t N>
int CodeOf(const std::array<std::string_view, N>& names, std::string_view name) {
  // An empty name would otherwise match the gap at 29 in the target table.
  if (name.empty()) return -1;
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return int(i);
  return -1;
}

}  // namespace

std::string_view MouseEventName(uint8_t code) { return NameOf(kEventNames, code); }
std::string_view TargetName(uint8_t code) { return NameOf(kTargetNames, code); }
int MouseEventCode(std::string_view name) { return CodeOf(kEventNames, name); }
int TargetCode(std::string_view name) { return CodeOf(kTargetNames, name); }
