// The Image Resolution dialog of the Resolution command: a new resolution for
// the picture's header, taken from the screen, the default printer or typed
// in. Only the header changes: the pixels, the document window and its
// Saved flag stay as they are.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "core/DIBImage.h"
#include "core/SettingsRecords.h"
#include "core/TextSource.h"
#include "shell/CentredDialog.h"

class QLineEdit;
class QRadioButton;
class TMessageBoxes;

struct TPrinterResolution {
  int32_t DpiX = 0;
  int32_t DpiY = 0;
  QString Name;
};

// Where the dialog's "Display" and "Printer" values come from.
struct TResolutionSources {
  int32_t DisplayDpiX = 96;
  int32_t DisplayDpiY = 96;
  std::optional<TPrinterResolution> Printer;  // none without a default printer
};

// The logical dots per inch of the screen `near` is on (the primary screen
// without one) and the resolution and name of the default printer.
TResolutionSources CurrentResolutionSources(const QWidget* near = nullptr);

enum TResolutionSource : int32_t { rsDisplay = 0, rsPrinter = 1, rsUserDefined = 2 };

class TImageResolutionDialog : public TCentredDialog {
  Q_OBJECT

 public:
  // `dpiX`, `dpiY`: the picture's resolution in dots per inch. The source
  // selected first is config's ResolutionSource ("User-Defined" when that
  // source is not available); OK stores the one selected then.
  TImageResolutionDialog(const TTextSource& texts, TConfigRecord& config, int32_t dpiX, int32_t dpiY,
                         const TResolutionSources& sources, QWidget* parent = nullptr);

  int32_t NewDpiX() const { return newDpiX_; }
  int32_t NewDpiY() const { return newDpiY_; }
  TResolutionSource Source() const { return source_; }

  // A value still being typed is taken first (with its beep rules).
  void accept() override;

 private:
  void SourceChosen(TResolutionSource source);
  // Puts a value into an edit as the program's own choice: no beep, and the
  // value is the new one as it is.
  void Fill(QLineEdit* edit, int32_t& value, int32_t shown);
  // The typed text of an edit: text that is no number beeps and shows the
  // previous value again; a value below 1 beeps and becomes 1. While
  // typing (`finished` false) only text that cannot become a number is
  // refused. False when the text is not taken.
  bool Take(QLineEdit* edit, int32_t& value, bool finished);

  TConfigRecord& config_;
  const TResolutionSources sources_;
  const int32_t imageDpiX_;
  const int32_t imageDpiY_;
  int32_t newDpiX_;
  int32_t newDpiY_;
  TResolutionSource source_ = rsUserDefined;
  QRadioButton* rbtDisplay;
  QRadioButton* rbtPrinter;
  QRadioButton* rbtUserDefined;
  QLineEdit* edtHorizontal;
  QLineEdit* edtVertical;
};

// Writes v dots per inch as Round(v x 39.37007874015748) pixels per metre.
void SetImageResolution(TDIBImage& picture, int32_t dpiX, int32_t dpiY);

// The Resolution command: shows the dialog modally for the picture and on OK
// writes the new resolution into its header. True after OK. A dialog that
// cannot be made reports Common #57.
bool ChangeImageResolution(const TTextSource& texts, TConfigRecord& config, TDIBImage& picture,
                           const TMessageBoxes& boxes, const TResolutionSources& sources,
                           QWidget* parent = nullptr);
