// A packed DIB handed to the library for writing, checked before any codec
// looks at it: a 40-byte header, 1, 4, 8 or 24 bits (16 and 32 for BMP),
// no compression, bottom-up rows, and a block that holds all it claims.
#pragma once

#include <cstdint>

#include "platform/GlobalMemory.h"
#include "platform/WinTypes.h"

namespace imaging {

class TDibView {
 public:
  TDibView() = default;
  ~TDibView();
  TDibView(const TDibView&) = delete;
  TDibView& operator=(const TDibView&) = delete;

  // ipOk or ipBadParameters.
  int32_t Open(platform::HGLOBAL block);

  const BITMAPINFOHEADER& Header() const { return info_->bmiHeader; }
  uint32_t Width() const { return uint32_t(info_->bmiHeader.biWidth); }
  uint32_t Height() const { return uint32_t(info_->bmiHeader.biHeight); }
  uint16_t Bits() const { return info_->bmiHeader.biBitCount; }
  const RGBQUAD* Table() const { return info_->bmiColors; }
  uint32_t TableEntries() const { return tableEntries_; }
  // Entry i of the table, black beyond its end.
  RGBQUAD Entry(uint32_t i) const { return i < tableEntries_ ? info_->bmiColors[i] : RGBQUAD{0, 0, 0, 0}; }
  // The table with an entry for every index the depth can hold.
  const RGBQUAD* FullTable() const { return fullTable_; }
  // True for an 8-bit picture whose table is the 256 gray levels in order.
  bool IsGrayRamp() const;
  size_t Stride() const { return stride_; }
  size_t HeaderBytes() const { return headerBytes_; }
  size_t ImageBytes() const { return stride_ * Height(); }
  const uint8_t* Block() const { return reinterpret_cast<const uint8_t*>(info_); }
  const uint8_t* Pixels() const { return pixels_; }
  // Row y counted from the top of the picture.
  const uint8_t* Row(uint32_t y) const { return pixels_ + size_t(Height() - 1 - y) * stride_; }
  int32_t XPelsPerMetre() const { return info_->bmiHeader.biXPelsPerMeter; }
  int32_t YPelsPerMetre() const { return info_->bmiHeader.biYPelsPerMeter; }

 private:
  platform::HGLOBAL block_ = nullptr;
  const BITMAPINFO* info_ = nullptr;
  const uint8_t* pixels_ = nullptr;
  uint32_t tableEntries_ = 0;
  RGBQUAD fullTable_[256] = {};
  size_t stride_ = 0;
  size_t headerBytes_ = 0;
};

}  // namespace imaging
