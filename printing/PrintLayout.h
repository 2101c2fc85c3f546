// The logic of the print layout dialog without its widgets: where every
// picture goes on the sheet, in printer pixels, and what the four position
// and size edits and the five option check boxes show. The dialog hands
// every user action to it and shows the result; the tests drive it directly.
//
// A value the user puts into an edit goes through its setter, which stores
// the pixels and shows the value; values the layout shows itself do not come
// back as changes. The width and height setters carry guards, so that a
// width change adjusts the height once (and the reverse) without endless
// recursion.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "printing/PreviewGeometry.h"
#include "printing/PrintUnits.h"
#include "printing/PrintedImage.h"
#include "printing/PrinterMetrics.h"
#include "printing/UnitEdit.h"

class TPrintLayout {
 public:
  enum TEditId : int { edTop = 0, edLeft = 1, edWidth = 2, edHeight = 3 };
  enum TOption : int {
    opKeepAspectRatio = 0,
    opFitToPage = 1,
    opOneToOne = 2,
    opCenterHorizontally = 3,
    opCenterVertically = 4
  };

  // Borrows the list; it must outlive the layout.
  explicit TPrintLayout(TPrintedImageList& images);

  TPrintedImageList& Images() const { return images_; }
  // Entry 0, or nullptr when the list is empty.
  TPrintedImage* Active() const { return images_.Items(0); }
  const TPrinterMetrics& Metrics() const { return metrics_; }
  TPrintUnits Units() const { return units_; }
  const TUnitEdit& Edit(TEditId id) const { return edits_[size_t(id)]; }
  // The five check boxes (the active image takes them in ApplyOptions).
  const TPrintOptions& Checks() const { return checks_; }

  // New printer metrics; the units are applied again. The images keep their
  // pixel geometry.
  void SetMetrics(const TPrinterMetrics& metrics);
  // Limits and steps of the edits for the units; the active image is shown again.
  void SetUnits(TPrintUnits units);
  // Every image at its own size at its own resolution (or as large as the
  // printable area holds), in a cascade of 20 printer pixels from the
  // printable area's corner, titled with its name, all options off; then
  // entry 0 is shown.
  void PlaceImages();
  // Moves image `index` to the front and shows it.
  void SelectImage(int index);
  bool CanDelete() const { return images_.Count() >= 2; }
  // Takes the active image off the list to print (with two or more only).
  void DeleteActive();
  // The active image into the check boxes and the edits; its options are
  // applied again.
  void ShowActive();

  // A value the user put into an edit, as the edit hands it on (rounded to
  // single precision first).
  void EditChanged(TEditId id, long double value);
  void SetTop(long double value);
  void SetLeft(long double value);
  void SetWidth(long double value);
  void SetHeight(long double value);
  void ApplyOptions();
  // A check box set to `checked`; a change runs what a click on it does.
  void SetCheck(TOption option, bool checked);
  void SetTitle(const std::string& title);

  // The image whose preview rectangle holds the point (printable-area
  // coordinates), first in list order; -1 when none.
  int HitTest(const TPreviewGeometry& geometry, int32_t x, int32_t y) const;
  // The end of a drag that moved the active image's preview rectangle to
  // (left, top): the image takes that place and loses its centring.
  void DraggedTo(const TPreviewGeometry& geometry, int32_t left, int32_t top);

  // The image's own size at its own resolution, printer pixels.
  int32_t OwnWidth(const TPrintedImage& image) const;
  int32_t OwnHeight(const TPrintedImage& image) const;

 private:
  long double UnitsX(int32_t pixels) const { return PixelsToUnits(pixels, metrics_.ResolutionX, units_); }
  long double UnitsY(int32_t pixels) const { return PixelsToUnits(pixels, metrics_.ResolutionY, units_); }
  int32_t PixelsX(long double value) const { return UnitsToPixels(value, metrics_.ResolutionX, units_); }
  int32_t PixelsY(long double value) const { return UnitsToPixels(value, metrics_.ResolutionY, units_); }
  TUnitEdit& EditOf(TEditId id) { return edits_[size_t(id)]; }
  void ShowPixels(TEditId id, int32_t pixels, bool horizontal);
  // A picture larger than the printable area at its own resolution is made
  // as large as fits, keeping its aspect ratio.
  void ShrinkToPrintableArea(TPrintedImage& image) const;
  void EnableEdits();
  bool& CheckOf(TOption option);
  void CheckClicked(TOption option, bool checked);

  TPrintedImageList& images_;
  TPrinterMetrics metrics_;
  TPrintUnits units_ = puMillimetres;
  std::array<TUnitEdit, 4> edits_;
  TPrintOptions checks_;
  bool widthGuard_ = true;
  bool heightGuard_ = true;
};
