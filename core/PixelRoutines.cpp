#include "core/PixelRoutines.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/GrayKernel.h"
#include "core/MathProcs.h"
#include "core/PackedPixels.h"
#include "core/PictureRect.h"
#include "core/ReadAhead.h"
#include "core/RowGather.h"
#include "core/TurnKernels.h"

namespace {

// Bytes per pixel for depths of whole bytes; 0 for 1, 2 and 4 bits, whose
// pixels are moved one by one.
int PixelBytes(uint32_t bitCount) {
  return bitCount % 8 == 0 && bitCount >= 8 && bitCount <= 32 ? int(bitCount / 8) : 0;
}
bool PackedDepth(uint32_t bitCount) { return bitCount == 1 || bitCount == 2 || bitCount == 4; }

// New storage is not cleared; the pad bytes at the end of each row would
// otherwise carry old heap contents into files and onto the clipboard.
void ClearPadding(TDIBImage& picture) {
  const size_t used = (size_t(picture.BitCount()) * size_t(picture.Width()) + 7) / 8;
  const size_t rowSize = picture.RowSize();
  if (used == rowSize) return;
  for (int32_t y = 0; y < picture.Height(); ++y) std::memset(picture.StoredRow(y) + used, 0, rowSize - used);
}

// Target := a new picture with the source's header and colour table and the
// given size. The source's header is copied, never changed. Pixels of 1, 2
// or 4 bits, which are set one by one into their bytes, and those of depths
// no routine knows start as 0; otherwise only the row padding is cleared.
int MakeTarget(const TDIBImage& source, int32_t width, int32_t height, bool swapResolution,
               std::unique_ptr<TDIBImage>& target) {
  target.reset();
  if (source.IsEmpty()) return prNoMemory;
  const auto* info = reinterpret_cast<const uint8_t*>(source.Info);
  std::vector<uint8_t> header(info, info + source.HeaderSize());
  BITMAPINFOHEADER h;
  std::memcpy(&h, header.data(), sizeof h);
  h.biWidth = width;
  h.biHeight = height;
  if (swapResolution) std::swap(h.biXPelsPerMeter, h.biYPelsPerMeter);
  // A stated image size would be that of the old shape.
  if (h.biSizeImage != 0) h.biSizeImage = uint32_t(std::min<uint64_t>(DibImageSize(h), UINT32_MAX));
  std::memcpy(header.data(), &h, sizeof h);
  auto picture = std::make_unique<TDIBImage>();
  if (!picture->CreateFromHeader(h)) return prNoMemory;
  std::memcpy(picture->Info, header.data(), header.size());
  if (PixelBytes(h.biBitCount) == 0)
    std::memset(picture->Bits, 0, picture->ImageSize());
  else
    ClearPadding(*picture);
  target = std::move(picture);
  return prOk;
}

int Cancel(std::unique_ptr<TDIBImage>& target) {
  target.reset();
  return prCancelled;
}

TRowBlock Rows(const TDIBImage& picture) { return {const_cast<uint8_t*>(picture.Bits), picture.RowSize()}; }

// Moves pixels of 1, 2 or 4 bits one by one: map(x, y) gives the stored
// target position of stored source pixel (x, y). Progress after each stored
// source row.
template <class Map>
bool MovePackedPixels(const TDIBImage& source, TDIBImage& target, const TProgressFunc& progress, Map map) {
  const int bits = int(source.BitCount());
  const int32_t width = source.Width();
  const int32_t height = source.Height();
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = source.StoredRow(y);
    for (int32_t x = 0; x < width; ++x) {
      const TPoint to = map(x, y);
      SetPackedPixel(target.StoredRow(to.Y), to.X, bits, GetPackedPixel(row, x, bits));
    }
    if (!ReportProgress(progress, float(y + 1) / float(height))) return false;
  }
  return true;
}

