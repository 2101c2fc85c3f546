/*
 * Maps each tool icon to a theme name and an SVG resource through one constant table indexed by
 * the enumeration value. Checks at compile time keep table and enumeration in step, so a lookup is
 * a plain array access. ToolIcon asks the desktop theme first and hands it the program's own
 * drawing as fallback. Whatever builds a QIcon from a resource path registers the resources
 * beforehand.
 */
#include "shell/ToolIcons.h"

#include <array>

namespace {

struct TIconEntry {
  TToolIcon Id;
  const char* ThemeName;  // "" when the theme has no fitting icon
  const char* File;       // our SVG in shell/icons/
};

// The position of an entry is its key: Entry indexes with the enumeration value, so a new icon
// goes at the same place here and in TToolIcon.
constexpr std::array kIcons = {
    TIconEntry{TToolIcon::OpenImage, "document-open", "open-image"},
    TIconEntry{TToolIcon::SaveImageAs, "document-save-as", "save-image-as"},
    TIconEntry{TToolIcon::PrintImage, "document-print", "print-image"},
    TIconEntry{TToolIcon::PrintAllImages, "", "print-all"},
    TIconEntry{TToolIcon::ZoomIn, "zoom-in", "zoom-in"},
    TIconEntry{TToolIcon::Zoom1to1, "zoom-original", "zoom-original"},
    TIconEntry{TToolIcon::ZoomOut, "zoom-out", "zoom-out"},
    TIconEntry{TToolIcon::AdjustWindowSize, "", "adjust-window"},
    TIconEntry{TToolIcon::ZoomToFit, "zoom-fit-best", "zoom-fit"},
    TIconEntry{TToolIcon::Eyedropper, "", "eyedropper"},
    TIconEntry{TToolIcon::CutFragment, "edit-cut", "cut-fragment"},
    TIconEntry{TToolIcon::InternalArea, "", "internal-area"},
    TIconEntry{TToolIcon::ExternalArea, "", "external-area"},
    TIconEntry{TToolIcon::DeleteAllAreas, "edit-delete", "delete-areas"},
    TIconEntry{TToolIcon::Start, "media-playback-start", "start"},
    TIconEntry{TToolIcon::Repeat, "view-refresh", "repeat"},
    TIconEntry{TToolIcon::NextWindow, "", "next-window"},
    TIconEntry{TToolIcon::CloseAll, "window-close", "close-all"},
    TIconEntry{TToolIcon::Tile, "", "tile"},
    TIconEntry{TToolIcon::ImageInformation, "dialog-information", "image-information"},
    TIconEntry{TToolIcon::ReferenceBlack, "", "reference-black"},
    TIconEntry{TToolIcon::ReferenceWhite, "", "reference-white"},
    TIconEntry{TToolIcon::ReferenceGray, "", "reference-gray"},
    TIconEntry{TToolIcon::SelectRegions, "", "select-regions"},
    TIconEntry{TToolIcon::ExtractColor, "", "extract-color"},
    TIconEntry{TToolIcon::CorrectionParameters, "", "correction-parameters"},
    TIconEntry{TToolIcon::Undo, "edit-undo", "undo"},
    TIconEntry{TToolIcon::Redo, "edit-redo", "redo"},
    TIconEntry{TToolIcon::BeforeAfter, "", "before-after"},
};

// Built at compile time with static storage, so the span that AllToolIcons returns stays valid for
// the whole run.
constexpr auto kAllIds = [] {
  std::array<TToolIcon, kIcons.size()> ids{};
  for (size_t i = 0; i < kIcons.size(); ++i) ids[i] = kIcons[i].Id;
  return ids;
}();

constexpr bool InEnumerationOrder() {
  for (size_t i = 0; i < kIcons.size(); ++i)
    if (kIcons[i].Id != TToolIcon(i)) return false;
  // The loop alone would accept a table that stops early; comparing the last entry catches that. A
  // new last enumerator has to be named here as well.
  return kIcons.back().Id == TToolIcon::BeforeAfter;
}
static_assert(InEnumerationOrder(), "one entry per icon, in the order of TToolIcon");

const TIconEntry& Entry(TToolIcon id) { return kIcons[size_t(id)]; }

QString ResourcePath(const char* file) { return QStringLiteral(":/tintora/icons/%1.svg").arg(file); }

}  // namespace

// The resources live in a static library; they must be registered by hand
// (outside any namespace, as the Qt macro requires).
static void EnsureIconResources() {
  // The static initialiser runs once, at the first call, so later icons cost only a check.
  static const bool registered = [] {
    Q_INIT_RESOURCE(ToolIcons);
    return true;
  }();
  (void)registered;
}

std::span<const TToolIcon> AllToolIcons() { return kAllIds; }

QString ToolIconThemeName(TToolIcon id) { return QString::fromLatin1(Entry(id).ThemeName); }

QString ToolIconResource(TToolIcon id) { return ResourcePath(Entry(id).File); }

QIcon OwnToolIcon(TToolIcon id) {
  EnsureIconResources();
  return QIcon(ToolIconResource(id));
}

QIcon ToolIcon(TToolIcon id) {
  const QString themeName = ToolIconThemeName(id);
  // fromTheme returns the second argument when the theme lacks the name. An empty name skips the
  // theme altogether.
  return themeName.isEmpty() ? OwnToolIcon(id) : QIcon::fromTheme(themeName, OwnToolIcon(id));
}

QIcon ProgramIcon() {
  EnsureIconResources();
  return QIcon(ResourcePath("tintora"));
}
