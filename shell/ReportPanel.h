// The correction report panel: for the active document window, the
// reference and colour regions of its last "Correct image" or "Correct
// layer" with their colours before and after, their targets and the
// CIEDE2000 difference, and a button that copies the report as text. A dock
// of the main window that can be moved, docked and hidden; it first opens
// floating at the right of the main window, so that the window's own layout
// stays as it is, and a new report opens it again unless the user closed it.
#pragma once

#include <QDockWidget>
#include <QString>
#include <map>

#include "core/TextSource.h"
#include "engine/CorrectionReport.h"

class QLabel;
class QPushButton;
class QTableWidget;
class TfrmMDIChild;

class TReportPanel : public QDockWidget {
  Q_OBJECT

 public:
  TReportPanel(const TTextSource& texts, QWidget* parent);

  // The report of a run whose result `window` shows; with `open` the panel
  // opens too, unless the user closed it.
  void SetReport(TfrmMDIChild* window, const TCorrectionReport& report, bool open = true);
  // Shows the report of `window` (none: nullptr).
  void ShowFor(TfrmMDIChild* window);
  // The report shown, as text with tabs between the columns.
  QString ReportText() const;

  QLabel* lbTitle;
  QTableWidget* Table;
  QPushButton* btCopy;

 private:
  void Fill(const TCorrectionReport* report);
  // The first time: floating beside the document windows, wide enough for its rows.
  void Place();
  QString KindName(const TReportRow& row) const;

  const TTextSource& texts_;
  std::map<const TfrmMDIChild*, TCorrectionReport> reports_;
  const TCorrectionReport* shown_ = nullptr;
  bool closedByUser_ = false;
  bool placed_ = false;
};
