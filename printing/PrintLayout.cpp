/*
 * Keeps the pictures' places and sizes in printer pixels and mirrors those of entry 0, the active
 * picture, in four edits in the chosen units. Edits, check boxes and drags act on entry 0, so
 * choosing another picture means moving it to the front. Showing a picture and changing a check
 * box both lead to one step that copies the boxes into the picture, settles its size and then
 * centres it. The metrics must be set before the pictures are placed, because their first sizes
 * and positions are computed from them.
 */
#include "printing/PrintLayout.h"

#include <algorithm>

namespace {

// Pixels per inch of the picture along one axis, or the printer's.
long double PictureResolution(int32_t pixelsPerMetre, int32_t printerResolution) {
  // Pixels per metre times 0.0254 gives pixels per inch: 3780 becomes 96.012. Without a positive
  // value the printer's resolution stands in, so one picture pixel takes one printer pixel.
  return pixelsPerMetre > 0 ? pixelsPerMetre * 25.4L * 0.001L : (long double)printerResolution;
}

}  // namespace

TPrintLayout::TPrintLayout(TPrintedImageList& images) : images_(images) { SetUnits(puMillimetres); }

void TPrintLayout::SetMetrics(const TPrinterMetrics& metrics) {
  metrics_ = metrics;
  // At least 1, because a picture without a resolution of its own takes this one and OwnWidth and
  // OwnHeight divide by it.
  metrics_.ResolutionX = std::max(1, metrics_.ResolutionX);
  metrics_.ResolutionY = std::max(1, metrics_.ResolutionY);
  SetUnits(units_);
}

void TPrintLayout::SetUnits(TPrintUnits units) {
  units_ = units == puInches ? puInches : puMillimetres;
  const long double step = units_ == puInches ? 0.1L : 1.0L;
  const long double printableWidth = MillimetresToUnits(metrics_.PrintableWidthMm, units_);
  const long double printableHeight = MillimetresToUnits(metrics_.PrintableHeightMm, units_);
  TUnitEdit& top = EditOf(edTop);
  // Positions count from the corner of the sheet, so their range starts at the unprintable margin:
  // an offset of 5 mm and a printable height of 280 mm allow 5 to 285.
  top.Min = UnitsY(metrics_.OffsetY);
  top.Max = top.Min + printableHeight;
  TUnitEdit& left = EditOf(edLeft);
  left.Min = UnitsX(metrics_.OffsetX);
  left.Max = left.Min + printableWidth;
  TUnitEdit& width = EditOf(edWidth);
  width.Min = step;
  width.Max = printableWidth;
  TUnitEdit& height = EditOf(edHeight);
  height.Min = width.Min;
  height.Max = printableHeight;
  for (TUnitEdit& edit : edits_) {
    edit.Increment = step;
    edit.Text.clear();  // the values are shown anew in these units
  }
  ShowActive();
}

// Pixels over pixels per inch give inches, which become printer pixels: 300 pixels at 100 per inch
// are 3 inches, or 1800 pixels on a 600 per inch printer. PlaceImages must have set the image's
// resolution before.
int32_t TPrintLayout::OwnWidth(const TPrintedImage& image) const {
  const int32_t pixels = image.Image ? image.Image->Width() : 0;
  return UnitsToPixels(pixels / image.ResolutionX, metrics_.ResolutionX, puInches);
}

int32_t TPrintLayout::OwnHeight(const TPrintedImage& image) const {
  const int32_t pixels = image.Image ? image.Image->Height() : 0;
  return UnitsToPixels(pixels / image.ResolutionY, metrics_.ResolutionY, puInches);
}

void TPrintLayout::ShrinkToPrintableArea(TPrintedImage& image) const {
  // The tighter axis decides for both. With 4800 by 6600 printable pixels, a picture of 9600 by
  // 6600 has ratios 0.5 and 1, so it becomes 4800 by 3300. The lower bound of 1 keeps an empty
  // size from dividing by zero.
  const long double room =
      std::min((long double)UnitsToPixels(metrics_.PrintableWidthMm, metrics_.ResolutionX, puMillimetres) /
                   std::max(1, image.Width),
               (long double)UnitsToPixels(metrics_.PrintableHeightMm, metrics_.ResolutionY, puMillimetres) /
                   std::max(1, image.Height));
  if (room >= 1) return;
  image.Width = std::max(1, int32_t(image.Width * room));
  image.Height = std::max(1, int32_t(image.Height * room));
}

