/*
 * Turns a stream of scanner bytes into DIB rows. The calls run BeginFrame, Add for each piece,
 * EndFrame, once for a gray or RGB page and three times for one sent channel by channel, then
 * TakeDib. Add collects bytes in line_ until a line is whole and hands it to TakeLine, which
 * converts it into its row of pixels_. The first frame fixes the row size and, by the lines it
 * sends, the number of rows; later passes only fill their channel in those rows. TakeDib resets
 * the object for another page.
 */
#include "platform/ScanPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/DibLayout.h"

namespace platform {

namespace {

// biSizeImage is a 32-bit field. The size checks also set aside the header and a full 256-entry
// colour table, whatever the page's depth.
constexpr uint64_t kMaxDibBytes = UINT32_MAX;
constexpr uint64_t kInfoHeaderBytes = sizeof(BITMAPINFOHEADER);

// Sample i of a line: 8-bit samples as they are, 16-bit ones (in the
// machine's byte order) by their high byte.
template <int Depth>
uint8_t Sample(const uint8_t* line, size_t i) {
  if constexpr (Depth == 8) {
    return line[i];
  } else {
    // Copied instead of read through a cast pointer, which would break the aliasing rules; a
    // sample of 0xABCD gives 0xAB.
    uint16_t value;
    std::memcpy(&value, line + 2 * i, sizeof value);
    return uint8_t(value >> 8);
  }
}

// Red, green, blue in, blue, green, red out.
template <int Depth>
void RgbToBgr(const uint8_t* in, uint8_t* out, int32_t width) {
  for (size_t x = 0; x < size_t(width); ++x) {
    out[3 * x] = Sample<Depth>(in, 3 * x + 2);
    out[3 * x + 1] = Sample<Depth>(in, 3 * x + 1);
    out[3 * x + 2] = Sample<Depth>(in, 3 * x);
  }
}

template <int Depth>
void GrayTo8(const uint8_t* in, uint8_t* out, int32_t width) {
  for (size_t x = 0; x < size_t(width); ++x) out[x] = Sample<Depth>(in, x);
}

// One channel of a three-pass page into its place in the 24-bit row.
template <int Depth>
void ChannelInto(const uint8_t* in, uint8_t* out, int32_t width, size_t offset) {
  for (size_t x = 0; x < size_t(width); ++x) out[3 * x + offset] = Sample<Depth>(in, x);
}

bool ThreePass(TScanFrame format) {
  return format == TScanFrame::Red || format == TScanFrame::Green || format == TScanFrame::Blue;
}

// Where a three-pass channel goes in a blue-green-red pixel.
size_t ChannelOffset(TScanFrame format) {
  return format == TScanFrame::Red ? 2 : format == TScanFrame::Green ? 1 : 0;
}

// Blue gives 1, green 2 and red 4, so the three channels together make the 7 that EndFrame asks
// for.
uint8_t ChannelBit(TScanFrame format) { return uint8_t(1u << ChannelOffset(format)); }

// Bytes one line of the frame needs, or 0 for a format the program does not read.
uint64_t NeededLineBytes(const TScanParameters& f) {
  const uint64_t width = uint64_t(f.PixelsPerLine);
  // Line art packs eight pixels to a byte: 10 pixels need 2 bytes. BeginFrame has refused widths
  // below 1 by then, so a result of 0 can only mean an unread format.
  if (f.Depth == 1) return f.Format == TScanFrame::Gray ? (width + 7) / 8 : 0;
  if (f.Depth != 8 && f.Depth != 16) return 0;
  const uint64_t channels = f.Format == TScanFrame::Rgb ? 3 : 1;
  return width * channels * uint64_t(f.Depth / 8);
}

}  // namespace

int32_t TScanPicture::PageBits() const {
  if (Colour()) return 24;
  return first_.Depth == 1 ? 1 : 8;
}

TScanStatus TScanPicture::BeginFrame(const TScanParameters& frame) {
  if (complete_ || inFrame_) return TScanStatus::Invalid;
  if (frame.PixelsPerLine < 1 || frame.Lines == 0 || frame.Lines < -1) return TScanStatus::Invalid;
  const uint64_t needed = NeededLineBytes(frame);
  if (needed == 0) return TScanStatus::Unsupported;
  // A line may be longer than its pixels need; TakeLine ignores the padding. The max keeps a
  // negative count from turning into a huge unsigned one.
  if (uint64_t(std::max(frame.BytesPerLine, 0)) < needed) return TScanStatus::Invalid;
  if (frame.BytesPerLine > kMaxScanLineBytes) return TScanStatus::TooLarge;

  if (!started_) {
    first_ = frame;
    // DIB rows are padded to whole 4-byte units: 10 pixels of 24 bits are 240 bits, which makes 8
    // units or 32 bytes.
    rowSize_ = ((uint64_t(PageBits()) * uint64_t(frame.PixelsPerLine) + 31) / 32) * 4;
    // With an unknown height only one row can be checked here; TakeLine repeats the check for each
    // row it adds.
    const uint64_t lines = frame.Lines > 0 ? uint64_t(frame.Lines) : 1;
    if (rowSize_ * lines > kMaxDibBytes - kInfoHeaderBytes - 256 * sizeof(RGBQUAD))
      return TScanStatus::TooLarge;
  } else {
    // Only the passes of a three-pass page follow a first frame, each one
    // the size of the first.
    if (!ThreePass(first_.Format) || !ThreePass(frame.Format)) return TScanStatus::Invalid;
    // Depth and BytesPerLine may differ between passes, since each line is read by the values in
    // frame_.
    if (frame.PixelsPerLine != first_.PixelsPerLine || frame.Lines != first_.Lines)
      return TScanStatus::Invalid;
  }
  try {
    line_.resize(size_t(frame.BytesPerLine));
  } catch (const std::bad_alloc&) {
    return TScanStatus::NoMemory;
  }
  // Set only after the last step that can fail, so a refused first frame leaves started_ false and
  // the next one lays out the page afresh.
  started_ = true;
  inFrame_ = true;
  frame_ = frame;
  lineFill_ = 0;
  frameLines_ = 0;
  return TScanStatus::Ok;
}

TScanStatus TScanPicture::Add(const uint8_t* data, size_t size) {
  if (!inFrame_) return size == 0 ? TScanStatus::Ok : TScanStatus::Invalid;
  while (size > 0) {
    if (frame_.Lines > 0 && frameLines_ == frame_.Lines) return TScanStatus::Invalid;  // more than promised
    // Pieces need not match lines: with 6-byte lines, pieces of 4 and 5 bytes complete one line
    // and leave 3 bytes of the next.
    const size_t take = std::min(size, line_.size() - lineFill_);
    std::memcpy(line_.data() + lineFill_, data, take);
    lineFill_ += take;
    data += take;
    size -= take;
    if (lineFill_ == line_.size()) {
      if (const TScanStatus status = TakeLine(line_.data()); status != TScanStatus::Ok) return status;
      lineFill_ = 0;
    }
  }
  return TScanStatus::Ok;
}

TScanStatus TScanPicture::TakeLine(const uint8_t* line) {
  const bool firstPass = passesDone_ == 0;
  if (firstPass) {
    // The rows grow with the lines that came, up to the page the frame announced.
    const uint64_t needed = uint64_t(rows_ + 1) * rowSize_;
    if (rows_ + 1 > INT32_MAX || needed > kMaxDibBytes - kInfoHeaderBytes - 256 * sizeof(RGBQUAD))
      return TScanStatus::TooLarge;
    try {
      if (needed > pixels_.capacity()) {
        // Doubling keeps a page of unknown height from being copied for every line. The cap below
        // cannot fall under needed, because Add refuses lines beyond the announced count.
        uint64_t capacity = std::max<uint64_t>(needed, uint64_t(pixels_.capacity()) * 2);
        if (first_.Lines > 0) capacity = std::min<uint64_t>(capacity, uint64_t(first_.Lines) * rowSize_);
        pixels_.reserve(size_t(capacity));
      }
      // resize fills the new row with zeros, so its padding is defined and channels still to come
      // read as 0.
      pixels_.resize(size_t(needed));
    } catch (const std::bad_alloc&) {
      return TScanStatus::NoMemory;
    }
    ++rows_;
  } else if (frameLines_ >= rows_) {
    return TScanStatus::Invalid;  // a later pass longer than the first
  }
  // frameLines_ restarts at 0 with each frame, so line n of every pass lands in row n.
  uint8_t* row = pixels_.data() + size_t(frameLines_) * rowSize_;
  const int32_t width = frame_.PixelsPerLine;
  const bool deep = frame_.Depth == 16;
  switch (frame_.Format) {
    case TScanFrame::Rgb:
      deep ? RgbToBgr<16>(line, row, width) : RgbToBgr<8>(line, row, width);
      break;
    case TScanFrame::Gray:
      if (frame_.Depth == 1)
        std::memcpy(row, line, (size_t(width) + 7) / 8);
      else
        deep ? GrayTo8<16>(line, row, width) : GrayTo8<8>(line, row, width);
      break;
    case TScanFrame::Red:
    case TScanFrame::Green:
    case TScanFrame::Blue: {
      const size_t offset = ChannelOffset(frame_.Format);
      deep ? ChannelInto<16>(line, row, width, offset) : ChannelInto<8>(line, row, width, offset);
      break;
    }
  }
  ++frameLines_;
  return TScanStatus::Ok;
}

// Bytes of an unfinished line are dropped: they stay in line_ and never become a row. Later passes
// must match the first one's row count exactly, or some rows would lack a channel.
TScanStatus TScanPicture::EndFrame() {
  if (!inFrame_) return TScanStatus::Invalid;
  inFrame_ = false;
  if (passesDone_ == 0) {
    // A first frame that ends early keeps the whole lines it sent.
    if (rows_ == 0) return TScanStatus::Invalid;
  } else if (frameLines_ != rows_) {
    return TScanStatus::Invalid;
  }
  ++passesDone_;
  if (!ThreePass(frame_.Format)) {
    complete_ = true;
    return TScanStatus::Ok;
  }
  passesSeen_ |= ChannelBit(frame_.Format);
  // A last-frame mark after two passes is refused, and so is red, red, blue: three passes, but
  // only bits 4 and 1 set.
  if (frame_.LastFrame || passesDone_ == 3) {
    if (passesSeen_ != 7) return TScanStatus::Invalid;
    complete_ = true;
  }
  return TScanStatus::Ok;
}

float TScanPicture::Fraction() const {
  if (complete_) return 1.0f;
  const double passes = ThreePass(first_.Format) ? 3.0 : 1.0;
  double frame;
  if (!inFrame_)
    frame = 0.0;
  else if (frame_.Lines > 0)
    frame = double(frameLines_) / double(frame_.Lines);
  else  // a height known only at the end: creep towards the end
    frame = double(frameLines_) / double(frameLines_ + 1000);
  // Half-way through the second of three passes this gives (1 + 0.5) / 3 = 0.5.
  const double fraction = (double(passesDone_) + frame) / passes;
  return float(std::clamp(fraction, 0.001, 1.0));
}

TGlobalBlockPtr TScanPicture::TakeDib(int32_t dpi) {
  if (!complete_) return nullptr;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = first_.PixelsPerLine;
  header.biHeight = int32_t(rows_);
  header.biPlanes = 1;
  header.biBitCount = uint16_t(PageBits());
  header.biCompression = BI_RGB;
  header.biSizeImage = uint32_t(pixels_.size());
  // Dots per inch become dots per metre, an inch being 25.4 mm: 300 dpi gives 11811.
  if (dpi > 0) header.biXPelsPerMeter = header.biYPelsPerMeter = int32_t(std::lround(dpi * 10000.0 / 254.0));
  const uint64_t headerBytes = DibHeaderSize(header);
  TGlobalBlockPtr block(GlobalAlloc(GHND, size_t(headerBytes + pixels_.size())));
  // The page has not been touched yet, so after a failed allocation the call can be repeated.
  if (!block) return nullptr;
  auto* out = static_cast<uint8_t*>(GlobalLock(block.get()));
  std::memcpy(out, &header, sizeof header);
  auto* table = reinterpret_cast<RGBQUAD*>(out + sizeof header);
  if (header.biBitCount == 8) {
    // Entry i is gray level i, so the samples serve as palette indexes unchanged.
    for (int i = 0; i < 256; ++i) table[i] = RGBQUAD{uint8_t(i), uint8_t(i), uint8_t(i), 0};
  } else if (header.biBitCount == 1) {
    // Line art sends a set bit for black.
    table[0] = RGBQUAD{255, 255, 255, 0};
    table[1] = RGBQUAD{0, 0, 0, 0};
  }
  // The DIB stores the bottom row first.
  uint8_t* bits = out + headerBytes;
  // Of three rows, row 0 goes to place 2 and row 2 to place 0.
  for (int64_t y = 0; y < rows_; ++y)
    std::memcpy(bits + size_t(rows_ - 1 - y) * rowSize_, pixels_.data() + size_t(y) * rowSize_, rowSize_);
  GlobalUnlock(block.get());
  *this = TScanPicture{};
  return block;
}

}  // namespace platform
