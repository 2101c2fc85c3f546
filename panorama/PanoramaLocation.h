// Where a mouse command of an example lies in the panorama window, and back.
// The example recorder turns a screen point into a location: a code that
// names the part of the window, the zoom at recording time and a point
// relative to that part; the player turns the location into a screen point
// against the window as it is now (another screen size, another zoom,
// another scroll position). The interface is this class alone, so that a
// test drives it without the example system.
//
// | code | where the point lies                         | relative point                          | flags |
// |------|----------------------------------------------|-----------------------------------------|---------------|
// | 1    | anywhere else                                | from the window's top-left corner       | both true
// | | 3    | below the top of the bottom panel, or on the | from the window's bottom-left corner    | both
// true     | |      | vertical track bar's up-down arrows          | |               | | 7    | on the
// horizontal track bar's thumb          | X: panorama x; Y: from the window's top | ScaleX false  | | 2    |
// on the horizontal track bar's arrows         | from the window's top-right corner      | both true     | |
// 8    | on the vertical track bar's thumb            | X: from the window's left; Y: panorama y| ScaleY
// false  | | 4    | in the view                                  | panorama coordinates                    |
// both false    | | 5    | in the list of pictures                      | the list's client coordinates |
// both true     | | 6    | on the button panel                          | the button panel's client
// coordinates   | both true     |
//
// GetLocation tests in the order 3 (bottom panel), 7, 2, 8, 3 (arrows), 4,
// 5, 6, each match overriding the one before. The window's corners are
// those of its client area. ScaleX and ScaleY say whether the player scales
// that coordinate when the screen differs from the recording's.
//
// The code and Z are the first 8 bytes of the mouse command's target data
// (byte 0 the code, bytes 4 to 7 Z); X, Y and the flags go into the
// command's fields of the same names.
#pragma once

#include <QPoint>
#include <cstdint>

class TPanoramaForm;

enum TPanoramaLocationCode : uint8_t {
  plWindow = 1,
  plHorzArrows = 2,
  plBottom = 3,
  plView = 4,
  plList = 5,
  plButtons = 6,
  plHorzThumb = 7,
  plVertThumb = 8,
};

struct TPanoramaTarget {
  uint8_t Code = plWindow;
  int32_t Z = 1;  // the window's zoom when the point was taken
  int32_t X = 0;
  int32_t Y = 0;
  bool ScaleX = true;
  bool ScaleY = true;
  friend bool operator==(const TPanoramaTarget&, const TPanoramaTarget&) = default;
};

class TPanoramaLocation {
 public:
  // The window must outlive the location; it is asked anew on every call.
  explicit TPanoramaLocation(TPanoramaForm& form) : form_(form) {}

  TPanoramaTarget GetLocation(QPoint screenPoint) const;
  // The screen point of a location. For codes 4, 7 and 8 a recorded
  // reduction (z < 0) other than the window's zoom is restored first, and
  // the recorded panorama point is scrolled into the view if need be, so
  // the window may change.
  QPoint SetLocation(uint8_t code, int32_t z, QPoint relative);

 private:
  // The panorama point under a screen point (the view's mapping, also
  // outside the view).
  QPoint PanoramaPoint(QPoint screenPoint) const;
  // The screen point of a panorama point, once it was made visible.
  QPoint ScreenOfPanorama(QPoint panoramaPoint) const;
  void RestoreZoom(int32_t z);

  TPanoramaForm& form_;
};
