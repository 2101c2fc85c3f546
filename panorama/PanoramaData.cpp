/*
 * Keeps the stacking order as the order of the Images vector: restacking rotates it, so positions
 * shift while each picture's Index stays, and PositionOf leads from the one to the other. Frames
 * are stored in picture coordinates and put on the plane by adding X and Y, which is where the
 * frame extent and the hit test use them.
 */
#include "panorama/PanoramaData.h"

#include <algorithm>

#include "core/PictureRect.h"

namespace {

TRect Moved(const TRect& r, int32_t dx, int32_t dy) {
  return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

bool Contains(const TRect& r, TPoint p) {
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

int32_t Place(int64_t value) { return int32_t(std::clamp<int64_t>(value, 0, kMaxPanoramaPlace)); }

}  // namespace

TRect TImagePanoramaData::UsedFrame() const {
  // A reversed frame has no area (PictureRect would put it in order).
  if (Frame.IsEmpty()) return {};
  const TRect f = PictureRect(Frame, Width(), Height());
  return f.IsEmpty() ? TRect{} : f;
}

TRect TImagePanoramaData::PlacedFrame() const { return Moved(UsedFrame(), X, Y); }

TRect TImagePanoramaData::PlacedImage() const { return {X, Y, X + Width(), Y + Height()}; }

TRect UnionRect(const TRect& a, const TRect& b) {
  if (a.IsEmpty()) return b.IsEmpty() ? TRect{} : b;
  // An empty rectangle must not reach the minimum below: {0,0,0,0} with {50,60,90,100} would give
  // {0,0,90,100}.
  if (b.IsEmpty()) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

void TPanoramaData::SetImages(const std::vector<TPanoramaSource>& sources) {
  Images.clear();
  CommonFrame = {};
  Images.reserve(sources.size());
  for (size_t i = 0; i < sources.size(); ++i) {
    TImagePanoramaData image;
    image.Name = sources[i].Name;
    image.Picture = sources[i].Picture;
    // The third source, i = 2, lands at (40, 40).
    image.X = image.Y = Place(int64_t(kPanoramaCascade) * int64_t(i));
    image.Frame = {0, 0, image.Width(), image.Height()};
    image.Included = true;
    image.Index = int32_t(i);
    Images.push_back(std::move(image));
  }
}

TRect TPanoramaData::ImageExtent() const {
  TRect extent;
  for (const TImagePanoramaData& image : Images)
    if (image.Included) extent = UnionRect(extent, image.PlacedImage());
  return extent;
}

TRect TPanoramaData::FrameExtent() const {
  TRect extent;
  for (const TImagePanoramaData& image : Images)
    if (image.Included && image.FrameHasArea()) extent = UnionRect(extent, image.PlacedFrame());
  return extent;
}

void TPanoramaData::ApplyCommonFrame() {
  const TRect c = CommonFrame;
  for (TImagePanoramaData& image : Images) {
    if (!image.Included) continue;
    TRect& f = image.Frame;
    // Subtracting the place turns plane edges into picture coordinates: at X = 20 a frame 0..100
    // cut to 50..90 becomes 30..70. At X = 200 the same cut leaves Right = -110, a reversed frame
    // that UsedFrame reports as empty.
    if (image.X + f.Left < c.Left) f.Left = c.Left - image.X;
    if (image.Y + f.Top < c.Top) f.Top = c.Top - image.Y;
    if (image.X + f.Right > c.Right) f.Right = c.Right - image.X;
    if (image.Y + f.Bottom > c.Bottom) f.Bottom = c.Bottom - image.Y;
  }
  CommonFrame = {};
}

void TPanoramaData::MoveToTop(size_t position) {
  if (position >= Images.size()) return;
  // The others keep their order: A B C D with position 2 becomes C A B D.
  std::rotate(Images.begin(), Images.begin() + long(position), Images.begin() + long(position) + 1);
}

void TPanoramaData::MoveToBottom(size_t position) {
  if (position >= Images.size()) return;
  std::rotate(Images.begin() + long(position), Images.begin() + long(position) + 1, Images.end());
}

void TPanoramaData::SetIncluded(size_t position, bool included) {
  if (position >= Images.size()) return;
  Images[position].Included = included;
  // After the rotation `position` may name another picture.
  if (included)
    MoveToTop(position);
  else
    MoveToBottom(position);
}

void TPanoramaData::MoveBy(size_t position, int64_t dx, int64_t dy) {
  if (position >= Images.size()) return;
  TImagePanoramaData& image = Images[position];
  // The sum is 64 bits wide until it is clamped; X = 5 moved by -8 ends at 0.
  image.X = Place(image.X + dx);
  image.Y = Place(image.Y + dy);
}

int TPanoramaData::HitTest(TPoint point) const {
  // Parts cut off by a picture's frame do not catch the point; it falls through to the picture
  // below.
  for (size_t i = 0; i < Images.size(); ++i)
    if (Images[i].Included && Contains(Images[i].PlacedFrame(), point)) return int(i);
  return -1;
}

int TPanoramaData::PositionOf(int32_t index) const {
  for (size_t i = 0; i < Images.size(); ++i)
    if (Images[i].Index == index) return int(i);
  return -1;
}