void TPrintLayout::PlaceImages() {
  for (int i = 0; i < images_.Count(); ++i) {
    TPrintedImage& image = *images_[i];
    const bool hasPicture = image.Image && !image.Image->IsEmpty();
    const int32_t pixelsWide = hasPicture ? image.Image->Width() : 0;
    const int32_t pixelsHigh = hasPicture ? image.Image->Height() : 0;
    // The resolution comes first, since the own size below is computed from it and the shrinking
    // then works on that size.
    image.ResolutionX =
        PictureResolution(hasPicture ? image.Image->Header().biXPelsPerMeter : 0, metrics_.ResolutionX);
    image.ResolutionY =
        PictureResolution(hasPicture ? image.Image->Header().biYPelsPerMeter : 0, metrics_.ResolutionY);
    image.Width = OwnWidth(image);
    image.Height = OwnHeight(image);
    ShrinkToPrintableArea(image);
    image.Left = metrics_.OffsetX + 20 * i;
    image.Top = metrics_.OffsetY + 20 * i;
    image.Title = image.Name;
    // Height over width, so 640 by 480 gives 0.75; a width follows from a height by dividing.
    image.AspectRatio = pixelsWide > 0 ? (long double)pixelsHigh / pixelsWide : 1.0L;
    image.Options = {};
  }
  ShowActive();
}

void TPrintLayout::SelectImage(int index) {
  // Index 0 is already in front, and an index outside the list moves nothing; either way the
  // active image is shown again.
  if (index <= 0 || index >= images_.Count()) {
    ShowActive();
    return;
  }
  images_.Move(index, 0);
  ShowActive();
}

void TPrintLayout::DeleteActive() {
  if (!CanDelete()) return;
  images_.Delete(0);
  ShowActive();
}

void TPrintLayout::ShowActive() {
  TPrintedImage* image = Active();
  if (!image) return;
  // The boxes must take over this image's options before ApplyOptions runs, which writes the boxes
  // back into the image; otherwise it would get those of the image shown before.
  checks_ = image->Options;
  EnableEdits();
  // Showing an image leaves its place and size as they are (keeping the
  // aspect ratio on the way could move them by a pixel); its options are
  // applied again, as they may mean something else on another printer.
  ShowPixels(edLeft, image->Left, true);
  ShowPixels(edTop, image->Top, false);
  ShowPixels(edWidth, image->Width, true);
  ShowPixels(edHeight, image->Height, false);
  ApplyOptions();
}

void TPrintLayout::ShowPixels(TEditId id, int32_t pixels, bool horizontal) {
  // A value typed earlier stays as typed while it still means these pixels.
  TUnitEdit& edit = EditOf(id);
  // At 254 pixels per inch a typed 10.03 mm means 100 pixels; showing those anew would turn the
  // text into 10 mm.
  if (!edit.Text.empty() && (horizontal ? PixelsX(edit.Value) : PixelsY(edit.Value)) == pixels) return;
  edit.Show(horizontal ? UnitsX(pixels) : UnitsY(pixels));
}

void TPrintLayout::EditChanged(TEditId id, long double value) {
  const long double single = (long double)float(value);
  switch (id) {
    case edTop:
      SetTop(single);
      break;
    case edLeft:
      SetLeft(single);
      break;
    case edWidth:
      SetWidth(single);
      break;
    case edHeight:
      SetHeight(single);
      break;
  }
}

void TPrintLayout::SetTop(long double value) {
  TPrintedImage* image = Active();
  if (!image) return;
  image->Top = PixelsY(value);
  EditOf(edTop).Show(value);
}

void TPrintLayout::SetLeft(long double value) {
  TPrintedImage* image = Active();
  if (!image) return;
  image->Left = PixelsX(value);
  EditOf(edLeft).Show(value);
}

void TPrintLayout::SetWidth(long double value) {
  TPrintedImage* image = Active();
  // With a ratio of 0.75, a width of 100 sets the height to 75, which calls back here with 100 and
  // stops at the guard.
  if (!image || !widthGuard_) return;
  widthGuard_ = false;
  image->Width = PixelsX(value);
  EditOf(edWidth).Show(value);
  if (image->Options.KeepAspectRatio) SetHeight(value * image->AspectRatio);
  // The edit is disabled while fit to page or one to one rules the size. ApplyOptions is then the
  // one setting the width, and calling it again from here would be circular. For a free size the
  // call centres the picture anew.
  if (Edit(edWidth).Enabled) ApplyOptions();
  widthGuard_ = true;
}

void TPrintLayout::SetHeight(long double value) {
  TPrintedImage* image = Active();
  if (!image || !heightGuard_) return;
  heightGuard_ = false;
  image->Height = PixelsY(value);
  EditOf(edHeight).Show(value);
  // A ratio of 0 cannot be divided by, so the width then stays as it is.
  if (image->Options.KeepAspectRatio && image->AspectRatio > 0) SetWidth(value / image->AspectRatio);
  if (Edit(edHeight).Enabled) ApplyOptions();
  heightGuard_ = true;
}

void TPrintLayout::EnableEdits() {
  EditOf(edLeft).Enabled = !checks_.CenterHorizontally;
  EditOf(edTop).Enabled = !checks_.CenterVertically;
  const bool sizeFree = !(checks_.OneToOne || checks_.FitToPage);
  EditOf(edWidth).Enabled = sizeFree;
  EditOf(edHeight).Enabled = sizeFree;
}

