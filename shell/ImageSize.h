// The Image Size dialog of the Resize command: the picture's size and
// resolution, and the new width and height in pixels, inches or centimetres,
// optionally kept in the picture's proportions. "Start" stores the units and
// ends the dialog; the resampling itself is the engine's
// (TOperationRunner::ResizeDocument with CurWidth x CurHeight).
#pragma once

#include <cstdint>
#include <optional>

#include "core/DIBImage.h"
#include "core/SettingsRecords.h"
#include "core/TextSource.h"
#include "shell/CentredDialog.h"
#include "shell/ImageSizeUnits.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TMessageBoxes;

class TImageSizeDialog : public TCentredDialog {
  Q_OBJECT

 public:
  // Units and "Proportions" start from `config` (SizeUnits, SizeProportions);
  // Start stores the units there (not "Proportions"). A size too large for
  // any picture is shown in an error box through `boxes` (a beep without).
  TImageSizeDialog(const TTextSource& texts, TConfigRecord& config, const TDIBImage& picture,
                   QWidget* parent = nullptr, const TMessageBoxes* boxes = nullptr);

  int32_t CurWidth() const { return curWidth_; }
  int32_t CurHeight() const { return curHeight_; }
  TSizeUnit Units() const { return units_; }

  // Start: a width or height still being typed is taken first; one that is
  // refused (beep) keeps the dialog open, and so does a size beyond what an
  // image file holds (65500 a side) or the largest picture of the Options.
  void accept() override;

 private:
  struct TSide {
    QLineEdit* Edit;
    int32_t& Value;
    int32_t Resolution;
  };

  TSide Width() { return {edtWidth, curWidth_, resX_}; }
  TSide Height() { return {edtHeight, curHeight_, resY_}; }
  void Show(const TSide& side);
  // The typed text of `side`. A bad value beeps and the edit shows the last
  // good one again; while typing (`finished` false) only text that cannot
  // become a value is refused so. False when the text is not taken.
  bool Take(const TSide& side, bool finished);
  void KeepProportions(bool fromWidth);
  void UnitsChanged(int index);
  void ProportionsToggled(bool checked);

  const TTextSource& texts_;
  const TMessageBoxes* boxes_;
  TConfigRecord& config_;
  int32_t curWidth_;
  int32_t curHeight_;
  int32_t resX_;  // the resolutions that units count in (SizeResolution)
  int32_t resY_;
  long double aspect_;
  TSizeUnit units_;
  QLineEdit* edtWidth;
  QLineEdit* edtHeight;
  QComboBox* cmbUnits;
  QCheckBox* chbProportions;
};

struct TPictureSize {
  int32_t Width = 0;
  int32_t Height = 0;
};

// Shows the dialog modally for the picture; after Start the size to resample
// to, after Cancel none. A dialog that cannot be made reports Common #57.
std::optional<TPictureSize> AskImageSize(const TTextSource& texts, TConfigRecord& config,
                                         const TDIBImage& picture, const TMessageBoxes& boxes,
                                         QWidget* parent = nullptr);
