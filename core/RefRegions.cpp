/*
 * Looks up, replaces, activates and groups marks by scanning the list from index 0. A mark added
 * by AddReplacing goes in front, so scans meet it before the older ones.
 */
#include "core/RefRegions.h"

TRefRegion* TRefRegionList::FindKind(TRegionKind Kind) const {
  for (int i = 0; i < Count(); ++i)
    if ((*this)[i]->Kind == Kind) return (*this)[i];
  return nullptr;
}

bool TRefRegionList::AddReplacing(std::unique_ptr<TRefRegion> Mark, TRect& OldRect) {
  bool replaced = false;
  if (TRefRegion* old = FindKind(Mark->Kind)) {
    OldRect = old->Rect;
    // OldRect is taken first because Remove ends the old mark; without an old mark OldRect keeps
    // its value.
    Remove(old);
    replaced = true;
  }
  Insert(0, std::move(Mark));
  return replaced;
}

TRefRegion* TRefRegionList::ClearActive() {
  TRefRegion* last = nullptr;
  for (int i = 0; i < Count(); ++i) {
    TRefRegion* mark = (*this)[i];
    if (mark->Active) last = mark;
    mark->Active = false;
  }
  return last;
}

TRefRegion* TRefRegionList::SetActive(TRefRegion* Mark) {
  TRefRegion* previous = ClearActive();
  if (Mark) Mark->Active = true;
  return previous == Mark ? nullptr : previous;
}

TRefRegion* TRefRegionList::GetActive() const {
  for (int i = 0; i < Count(); ++i)
    if ((*this)[i]->Active) return (*this)[i];
  return nullptr;
}

int TRefRegionList::Renumber(TRegionKind Kind) {
  if (!FindKind(Kind)) return 0;
  // -1 means not grouped yet; numbers from an earlier run would make the loop below skip their
  // marks.
  for (int i = 0; i < Count(); ++i)
    if ((*this)[i]->Kind == Kind) (*this)[i]->Group = -1;
  int groups = 0;
  for (int i = 0; i < Count(); ++i) {
    TRefRegion* first = (*this)[i];
    if (first->Kind != Kind || first->Group != -1) continue;
    const COLORREF colour = first->TargetColor;
    // Marks before i already have a group. Colours A, B, A get groups 0, 1, 0.
    for (int j = i; j < Count(); ++j) {
      TRefRegion* mark = (*this)[j];
      if (mark->Kind == Kind && mark->TargetColor == colour) mark->Group = groups;
    }
    ++groups;
  }
  return groups;
}