// dst := gray where the mask bit is set, src where it is clear, per mask
// byte: all set takes eight gray pixels, all clear keeps eight source
// pixels. Bits at maskWidth and beyond count as clear. dst may be src.
void MergeMasked(const uint8_t* src, const uint8_t* gray, uint8_t* dst, int32_t width, const uint8_t* bitsRow,
                 int32_t maskWidth) {
  for (int32_t x0 = 0; x0 < width; x0 += 8) {
    const int32_t n = std::min(8, width - x0);
    const uint8_t bits = x0 < maskWidth ? bitsRow[x0 >> 3] : 0;
    const size_t at = 3 * size_t(x0);
    if (bits == 0xFF && n == 8) {
      std::memcpy(dst + at, gray + at, 24);
    } else if (bits == 0) {
      if (dst != src) std::memcpy(dst + at, src + at, 3 * size_t(n));
    } else {
      for (int32_t i = 0; i < n; ++i) {
        const size_t p = at + 3 * size_t(i);
        if (x0 + i < maskWidth && (bits & (0x80u >> i)))
          std::memcpy(dst + p, gray + p, 3);
        else if (dst != src)
          std::memcpy(dst + p, src + p, 3);
      }
    }
  }
}

}  // namespace

int Rotate(const TDIBImage& Source, std::unique_ptr<TDIBImage>& Target, int Mode,
           const TProgressFunc& Progress) {
  if (Mode < 0 || Mode > 2) {
    Target.reset();
    return prNoMemory;
  }
  const bool quarter = Mode != 1;
  const int32_t W = Source.Width();
  const int32_t H = Source.Height();
  if (int code = MakeTarget(Source, quarter ? H : W, quarter ? W : H, quarter, Target); code != prOk)
    return code;
  TDIBImage& target = *Target;
  const int bytes = PixelBytes(Source.BitCount());

  if (PackedDepth(Source.BitCount())) {
    const bool done = MovePackedPixels(Source, target, Progress, [&](int32_t x, int32_t y) {
      if (Mode == 0) return TPoint{y, W - 1 - x};
      if (Mode == 2) return TPoint{H - 1 - y, x};
      return TPoint{W - 1 - x, H - 1 - y};
    });
    return done ? prOk : Cancel(Target);
  }
  if (bytes == 0) return prOk;  // no pixel layout this program knows: a blank picture

  if (!quarter) {
    for (int32_t y = 0; y < H; ++y) {
      ReverseRow(Source.StoredRow(y), target.StoredRow(H - 1 - y), W, bytes);
      if (!ReportProgress(Progress, float(y + 1) / float(H))) return Cancel(Target);
    }
    return prOk;
  }
  // Quarter turns go strip by strip of source columns. The rows count as
  // done in proportion to the columns turned, so that every stored row is
  // still reported once, in order.
  int32_t reported = 0;
  for (int32_t x0 = 0; x0 < W; x0 += kTurnStrip) {
    const int32_t x1 = std::min(W, x0 + kTurnStrip);
    TurnColumns(Rows(Source), W, H, x0, x1, Rows(target), Mode == 0, bytes);
    for (const int32_t rows = int32_t(int64_t(H) * x1 / W); reported < rows; ++reported)
      if (!ReportProgress(Progress, float(reported + 1) / float(H))) return Cancel(Target);
  }
  return prOk;
}

int Resize(const TDIBImage& Source, int32_t NewWidth, int32_t NewHeight, std::unique_ptr<TDIBImage>& Target,
           const TProgressFunc& Progress) {
  if (int code = MakeTarget(Source, NewWidth, NewHeight, false, Target); code != prOk) return code;
  TDIBImage& target = *Target;
  const int32_t W = Source.Width();
  const int32_t H = Source.Height();
  const float kx = float((long double)NewWidth / W);
  const float ky = float((long double)NewHeight / H);
  auto sourceIndex = [](int32_t d, float k, int32_t limit) {
    const int64_t s = Rnd((long double)d / k);
    return int32_t(std::clamp<int64_t>(s, 0, limit - 1));
  };

  if (PackedDepth(Source.BitCount())) {
    const int bits = int(Source.BitCount());
    for (int32_t yd = 0; yd < NewHeight; ++yd) {
      const uint8_t* row = Source.StoredRow(sourceIndex(yd, ky, H));
      for (int32_t xd = 0; xd < NewWidth; ++xd)
        SetPackedPixel(target.StoredRow(yd), xd, bits, GetPackedPixel(row, sourceIndex(xd, kx, W), bits));
      if (!ReportProgress(Progress, float(yd + 1) / float(NewHeight))) return Cancel(Target);
    }
    return prOk;
  }
  const int bytes = PixelBytes(Source.BitCount());
  if (bytes == 0) return prOk;

  std::vector<uint32_t> offsets(static_cast<size_t>(NewWidth));
  for (int32_t xd = 0; xd < NewWidth; ++xd)
    offsets[size_t(xd)] = uint32_t(bytes) * uint32_t(sourceIndex(xd, kx, W));
  const size_t rowBytes = size_t(bytes) * size_t(NewWidth);
  // Only the top stored row may have no byte after its last pixel.
  const bool lastRowPadded = Source.RowSize() > size_t(bytes) * size_t(W);
  const TGatherPlan plan(bytes == 3 ? offsets : std::vector<uint32_t>{}, 3 * size_t(W));
  int32_t previous = -1;
  for (int32_t yd = 0; yd < NewHeight; ++yd) {
    const int32_t ys = sourceIndex(yd, ky, H);
    // Enlarging repeats source rows: the row just made is the same again.
    // An unchanged width takes every pixel of the row in order.
    if (ys == previous)
      std::memcpy(target.StoredRow(yd), target.StoredRow(yd - 1), rowBytes);
    else if (NewWidth == W)
      std::memcpy(target.StoredRow(yd), Source.StoredRow(ys), rowBytes);
    else if (plan.Usable())
      plan.Row(Source.StoredRow(ys), target.StoredRow(yd));
    else
      GatherRow(Source.StoredRow(ys), target.StoredRow(yd), offsets.data(), NewWidth, bytes,
                ys < H - 1 || lastRowPadded);
    previous = ys;
    if (!ReportProgress(Progress, float(yd + 1) / float(NewHeight))) return Cancel(Target);
  }
  return prOk;
}

