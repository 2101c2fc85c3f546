/*
 * Keeps a document's undo and redo steps and charges their bytes to a budget shared with the other
 * histories attached to it. A change enters through Push, which discards the redo steps; Undo and
 * Redo then move steps between the two stacks by swapping them with the document. A history's own
 * byte count and the budget's total have to change together, so whatever adds a step raises both
 * and Release lowers both. For a change made in place, CopyForStep comes before it and Record
 * after it.
 */
#include "core/UndoHistory.h"

#include <unistd.h>
#include <algorithm>
#include <new>
#include <utility>

#include "core/Document.h"
#include "core/PictureCopy.h"

namespace {

// What a step costs besides its picture.
constexpr uint64_t kStepBytes = sizeof(void*) * 16;

uint64_t StepBytes(const TDIBImage* picture) { return kStepBytes + (picture ? PictureBytes(*picture) : 0); }

}  // namespace

// --- The budget -------------------------------------------------------------

uint64_t TUndoBudget::DefaultLimit() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  // sysconf reports -1 for a value it cannot give, which would turn into a huge unsigned number;
  // the limit is then 1 GiB.
  if (pages <= 0 || pageSize <= 0) return uint64_t(1) << 30;
  // Example: 4194304 pages of 4096 bytes are 16 GiB, so the limit is 4 GiB.
  return uint64_t(pages) * uint64_t(pageSize) / 4;
}

void TUndoBudget::SetLimit(uint64_t limit) {
  limit_ = limit;
  MakeRoom(0, nullptr);
}

void TUndoBudget::Detach(TUndoHistory* history) { std::erase(histories_, history); }

// Each round drops one item, from the history that reports the lowest age, and then asks all of
// them again. With a limit of 100, 90 used and 30 extra, items go until at most 70 are used.
void TUndoBudget::MakeRoom(uint64_t extra, const TUndoHistory* growing) {
  while (used_ + extra > limit_) {
    TUndoHistory* oldest = nullptr;
    uint64_t oldestAge = 0;
    for (TUndoHistory* history : histories_) {
      uint64_t age = 0;
      if (history->OldestDroppable(age, history == growing) && (!oldest || age < oldestAge)) {
        oldest = history;
        oldestAge = age;
      }
    }
    if (!oldest) return;  // only the steps every history keeps are left
    oldest->DropOldest(oldest == growing);
  }
}

// --- The history ------------------------------------------------------------

TUndoHistory::~TUndoHistory() { SetBudget(nullptr); }

TUndoHistory::TUndoHistory(TUndoHistory&& other) noexcept { *this = std::move(other); }

TUndoHistory& TUndoHistory::operator=(TUndoHistory&& other) noexcept {
  if (this == &other) return *this;
  SetBudget(nullptr);
  std::shared_ptr<TUndoBudget> budget = other.budget_;
  // The budget lists histories by address, so the other one leaves the list before this one joins.
  // It must happen before bytes_ is moved, because SetBudget subtracts that count.
  other.SetBudget(nullptr);
  undo_ = std::move(other.undo_);
  redo_ = std::move(other.redo_);
  source_ = std::move(other.source_);
  sourceName_ = std::move(other.sourceName_);
  sourceBytes_ = std::exchange(other.sourceBytes_, 0);
  sourceAge_ = other.sourceAge_;
  bytes_ = std::exchange(other.bytes_, 0);
  locked_ = other.locked_;
  // A moved-from deque has unspecified contents; clearing it matches the byte count of zero.
  other.undo_.clear();
  other.redo_.clear();
  SetBudget(std::move(budget));
  return *this;
}

void TUndoHistory::SetBudget(std::shared_ptr<TUndoBudget> budget) {
  if (budget_) {
    budget_->used_ -= std::min(budget_->used_, bytes_);
    budget_->Detach(this);
  }
  budget_ = std::move(budget);
  if (budget_) {
    budget_->Attach(this);
    // The whole history is charged at once, so joining a budget can drop steps here or in another
    // history.
    budget_->used_ += bytes_;
    budget_->MakeRoom(0, nullptr);
  }
}

// One clock serves all histories of a budget, which makes their ages comparable.
uint64_t TUndoHistory::NextAge() { return budget_ ? budget_->clock_++ : 0; }

void TUndoHistory::Release(uint64_t bytes) {
  bytes_ -= bytes;
  if (budget_) budget_->used_ -= std::min(budget_->used_, bytes);
}

std::optional<TUndoKind> TUndoHistory::UndoKind() const {
  if (undo_.empty()) return std::nullopt;
  return undo_.back().Kind;
}

std::optional<TUndoKind> TUndoHistory::RedoKind() const {
  if (redo_.empty()) return std::nullopt;
  return redo_.back().Kind;
}

