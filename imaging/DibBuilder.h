// The packed DIB that a reader fills: 40-byte header, a full colour table
// for 1, 4 and 8 bits (2^bits entries, so that no index can point past it),
// bottom-up rows padded to 4 bytes, all in one zeroed moveable block. The
// block is freed unless the reader hands it over with Release.
#pragma once

#include <cstdint>

#include "platform/GlobalMemory.h"
#include "platform/WinTypes.h"

namespace imaging {

class TDibBuilder {
 public:
  TDibBuilder() = default;
  ~TDibBuilder();
  TDibBuilder(const TDibBuilder&) = delete;
  TDibBuilder& operator=(const TDibBuilder&) = delete;

  // bits is 1, 4, 8 or 24. ipOk, or ipNoMemory for a picture beyond the
  // limits or a block that cannot be had.
  int32_t Create(uint32_t width, uint32_t height, uint16_t bits);
  bool Created() const { return info_ != nullptr; }

  BITMAPINFOHEADER& Header() { return info_->bmiHeader; }
  uint32_t Width() const { return width_; }
  uint32_t Height() const { return height_; }
  uint16_t Bits() const { return bits_; }
  // 2^bits entries for palette pictures, none for 24 bits.
  RGBQUAD* Table() { return info_->bmiColors; }
  uint32_t TableSize() const { return bits_ <= 8 ? 1u << bits_ : 0; }
  void SetTableEntry(uint32_t index, uint8_t red, uint8_t green, uint8_t blue);
  // Entry i of a gray table: i scaled to 0..255 over `levels` levels.
  void SetGrayTable(uint32_t levels, bool inverted = false);

  size_t Stride() const { return stride_; }
  // Row y counted from the top of the picture.
  uint8_t* Row(uint32_t y) { return bits_ptr_ + size_t(height_ - 1 - y) * stride_; }
  void SetResolution(int32_t xPelsPerMetre, int32_t yPelsPerMetre);

  // Hands the block over, unlocked; the builder is empty afterwards.
  platform::HGLOBAL Release();

 private:
  platform::HGLOBAL block_ = nullptr;
  BITMAPINFO* info_ = nullptr;
  uint8_t* bits_ptr_ = nullptr;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  uint16_t bits_ = 0;
  size_t stride_ = 0;
};

}  // namespace imaging
