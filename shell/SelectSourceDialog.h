// The Select Source dialog of the File menu: the scanners SANE reported, by
// vendor and model, and the resolutions the chosen one offers. OK makes the
// choice the default source. The dialog asks for the resolutions through a
// function, so that it never speaks to the scanner interface itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/TextSource.h"
#include "platform/ScanSource.h"
#include "platform/Twain.h"
#include "shell/CentredDialog.h"

class QComboBox;
class QListWidget;

class TSelectSourceDialog : public TCentredDialog {
  Q_OBJECT

 public:
  using TResolutionQuery = std::function<platform::TScanResolutions(const std::string& device)>;

  // `stored`: the default source so far, selected first when it is among
  // the devices, with its resolution when the device offers it.
  TSelectSourceDialog(const TTextSource& texts, const std::vector<platform::TScanDevice>& devices,
                      const platform::TScanSource& stored, TResolutionQuery resolutions,
                      QWidget* parent = nullptr);

  // The device and resolution selected now (resolution 0 when the device
  // has no resolution setting).
  platform::TScanSource Chosen() const;

 private:
  void DeviceChosen(int row);

  const TTextSource& texts_;
  const std::vector<platform::TScanDevice> devices_;
  const platform::TScanSource stored_;
  const TResolutionQuery resolutions_;
  QListWidget* lstSources;
  QComboBox* cmbResolution;
};
