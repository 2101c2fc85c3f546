/*
 * Lets the user pick a scanner from a list and one of its resolutions from a combo box. The rows
 * of the list stand in the order of devices_, so a row number is also the index of its device, and
 * both DeviceChosen and Chosen rely on that. Each change of row runs DeviceChosen, which asks the
 * query function for that device's resolutions and refills the combo box. Chosen reads the two
 * controls as they stand and keeps no state of its own.
 */
#include "shell/SelectSourceDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <algorithm>

#include "shell/DialogControls.h"
#include "shell/ShellText.h"
#include "shell/TextFormat.h"

using platform::TScanDevice;

namespace {

// "Vendor Model (name)": two scanners of one model differ by their names.
QString DeviceCaption(const TScanDevice& device) {
  // Trimming drops the joining space when the vendor or the model is empty; when both are, the
  // caption is empty and the name stands alone, without brackets.
  QString caption = QString::fromStdString(device.Vendor + " " + device.Model).trimmed();
  const QString name = QString::fromStdString(device.Name);
  return caption.isEmpty() ? name : caption + QStringLiteral(" (") + name + QLatin1Char(')');
}

}  // namespace

TSelectSourceDialog::TSelectSourceDialog(const TTextSource& texts, const std::vector<TScanDevice>& devices,
                                         const platform::TScanSource& stored, TResolutionQuery resolutions,
                                         QWidget* parent)
    : TCentredDialog(parent),
      texts_(texts),
      devices_(devices),
      stored_(stored),
      resolutions_(std::move(resolutions)),
      lstSources(new QListWidget(this)),
      cmbResolution(new QComboBox(this)) {
  setObjectName(QStringLiteral("frmSelectSource"));
  setWindowTitle(LanguageText(texts, scCaption));
  lstSources->setObjectName(QStringLiteral("lstSources"));
  cmbResolution->setObjectName(QStringLiteral("cmbResolution"));
  for (const TScanDevice& device : devices_) lstSources->addItem(DeviceCaption(device));
  lstSources->setMinimumWidth(lstSources->sizeHintForColumn(0) + 40);

  auto* grid = new QGridLayout(this);
  grid->addWidget(MakeNamedLabel(WithColon(LanguageText(texts, scSources)), "lbSources", this), 0, 0, 1, 2);
  grid->addWidget(lstSources, 1, 0, 1, 2);
  grid->addWidget(MakeNamedLabel(WithColon(LanguageText(texts, scResolution)), "lbResolution", this), 2, 0);
  grid->addWidget(cmbResolution, 2, 1);
  grid->setColumnStretch(1, 1);
  grid->addWidget(MakeButtons(texts), 3, 0, 1, 2);

  // Connected before the first setCurrentRow below, whose signal fills the combo box for the
  // device selected at the start.
  connect(lstSources, &QListWidget::currentRowChanged, this, &TSelectSourceDialog::DeviceChosen);
  connect(lstSources, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  const auto found = std::find_if(devices_.begin(), devices_.end(),
                                  [&](const TScanDevice& d) { return d.Name == stored_.Device; });
  // A stored device that is no longer listed gives row 0. With no devices at all row 0 does not
  // exist, so nothing becomes current.
  lstSources->setCurrentRow(found == devices_.end() ? 0 : int(found - devices_.begin()));
}

void TSelectSourceDialog::DeviceChosen(int row) {
  cmbResolution->clear();
  // The list reports row -1 when nothing is current. The combo box is cleared before this test, so
  // no resolution of the previous device stays behind.
  if (row < 0 || size_t(row) >= devices_.size()) return;
  const std::string& name = devices_[size_t(row)].Name;
  const platform::TScanResolutions offered = resolutions_ ? resolutions_(name) : platform::TScanResolutions{};
  const QString format = LanguageText(texts_, scResolutionFormat);
  for (const int32_t dpi : offered.Offered)
    cmbResolution->addItem(FormatText(format, {QString::number(dpi)}), dpi);
  // The stored resolution counts only for the device it was stored with; another device starts at
  // its own current one. With 150 and 300 offered, a stored 300 selects index 1, while a stored
  // 600 is not found and index 0 is selected.
  const int32_t wanted =
      name == stored_.Device && stored_.Resolution > 0 ? stored_.Resolution : offered.Current;
  const int index = cmbResolution->findData(wanted);
  cmbResolution->setCurrentIndex(index >= 0 ? index : cmbResolution->count() > 0 ? 0 : -1);
  cmbResolution->setEnabled(cmbResolution->count() > 0);
}

platform::TScanSource TSelectSourceDialog::Chosen() const {
  platform::TScanSource chosen;
  const int row = lstSources->currentRow();
  if (row >= 0 && size_t(row) < devices_.size()) chosen.Device = devices_[size_t(row)].Name;
  if (cmbResolution->currentIndex() >= 0) chosen.Resolution = cmbResolution->currentData().toInt();
  return chosen;
}