int CopyFragment(const TDIBImage& Source, TRect Rect, std::unique_ptr<TDIBImage>& Target,
                 const TProgressFunc& Progress) {
  const TRect r = PictureRect(Source, Rect);
  if (int code = MakeTarget(Source, r.Width(), r.Height(), false, Target); code != prOk) return code;
  TDIBImage& target = *Target;
  const int32_t rows = r.Height();
  const uint32_t bitCount = Source.BitCount();
  const int bits = int(bitCount);
  for (int32_t y = r.Top; y < r.Bottom; ++y) {
    const uint8_t* from = Source.PictureRow(y);
    uint8_t* to = target.PictureRow(y - r.Top);
    if (PackedDepth(bitCount)) {
      for (int32_t x = r.Left; x < r.Right; ++x)
        SetPackedPixel(to, x - r.Left, bits, GetPackedPixel(from, x, bits));
    } else if (const int bytes = PixelBytes(bitCount); bytes != 0) {
      std::memcpy(to, from + size_t(bytes) * size_t(r.Left), size_t(bytes) * size_t(r.Width()));
    }
    if (!ReportProgress(Progress, float(y - r.Top + 1) / float(rows))) return Cancel(Target);
  }
  return prOk;
}

bool ConvertToGray(const TDIBImage& Source, TDIBImage& Target, const TMatrix& Mask,
                   const TProgressFunc& Progress) {
  if (Source.IsEmpty() || Target.IsEmpty() || Source.BitCount() != 24 || Target.BitCount() != 24 ||
      Source.Width() != Target.Width() || Source.Height() != Target.Height())
    return false;
  const int32_t width = Source.Width();
  const int32_t height = Source.Height();
  const bool masked = Mask.HasStorage();
  std::vector<uint8_t> gray(masked ? 3 * size_t(width) : 0);
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* src = Source.PictureRow(y);
    uint8_t* dst = Target.PictureRow(y);
    const uint8_t* next = y + 1 < height ? Source.PictureRow(y + 1) : nullptr;
    // Gray goes straight to the target, or with a mask into a row of its own.
    uint8_t* grayRow = masked ? gray.data() : dst;
    for (int32_t x = 0; x < width; x += kReadAheadPixels) {
      const int32_t n = std::min(kReadAheadPixels, width - x);
      if (next) ReadAhead(next + 3 * size_t(x), 3 * size_t(n));
      GrayRow(src + 3 * size_t(x), grayRow + 3 * size_t(x), n);
    }
    if (masked) {
      const uint8_t* bitsRow = y < Mask.Height ? Mask.Row(y) : nullptr;
      MergeMasked(src, gray.data(), dst, width, bitsRow, bitsRow ? std::min(width, Mask.Width) : 0);
    }
    if (!ReportProgress(Progress, float(y + 1) / float(height))) return false;
  }
  return true;
}
