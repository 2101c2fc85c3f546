/*
 * Creates the document windows inside a QMdiArea and numbers, finds, arranges and closes them. The
 * area is the only list of windows: Windows() filters it through ChildOf afresh on each call, and
 * counting, searching and tiling start from that result. Three counters supply the cascade place,
 * the untitled name and the document number. They return to 0 when a name or window is asked for
 * after all windows opened since the last reset have gone.
 */
#include "shell/DocumentWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <cmath>

#include "document/MDIChild.h"
#include "shell/ShellText.h"
#include "shell/TextFormat.h"

namespace {

TfrmMDIChild* ChildOf(QMdiSubWindow* sub) {
  // A closed window stays in the area until it is deleted.
  if (!sub || sub->isHidden()) return nullptr;
  // The cast gives null for a sub-window holding some other widget, so such windows are neither
  // counted nor closed here.
  return qobject_cast<TfrmMDIChild*>(sub->widget());
}

}  // namespace

TDocumentWindows::TDocumentWindows(QMdiArea& area, const TToolMode& toolMode, TConfigRecord& config,
                                   const TTextSource& texts)
    : QObject(&area), area_(area), toolMode_(toolMode), config_(config), texts_(texts) {}

TfrmMDIChild* TDocumentWindows::Active() const {
  // The current window, also while another program or a dialog has the focus.
  return ChildOf(area_.currentSubWindow());
}

std::vector<TfrmMDIChild*> TDocumentWindows::Windows() const {
  std::vector<TfrmMDIChild*> windows;
  for (QMdiSubWindow* sub : area_.subWindowList(QMdiArea::CreationOrder))
    if (TfrmMDIChild* child = ChildOf(sub)) windows.push_back(child);
  return windows;
}

int TDocumentWindows::Count() const { return int(Windows().size()); }

TfrmMDIChild* TDocumentWindows::FindByDocument(const TDocument& document) const {
  for (TfrmMDIChild* child : Windows())
    if (&child->Document() == &document) return child;
  return nullptr;
}

void TDocumentWindows::ResetCounters() {
  cascadeIndex_ = untitledCounter_ = documentCounter_ = 0;
  countersFresh_ = true;
}

void TDocumentWindows::ResetWhenEmpty() {
  // The flag protects OpenUntitled, which gets here twice before its window exists:
  // NextUntitledName hands out 0 and moves the counter to 1, then Open checks again. Without the
  // flag that second check would set the counter back to 0, and the next window would repeat the
  // name.
  if (!countersFresh_ && Count() == 0) ResetCounters();
}

std::string TDocumentWindows::NextUntitledName() {
  ResetWhenEmpty();
  const QString name = FormatText(LanguageText(texts_, ctUntitled), {QString::number(untitledCounter_)});
  untitledCounter_ = untitledCounter_ >= kUntitledNumbers - 1 ? 0 : untitledCounter_ + 1;
  return name.toStdString();
}

TfrmMDIChild* TDocumentWindows::Open(std::unique_ptr<TDIBImage> picture, const std::string& name) {
  ResetWhenEmpty();
  // Slot 3 lies 3 * 22 = 66 pixels right and down; after slot 7 at 154 the next window starts at 0
  // again.
  const int offset = kCascadeStep * cascadeIndex_;
  TfrmMDIChild* child = TfrmMDIChild::Create(area_, QPoint(offset, offset), std::move(picture), name,
                                             toolMode_, config_, texts_);
  // The number is set and the counters are moved on before the signal, so a receiver can read the
  // number and may even open another window without getting the same slot.
  child->Document().DocumentNumber = documentCounter_;
  countersFresh_ = false;
  cascadeIndex_ = cascadeIndex_ >= kCascadeSlots - 1 ? 0 : cascadeIndex_ + 1;
  ++documentCounter_;
  emit WindowCreated(child);
  return child;
}

TfrmMDIChild* TDocumentWindows::OpenUntitled(std::unique_ptr<TDIBImage> picture) {
  const std::string name = NextUntitledName();
  return Open(std::move(picture), name);
}

void TDocumentWindows::Tile() {
  // Side by side: columns first, in rows only when there are many windows.
  std::vector<QMdiSubWindow*> tiled;
  for (TfrmMDIChild* child : Windows())
    if (QMdiSubWindow* sub = child->SubWindow(); sub && !sub->isMinimized()) tiled.push_back(sub);
  if (tiled.empty()) return;
  const int count = int(tiled.size());
  // The whole part of the square root: 7 windows give 2 rows, with 7 / 2 = 3 windows in the first
  // and 4 / 1 = 4 in the second.
  const int rows = std::max(1, int(std::sqrt(double(count))));
  const QRect space = area_.viewport()->rect();
  int index = 0;
  for (int row = 0; row < rows; ++row) {
    // The last rows take the windows that are left over.
    const int inRow = (count - index) / (rows - row);
    for (int column = 0; column < inRow; ++column, ++index) {
      QMdiSubWindow* sub = tiled[size_t(index)];
      if (sub->isMaximized()) sub->showNormal();
      // Neighbours compute their common edge with the same formula, so rounding leaves no gap: 100
      // pixels in 3 columns have edges at 0, 33, 66 and 100.
      const int left = space.width() * column / inRow;
      const int right = space.width() * (column + 1) / inRow;
      const int top = space.height() * row / rows;
      const int bottom = space.height() * (row + 1) / rows;
      sub->setGeometry(left, top, right - left, bottom - top);
    }
  }
}

void TDocumentWindows::Cascade() { area_.cascadeSubWindows(); }

bool TDocumentWindows::CloseAll() {
  // Every round closes one window; the bound only guards against one that
  // reports closing but stays.
  for (int rounds = Count() + 1; rounds > 0; --rounds) {
    TfrmMDIChild* child = Active();
    if (!child) {
      const std::vector<TfrmMDIChild*> windows = Windows();
      if (windows.empty()) return true;
      child = windows.front();
    }
    // One refusal ends the run, and the windows not yet reached stay open.
    if (!child->CloseWindow()) return false;
  }
  return Count() == 0;
}

void TDocumentWindows::CloseAllWithoutQuestion() {
  const uint8_t prompt = config_.PromptToSave;
  // The setting is changed in the shared record for the length of the run and then put back. The
  // result of CloseAll is dropped, so a caller that must know whether a window stayed has to ask
  // Count().
  config_.PromptToSave = 0;
  CloseAll();
  config_.PromptToSave = prompt;
}

void TDocumentWindows::BringNextToFront() { area_.activateNextSubWindow(); }

void TDocumentWindows::Activate(TfrmMDIChild* window) {
  if (!window || !window->SubWindow()) return;
  QMdiSubWindow* sub = window->SubWindow();
  if (sub->isMinimized()) sub->showNormal();
  area_.setActiveSubWindow(sub);
}
