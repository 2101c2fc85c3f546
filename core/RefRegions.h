// The marks of a document: reference regions (black, white, gray, colour) and
// areas (internal, external), in picture pixels, with the rules by which a
// list keeps one mark of each single kind and one active mark.
#pragma once

#include <cstdint>
#include <memory>

#include "core/MyLists.h"
#include "platform/WinTypes.h"

enum TRegionKind : uint8_t {
  rkBlack = 0,
  rkWhite = 1,
  rkGray = 2,
  rkColor = 3,
  rkInternal = 4,
  rkExternal = 5,
};

struct TRefRegion {
  TRect Rect;                 // normalised, right and bottom exclusive
  TRegionKind Kind = rkBlack;
  COLORREF TargetColor = 0;   // colour regions: the collection colour when drawn
  int32_t Group = -1;         // reference group of a colour region (Renumber)
  bool Active = false;
};

// Kept in memory only: marks are never stored in files.
class TRefRegionList : public TMyList<TRefRegion> {
 public:
  // The first mark of that kind in list order, or nullptr.
  TRefRegion* FindKind(TRegionKind Kind) const;
  // Deletes an earlier mark of the same kind (its rectangle goes to OldRect,
  // and the result is true), then inserts the new mark at index 0.
  bool AddReplacing(std::unique_ptr<TRefRegion> Mark, TRect& OldRect);
  // Clears every Active flag; returns the last mark that had it set.
  TRefRegion* ClearActive();
  // Makes Mark the active one; returns the previously active mark, or nullptr
  // when there was none or it is the same mark.
  TRefRegion* SetActive(TRefRegion* Mark);
  TRefRegion* GetActive() const;
  // Groups the marks of a kind by TargetColor in order of first appearance;
  // returns the number of groups.
  int Renumber(TRegionKind Kind);
};
