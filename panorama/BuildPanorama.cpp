#include "panorama/BuildPanorama.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/RowPool.h"
#include "panorama/PixelConversion.h"
#include "platform/DibLayout.h"
#include "platform/GlobalMemory.h"

namespace {

// A new picture of the given size in the format of `top`, all black, in
// one block with its header, as every document picture is (so that it can
// be saved and copied). This is the one place where the result is made.
std::unique_ptr<TDIBImage> CreateResult(const TDIBImage& top, int32_t width, int32_t height) {
  BITMAPINFOHEADER h = top.Header();
  h.biWidth = width;
  h.biHeight = height;
  h.biSizeImage = uint32_t(DibImageSize(h));
  const size_t headerSize = size_t(DibHeaderSize(h));
  platform::HGLOBAL block = platform::GlobalAlloc(platform::GHND, headerSize + size_t(DibImageSize(h)));
  if (!block) return nullptr;
  auto* info = static_cast<BITMAPINFO*>(platform::GlobalLock(block));
  std::memcpy(info, top.Info, headerSize);
  std::memcpy(&info->bmiHeader, &h, sizeof h);
  platform::GlobalUnlock(block);
  auto result = std::make_unique<TDIBImage>();
  result->AttachGlobal(block);
  // The block starts all zero; in a colour table, index 0 need not be black.
  if (result->BitCount() <= 8) {
    const uint32_t black = TPixelConverter::NearestEntry(*result->Info, RGBTRIPLE{0, 0, 0});
    if (black != 0) {
      uint8_t fill = uint8_t(black);
      if (result->BitCount() == 4) fill = uint8_t(black << 4 | black);
      if (result->BitCount() == 1) fill = 0xFF;
      std::memset(result->Bits, fill, result->ImageSize());
    }
  }
  return result;
}

// The rows [first, end) of the result that the image's frame covers.
void CopyFrameRows(const TImagePanoramaData& image, const TRect& extent, TDIBImage& result, int32_t first,
                   int32_t end) {
  const TRect frame = image.UsedFrame();
  const int32_t toX = image.X + frame.Left - extent.Left;
  const int32_t toY = image.Y + frame.Top - extent.Top;
  const int32_t from = std::max(first, toY);
  const int32_t to = std::min(end, toY + frame.Height());
  if (from >= to) return;
  TPixelConverter converter(*image.Picture->Info, *result.Info);
  for (int32_t y = from; y < to; ++y)
    converter.CopyRun(image.Picture->PictureRow(frame.Top + y - toY), frame.Left, result.PictureRow(y), toX,
                      frame.Width());
}

}  // namespace

bool PanoramaSizeAllowed(const BITMAPINFOHEADER& top, int64_t width, int64_t height) {
  if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) return false;
  if (uint64_t(width) * uint64_t(height) > kMaxPanoramaPixels) return false;
  BITMAPINFOHEADER h = top;
  h.biWidth = int32_t(width);
  h.biHeight = int32_t(height);
  return DibHeaderSize(h) + DibImageSize(h) <= UINT32_MAX;
}

int BuildPanorama(const TPanoramaData& panorama, std::unique_ptr<TDIBImage>& Result) {
  Result.reset();
  const TRect extent = panorama.FrameExtent();
  if (extent.IsEmpty()) return pbEmpty;
  const TDIBImage* top = panorama.Images.front().Picture;
  if (!top || top->IsEmpty()) return pbNoMemory;
  if (!PanoramaSizeAllowed(top->Header(), extent.Width(), extent.Height())) return pbNoMemory;
  std::unique_ptr<TDIBImage> result = CreateResult(*top, extent.Width(), extent.Height());
  if (!result) return pbNoMemory;
  // Bands of result rows on the engine's threads; within a band the
  // pictures go from the bottom of the stack to the top.
  ParallelRows(result->Height(), result->RowSize(),
               [&](int32_t first, int32_t end) {
                 for (size_t i = panorama.Images.size(); i-- > 0;) {
                   const TImagePanoramaData& image = panorama.Images[i];
                   if (image.Included && image.FrameHasArea())
                     CopyFrameRows(image, extent, *result, first, end);
                 }
               },
               {});
  Result = std::move(result);
  return pbOk;
}
