// The areas of the four sheets that have already been printed on, so that a
// sheet can be fed again and new pictures placed into its free space. Stored
// as the list's stream: int32 count, then per area Left, Top, Right, Bottom
// (printer pixels from the corner of the sheet) and Page (0..3), nothing else.
#pragma once

#include <cstdint>
#include <memory>

#include "core/MyLists.h"

struct TFilledArea {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int32_t Page = 0;
  friend bool operator==(const TFilledArea&, const TFilledArea&) = default;
};

class TPageFilling : public TMyList<TFilledArea> {
 public:
  static constexpr int32_t kPages = 4;

  void AddArea(const TFilledArea& area) { Add(std::make_unique<TFilledArea>(area)); }
  // Removes every area of `page`.
  void DeletePage(int32_t page);

  // A stream with anything after the last area, an area outside the four
  // sheets or one turned inside out counts as damaged: the list is empty.
  bool LoadFromStream(TStream& stream) override;

 protected:
  std::unique_ptr<TFilledArea> ReadItem(TStream& stream) override;
  bool WriteItem(TStream& stream, const TFilledArea& area) override;
  uint64_t MinItemBytes() const override { return 20; }
};
