// One scanned page put together from the frames a scanner sends, into the
// packed DIB the picture object takes: 24 bits for colour, 8 bits with a gray
// table for gray, 1 bit for line art. A scanner is outside input: its frame
// parameters are checked before a byte is taken, every byte is counted
// against them, and memory grows only as whole lines arrive, never beyond
// the sizes a picture may have.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ClipboardDib.h"

namespace platform {

// What a frame carries: all channels of each pixel, or one channel of a
// colour page sent in three passes.
enum class TScanFrame : uint8_t { Gray, Rgb, Red, Green, Blue };

// A frame as the scanner describes it before it sends the bytes.
struct TScanParameters {
  TScanFrame Format = TScanFrame::Rgb;
  bool LastFrame = true;
  int32_t BytesPerLine = 0;
  int32_t PixelsPerLine = 0;
  int32_t Lines = 0;  // -1: known only at the end (hand scanners)
  int32_t Depth = 8;  // bits per sample: 1 (gray only), 8 or 16
};

enum class TScanStatus : uint8_t {
  Ok,
  Unsupported,  // a format or depth the program does not read
  Invalid,      // the parameters or the bytes do not agree
  TooLarge,     // the page would pass what a picture may hold
  NoMemory,
};

// Lines wider than this are not taken (a 48-bit line of 11 million pixels).
inline constexpr int32_t kMaxScanLineBytes = 64 << 20;

class TScanPicture {
 public:
  // A new frame of the page; Ok when its parameters can be read and agree
  // with the frames before.
  TScanStatus BeginFrame(const TScanParameters& frame);
  // Bytes of the current frame as they come, in pieces of any size.
  TScanStatus Add(const uint8_t* data, size_t size);
  // The scanner says the frame is over.
  TScanStatus EndFrame();
  // The last frame has ended: the page is complete.
  bool Complete() const { return complete_; }
  // How much of the page has arrived, above 0 and at most 1.
  float Fraction() const;

  // The page as a packed DIB at `dpi` (0: no resolution in the header);
  // nullptr when the block cannot be had. The page is emptied.
  TGlobalBlockPtr TakeDib(int32_t dpi);

 private:
  TScanStatus TakeLine(const uint8_t* line);
  bool Colour() const { return first_.Format != TScanFrame::Gray; }
  int32_t PageBits() const;

  TScanParameters first_;  // the page's first frame fixes width and depth
  TScanParameters frame_;  // the frame being read
  bool started_ = false;
  bool inFrame_ = false;
  bool complete_ = false;
  int passesDone_ = 0;         // frames of a three-pass page already read
  uint8_t passesSeen_ = 0;     // one bit per channel of a three-pass page
  uint64_t rowSize_ = 0;       // of the DIB
  int64_t rows_ = 0;           // rows of the page (the first frame's lines)
  int64_t frameLines_ = 0;     // lines of the current frame taken
  std::vector<uint8_t> line_;  // the line being collected
  size_t lineFill_ = 0;
  std::vector<uint8_t> pixels_;  // the page's DIB rows, top row first
};

}  // namespace platform
