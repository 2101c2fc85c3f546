// Whether a colour lies in at least one box of a layer. The answer depends on
// the set of boxes only, not on their order or on duplicates, so it can be
// looked up instead of scanning the boxes for every pixel: for many boxes
// the engine marks, once per run, every 24-bit colour that lies in some box
// (a 2 MB bit set) and then asks one bit per pixel. A coarse set of 4 x 4 x 4
// colour cubes (32 KB, one bit per cube that holds any colour of the set)
// answers most pixels without leaving the first-level cache.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/CorrectionParams.h"

class TBoxMembership {
 public:
  enum class TMethod {
    Automatic,  // by the number of boxes and pixels
    Scan,       // try the boxes one after another
    ColourSet,  // look up the colour in the bit set of all colours inside
  };

  // `pixels`: about how many pixels will be asked, to choose the method.
  explicit TBoxMembership(const TBoxList& boxes, int64_t pixels = 0, TMethod method = TMethod::Automatic);

  bool Contains(uint8_t blue, uint8_t green, uint8_t red) const {
    return method_ == TMethod::ColourSet ? InSet(blue, green, red) : InSomeBox(blue, green, red);
  }
  // Clears the mask bits of the pixels left..right-1 of a row that lie in no
  // box; `pixels` is the row's first pixel, `next` that of the row that comes
  // next (fetched ahead, since rows go down in memory), or nullptr.
  void FilterRow(const uint8_t* pixels, uint8_t* maskRow, int32_t left, int32_t right,
                 const uint8_t* next = nullptr) const;

 private:
  bool InSet(uint8_t blue, uint8_t green, uint8_t red) const {
    const uint32_t cube = uint32_t(green >> 2) << 12 | uint32_t(red >> 2) << 6 | uint32_t(blue >> 2);
    if (!((coarse_[cube >> 6] >> (cube & 63)) & 1)) return false;
    const uint32_t i = uint32_t(green) << 16 | uint32_t(red) << 8 | blue;
    return (set_[i >> 6] >> (i & 63)) & 1;
  }
  bool InSomeBox(uint8_t blue, uint8_t green, uint8_t red) const;
  void BuildSet();
  void MarkBox(const TColourBox& box, int green);

  TMethod method_;
  TBoxList boxes_;                // without duplicates and empty boxes
  std::vector<uint64_t> set_;     // bit green << 16 | red << 8 | blue
  std::vector<uint64_t> coarse_;  // bit (green / 4) << 12 | (red / 4) << 6 | blue / 4
};