std::unique_ptr<TDIBImage> TUndoHistory::CopyForStep(const TDIBImage& picture) {
  if (!budget_) return nullptr;
  // Room is made first so that dropped pictures free their memory before the copy needs it.
  // Passing this history counts the coming step: of two steps held, one may go, since the new one
  // makes two again.
  budget_->MakeRoom(StepBytes(&picture), this);
  try {
    return CopyPicture(picture);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void TUndoHistory::Push(TStep step) {
  if (!budget_) return;
  while (!redo_.empty()) {
    Release(redo_.back().Bytes);
    redo_.pop_back();
  }
  // The size is stored with the step so that Release later takes off exactly what was charged.
  step.Bytes = StepBytes(step.Picture.get());
  step.Age = NextAge();
  bytes_ += step.Bytes;
  if (budget_) budget_->used_ += step.Bytes;
  undo_.push_back(std::move(step));
  if (budget_) budget_->MakeRoom(0, nullptr);
}

void TUndoHistory::Record(TUndoKind kind, std::unique_ptr<TDIBImage> before, bool saved,
                          const std::string& fileName, bool renamed) {
  // Without a picture even the redo steps stay, so a caller whose copy failed has to call Clear
  // itself.
  if (!before) return;
  TStep step;
  step.Kind = kind;
  step.Picture = std::move(before);
  step.Saved = saved;
  step.FileName = fileName;
  step.Renamed = renamed;
  Push(std::move(step));
}

void TUndoHistory::RecordResolution(int32_t xPelsPerMeter, int32_t yPelsPerMeter, bool saved) {
  TStep step;
  step.Kind = TUndoKind::Resolution;
  step.XPelsPerMeter = xPelsPerMeter;
  step.YPelsPerMeter = yPelsPerMeter;
  step.Saved = saved;
  Push(std::move(step));
}

void TUndoHistory::Clear() {
  // The source picture is no step and stays, so its bytes remain charged.
  Release(bytes_ - sourceBytes_);
  undo_.clear();
  redo_.clear();
}

// Swapping a second time restores both sides, which is why one function serves Undo and Redo.
void TUndoHistory::Swap(TStep& step, TDocument& document) {
  if (step.Picture) {
    std::swap(step.Picture, document.Image);
  } else if (document.Image && !document.Image->IsEmpty()) {
    BITMAPINFOHEADER& header = document.Image->Info->bmiHeader;
    std::swap(step.XPelsPerMeter, header.biXPelsPerMeter);
    std::swap(step.YPelsPerMeter, header.biYPelsPerMeter);
  }
  std::swap(step.Saved, document.Saved);
  if (step.Renamed) std::swap(step.FileName, document.FileName);
}

bool TUndoHistory::Undo(TDocument& document) {
  if (!CanUndo()) return false;
  TakeStep(undo_, redo_, document);
  return true;
}

bool TUndoHistory::Redo(TDocument& document) {
  if (!CanRedo()) return false;
  TakeStep(redo_, undo_, document);
  return true;
}

void TUndoHistory::TakeStep(std::deque<TStep>& from, std::deque<TStep>& to, TDocument& document) {
  TStep step = std::move(from.back());
  from.pop_back();
  Swap(step, document);
  // The step now holds the picture from the other side, which may differ in size.
  const uint64_t bytes = StepBytes(step.Picture.get());
  // After undoing a cut from 10 MB to 2 MB, the step holds the 2 MB picture: the old charge goes
  // and the new one is added.
  Release(step.Bytes);
  step.Bytes = bytes;
  bytes_ += bytes;
  if (budget_) budget_->used_ += bytes;
  to.push_back(std::move(step));
}

void TUndoHistory::ForgetSavedState() {
  for (TStep& step : undo_) step.Saved = false;
  for (TStep& step : redo_) step.Saved = false;
}

void TUndoHistory::SetSource(std::unique_ptr<TDIBImage> source, const std::string& name) {
  Release(sourceBytes_);
  source_.reset();
  sourceBytes_ = 0;
  if (!source || !budget_) return;
  const uint64_t bytes = StepBytes(source.get());
  budget_->MakeRoom(bytes, this);
  source_ = std::move(source);
  sourceName_ = name;
  sourceBytes_ = bytes;
  sourceAge_ = NextAge();
  bytes_ += bytes;
  budget_->used_ += bytes;
  // A source too large for the limit can be dropped again right here.
  budget_->MakeRoom(0, nullptr);
}

// The view borrows the picture, so it must not outlive the next change to this history.
TBeforeView TUndoHistory::Before() const {
  if (!undo_.empty()) return {undo_.back().Picture.get(), false, undo_.back().Kind, {}};
  if (source_) return {source_.get(), true, std::nullopt, sourceName_};
  return {};
}

bool TUndoHistory::OldestDroppable(uint64_t& age, bool growing) const {
  if (source_) {
    age = sourceAge_;
    return true;
  }
  // DropOldest repeats this test; the two must agree, or MakeRoom would loop without freeing
  // anything.
  if (Steps() + (growing ? 1 : 0) <= kMinimumSteps) return false;
  if (!undo_.empty()) {
    age = undo_.front().Age;
    return true;
  }
  age = redo_.front().Age;
  return true;
}

void TUndoHistory::DropOldest(bool growing) {
  if (source_) {
    Release(sourceBytes_);
    source_.reset();
    sourceBytes_ = 0;
    return;
  }
  if (Steps() + (growing ? 1 : 0) <= kMinimumSteps) return;
  // The farthest redo step is the one reached last.
  std::deque<TStep>& steps = undo_.empty() ? redo_ : undo_;
  Release(steps.front().Bytes);
  steps.pop_front();
}
