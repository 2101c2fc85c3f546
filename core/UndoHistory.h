// The undo history of one document: the states its picture had before each
// change, to go back to (Undo) and forward again (Redo). A step keeps the
// picture on its other side, so Undo and Redo swap pictures and copy none.
// All histories of the program share one memory budget; when the steps no
// longer fit, the oldest go first, but every history keeps its two newest
// steps whatever they cost.
//
// Besides its steps a history can hold the source picture of a document
// that an operation made in a new window, to compare the result with it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DIBImage.h"

class TDocument;
class TUndoHistory;

// What a step undoes; the shell names it after the command.
enum class TUndoKind : uint8_t {
  CorrectImage,
  CorrectLayer,
  ReplaceLayerColor,
  FillLayer,
  TransferLayer,
  Filter,
  ConvertToGray,
  Rotate90,
  Rotate180,
  Rotate270,
  Resize,
  CutFragment,
  Resolution,
};

// The memory all histories may use together, in bytes.
class TUndoBudget {
 public:
  explicit TUndoBudget(uint64_t limit) : limit_(limit) {}
  TUndoBudget(const TUndoBudget&) = delete;
  TUndoBudget& operator=(const TUndoBudget&) = delete;

  uint64_t Limit() const { return limit_; }
  uint64_t Used() const { return used_; }
  // Drops the oldest steps until the rest fit.
  void SetLimit(uint64_t limit);

  // A quarter of the machine's memory.
  static uint64_t DefaultLimit();

 private:
  friend class TUndoHistory;
  void Attach(TUndoHistory* history) { histories_.push_back(history); }
  void Detach(TUndoHistory* history);
  // Drops the oldest droppable steps until `extra` more bytes fit; `growing`
  // is about to take a step more.
  void MakeRoom(uint64_t extra, const TUndoHistory* growing);

  uint64_t limit_;
  uint64_t used_ = 0;
  uint64_t clock_ = 0;  // the age of the next step
  std::vector<TUndoHistory*> histories_;
};

// What a document shows as "before".
struct TBeforeView {
  // The picture from before the last change; null when that change kept the
  // pixels (a new resolution): the picture as it is shows the state before.
  const TDIBImage* Picture = nullptr;
  // The source picture of a result opened in a new window, not a step.
  bool IsSource = false;
  std::optional<TUndoKind> Kind;  // the last change, for a step
  std::string SourceName;         // the source document's name, for a source
};

class TUndoHistory {
 public:
  static constexpr size_t kMinimumSteps = 2;

  TUndoHistory() = default;
  ~TUndoHistory();
  TUndoHistory(TUndoHistory&& other) noexcept;
  TUndoHistory& operator=(TUndoHistory&& other) noexcept;
  TUndoHistory(const TUndoHistory&) = delete;
  TUndoHistory& operator=(const TUndoHistory&) = delete;

  // The shared budget. Without one nothing is kept (the command line).
  void SetBudget(std::shared_ptr<TUndoBudget> budget);
  bool Keeps() const { return budget_ != nullptr; }

  bool CanUndo() const { return !locked_ && !undo_.empty(); }
  bool CanRedo() const { return !locked_ && !redo_.empty(); }
  std::optional<TUndoKind> UndoKind() const;
  std::optional<TUndoKind> RedoKind() const;
  size_t UndoCount() const { return undo_.size(); }
  size_t RedoCount() const { return redo_.size(); }
  // The bytes of the steps and the source picture.
  uint64_t Bytes() const { return bytes_; }

  // A copy of the picture for the step of a change about to be made in
  // place, after the budget made room for it; null when memory is short or
  // nothing is kept.
  std::unique_ptr<TDIBImage> CopyForStep(const TDIBImage& picture);
  // A change of the document is done: `before` is its picture from before
  // (a copy, or the picture a new one replaced), `saved` and `fileName` its
  // Saved flag and name from before; `renamed` when the change gave the
  // document a new name. The redo steps go.
  void Record(TUndoKind kind, std::unique_ptr<TDIBImage> before, bool saved, const std::string& fileName,
              bool renamed);
  // A new resolution of the document's picture; the resolution from before.
  void RecordResolution(int32_t xPelsPerMeter, int32_t yPelsPerMeter, bool saved);
  // When memory was short for a step: the history no longer leads back.
  void Clear();

  // Swap the document with the newest undo (oldest redo) step: its picture,
  // resolution, Saved flag and, for a step that renamed it, its name. False
  // when there is none or an operation runs on the document.
  bool Undo(TDocument& document);
  bool Redo(TDocument& document);

  // The document was saved: no other state equals its file now.
  void ForgetSavedState();

  // The source picture of a result in a new window (counted in the budget,
  // dropped before any step).
  void SetSource(std::unique_ptr<TDIBImage> source, const std::string& name);
  TBeforeView Before() const;

  // While an operation runs on the document, Undo and Redo refuse.
  bool Locked() const { return locked_; }
  void SetLocked(bool locked) { locked_ = locked; }

 private:
  friend class TUndoBudget;
  struct TStep {
    TUndoKind Kind = TUndoKind::CorrectImage;
    std::unique_ptr<TDIBImage> Picture;  // the picture on the other side; null for a resolution step
    int32_t XPelsPerMeter = 0;           // resolution steps: the other side's resolution
    int32_t YPelsPerMeter = 0;
    bool Saved = false;  // the other side equals the file
    std::string FileName;
    bool Renamed = false;
    uint64_t Bytes = 0;
    uint64_t Age = 0;
  };

  void Push(TStep step);
  static void Swap(TStep& step, TDocument& document);
  // Undoes or redoes the newest step of `from` and keeps it in `to`.
  void TakeStep(std::deque<TStep>& from, std::deque<TStep>& to, TDocument& document);
  size_t Steps() const { return undo_.size() + redo_.size(); }
  // The oldest thing the budget may drop here, by age; false when none.
  bool OldestDroppable(uint64_t& age, bool growing) const;
  void DropOldest(bool growing);
  void Release(uint64_t bytes);
  uint64_t NextAge();

  std::shared_ptr<TUndoBudget> budget_;
  std::deque<TStep> undo_;  // newest at the back
  std::deque<TStep> redo_;  // the next to redo at the back
  std::unique_ptr<TDIBImage> source_;
  std::string sourceName_;
  uint64_t sourceBytes_ = 0;
  uint64_t sourceAge_ = 0;
  uint64_t bytes_ = 0;
  bool locked_ = false;
};

// Undo and Redo refuse while this lives.
class THistoryLock {
 public:
  explicit THistoryLock(TUndoHistory& history) : history_(history), was_(history.Locked()) {
    history_.SetLocked(true);
  }
  ~THistoryLock() { history_.SetLocked(was_); }
  THistoryLock(const THistoryLock&) = delete;
  THistoryLock& operator=(const THistoryLock&) = delete;

 private:
  TUndoHistory& history_;
  bool was_;
};
