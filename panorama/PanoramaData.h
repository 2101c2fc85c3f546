// The placements of a panorama: every open picture with its place on a
// common plane, the frame that selects the part of it that is used, whether
// it takes part, and its place in the stacking order. Plain C++, so that the
// panorama window, tintora-cli and the benchmarks share one model.
//
// Panorama coordinates are pixels of the source pictures on the plane, x to
// the right and y downwards, never below 0. Rectangles are half-open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/DIBImage.h"

// Offset of each picture from the one before it when the window opens.
constexpr int32_t kPanoramaCascade = 20;
// The largest place on the plane. It keeps every coordinate of the view,
// zoomed in 16 times, far inside 32 bits.
constexpr int32_t kMaxPanoramaPlace = int32_t(1) << 24;

// One open picture as the panorama command hands it over: read in place,
// never copied or changed, and alive while the panorama exists.
struct TPanoramaSource {
  std::string Name;  // file name without folder
  const TDIBImage* Picture = nullptr;
};

// One picture's placement.
struct TImagePanoramaData {
  std::string Name;
  const TDIBImage* Picture = nullptr;  // header and pixels of the source
  int32_t X = 0;                       // left and top on the plane
  int32_t Y = 0;
  TRect Frame;           // the part used, in picture coordinates
  bool Included = true;  // takes part in the panorama
  int32_t Index = 0;     // the picture's item in the window's list

  int32_t Width() const { return Picture ? Picture->Width() : 0; }
  int32_t Height() const { return Picture ? Picture->Height() : 0; }
  // The frame cut to the picture: what the composition reads.
  TRect UsedFrame() const;
  bool FrameHasArea() const { return !UsedFrame().IsEmpty(); }
  // The used frame and the whole picture at their place on the plane.
  TRect PlacedFrame() const;
  TRect PlacedImage() const;
};

// The smallest rectangle holding both; an empty rectangle adds nothing.
TRect UnionRect(const TRect& a, const TRect& b);

class TPanoramaData {
 public:
  // The stacking order: index 0 is the top picture and always the current one.
  std::vector<TImagePanoramaData> Images;
  // The frame of the frame-all tool, on the plane; empty outside that tool.
  TRect CommonFrame;

  // One placement per source in their order, cascaded 20 pixels apart, each
  // with its whole picture as frame and included; the first is on top.
  void SetImages(const std::vector<TPanoramaSource>& sources);

  TImagePanoramaData& Current() { return Images.front(); }
  const TImagePanoramaData& Current() const { return Images.front(); }

  // The union of the included pictures at their places; empty when none.
  TRect ImageExtent() const;
  // The union of the included placed frames that have an area.
  TRect FrameExtent() const;

  // Cuts every included frame to CommonFrame (frames only shrink; a picture
  // outside it is left without area), then empties CommonFrame.
  void ApplyCommonFrame();

  // Stacking order; `position` is an index into Images.
  void MoveToTop(size_t position);
  void MoveToBottom(size_t position);
  // Includes or excludes the picture: an excluded one goes to the bottom of
  // the stack, an included one to the top.
  void SetIncluded(size_t position, bool included);
  // Moves the picture on the plane; the place stays within 0..kMaxPanoramaPlace.
  void MoveBy(size_t position, int64_t dx, int64_t dy);

  // The included picture whose placed frame holds `point`, searched from the
  // top of the stack; -1 when there is none.
  int HitTest(TPoint point) const;
  // Where the picture of list item `index` lies in the stack; -1 when none.
  int PositionOf(int32_t index) const;
};
