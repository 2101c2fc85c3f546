// Every orientation is at most one quarter or half turn followed by turning
// the rows upside down: a mirror image left to right is the half turn
// upside down, the two diagonal mirrors are the quarter turns upside down.
#include "core/Orientation.h"

#include <cstring>
#include <vector>

#include "core/PixelRoutines.h"

namespace {

struct TUpright {
  int Turn;         // the mode of Rotate, or -1 for none
  bool UpsideDown;  // then the rows in reverse order
};

constexpr TUpright kUpright[9] = {
    {-1, false}, {-1, false}, {1, true}, {1, false}, {-1, true}, {2, true}, {0, false}, {0, true}, {2, false},
};

void ReverseRowOrder(TDIBImage& picture) {
  const size_t rowSize = picture.RowSize();
  std::vector<uint8_t> row(rowSize);
  for (int32_t top = 0, bottom = picture.Height() - 1; top < bottom; ++top, --bottom) {
    std::memcpy(row.data(), picture.StoredRow(top), rowSize);
    std::memcpy(picture.StoredRow(top), picture.StoredRow(bottom), rowSize);
    std::memcpy(picture.StoredRow(bottom), row.data(), rowSize);
  }
}

}  // namespace

int ApplyOrientation(std::unique_ptr<TDIBImage>& picture, int orientation) {
  if (!picture || picture->IsEmpty() || orientation < 2 || orientation > 8) return prOk;
  const TUpright upright = kUpright[orientation];
  if (upright.Turn >= 0) {
    std::unique_ptr<TDIBImage> turned;
    if (const int result = Rotate(*picture, turned, upright.Turn, nullptr); result != prOk) return result;
    picture = std::move(turned);
  }
  if (upright.UpsideDown) ReverseRowOrder(*picture);
  return prOk;
}