void TPrintLayout::ApplyOptions() {
  TPrintedImage* image = Active();
  if (!image) return;
  // Options and enabled states are stored before any setter runs, because SetWidth and SetHeight
  // read both to decide whether to adjust the other side and whether to come back here.
  image->Options = checks_;
  EnableEdits();
  if (checks_.FitToPage) {
    long double w = MillimetresToUnits(metrics_.PrintableWidthMm, units_);
    long double h = MillimetresToUnits(metrics_.PrintableHeightMm, units_);
    if (checks_.KeepAspectRatio && image->AspectRatio > 0) {
      // On 200 by 280 mm a ratio of 0.75 gives 200 by 150, limited by the width; a ratio of 2
      // gives 140 by 280, limited by the height. Without a kept ratio the picture fills the whole
      // area.
      if (h >= w * image->AspectRatio)
        h = w * image->AspectRatio;
      else
        w = h / image->AspectRatio;
    }
    SetHeight(h);
    SetWidth(w);
  }
  if (checks_.OneToOne && image->Image) {
    // One picture pixel per printer pixel, whatever resolution the picture names.
    SetWidth(UnitsX(image->Image->Width()));
    SetHeight(UnitsY(image->Image->Height()));
  }
  if (checks_.CenterHorizontally) {
    // Centring comes last as it needs the final size. It uses the whole sheet but never goes into
    // the margin: on a sheet 5000 wide with offset 100, a width of 4900 would start at 50 and is
    // put at 100.
    const int32_t left = std::max((metrics_.PhysicalWidth - image->Width) / 2, metrics_.OffsetX);
    SetLeft(UnitsX(left));
  }
  if (checks_.CenterVertically) {
    const int32_t top = std::max((metrics_.PhysicalHeight - image->Height) / 2, metrics_.OffsetY);
    SetTop(UnitsY(top));
  }
}

bool& TPrintLayout::CheckOf(TOption option) {
  switch (option) {
    case opKeepAspectRatio:
      return checks_.KeepAspectRatio;
    case opFitToPage:
      return checks_.FitToPage;
    case opOneToOne:
      return checks_.OneToOne;
    case opCenterHorizontally:
      return checks_.CenterHorizontally;
    case opCenterVertically:
      break;
  }
  return checks_.CenterVertically;
}

void TPrintLayout::SetCheck(TOption option, bool checked) {
  bool& check = CheckOf(option);
  // Returning on an unchanged box also ends the chain when one option switches off another.
  if (check == checked) return;
  check = checked;
  CheckClicked(option, checked);
}

void TPrintLayout::CheckClicked(TOption option, bool checked) {
  TPrintedImage* image = Active();
  if (!image) return;
  switch (option) {
    case opKeepAspectRatio:
      if (checked) {
        // Leaving one to one restores the picture's own size, so this must happen before the edits
        // are read below.
        SetCheck(opOneToOne, false);
        const long double w = Edit(edWidth).Value;
        const long double h = Edit(edHeight).Value;
        // The side that is too long is cut, so the picture does not grow: at 0.75, 100 by 90
        // becomes 100 by 75, and 100 by 60 becomes 80 by 60.
        if (h >= w * image->AspectRatio)
          SetHeight(w * image->AspectRatio);
        else if (image->AspectRatio > 0)
          SetWidth(h / image->AspectRatio);
      }
      break;
    case opFitToPage:
      if (checked) SetCheck(opOneToOne, false);
      break;
    case opOneToOne:
      if (checked) {
        SetCheck(opKeepAspectRatio, false);
        SetCheck(opFitToPage, false);
      } else {
        SetWidth(UnitsX(OwnWidth(*image)));
        SetHeight(UnitsY(OwnHeight(*image)));
      }
      break;
    case opCenterHorizontally:
    case opCenterVertically:
      EnableEdits();
      break;
  }
  ApplyOptions();
}

void TPrintLayout::SetTitle(const std::string& title) {
  if (TPrintedImage* image = Active()) image->Title = title;
}

int TPrintLayout::HitTest(const TPreviewGeometry& geometry, int32_t x, int32_t y) const {
  // The preview paints entry 0 last, so the first match is the picture lying on top. Right and
  // bottom edges do not belong to a picture.
  for (int i = 0; i < images_.Count(); ++i) {
    const TPrintedImage& image = *images_[i];
    const TRect r = geometry.ToPreview(image.Left, image.Top, image.Width, image.Height);
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return i;
  }
  return -1;
}

void TPrintLayout::DraggedTo(const TPreviewGeometry& geometry, int32_t left, int32_t top) {
  TPrintedImage* image = Active();
  if (!image) return;
  const TPoint sheet = geometry.ToSheet(left, top);
  image->Left = sheet.X;
  image->Top = sheet.Y;
  // Cleared in the image itself, as ShowActive copies its options into the boxes; a centring left
  // on would pull the picture straight back.
  image->Options.CenterHorizontally = false;
  image->Options.CenterVertically = false;
  ShowActive();
}
