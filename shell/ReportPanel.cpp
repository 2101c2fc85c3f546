/*
 * Keeps a copy of the latest correction report for each document window and shows one of them in a
 * table. SetReport stores a report and ShowFor switches between windows; both go through Fill,
 * which sets shown_, the report that ReportText later turns into text. shown_ points into
 * reports_: adding or removing other entries of a std::map does not move it, but it must be reset
 * before its own entry is erased.
 */
#include "shell/ReportPanel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "document/MDIChild.h"
#include "localization/LanguageText.h"

namespace {

constexpr int kColumns = 5;

QString ColourText(const TRgbColour& colour) {
  return QStringLiteral("%1, %2, %3")
      .arg(colour.Red, 0, 'f', 1)
      .arg(colour.Green, 0, 'f', 1)
      .arg(colour.Blue, 0, 'f', 1);
}

QString TargetText(RGBTRIPLE colour) {
  return QStringLiteral("%1, %2, %3").arg(colour.rgbtRed).arg(colour.rgbtGreen).arg(colour.rgbtBlue);
}

// Rounded for the swatch only; the text beside it keeps one decimal.
QColor AsQColor(const TRgbColour& colour) {
  return QColor(qRound(colour.Red), qRound(colour.Green), qRound(colour.Blue));
}

// A small square of the colour beside its numbers.
QIcon Swatch(const QColor& colour) {
  QPixmap pixmap(14, 14);
  pixmap.fill(colour);
  QPainter painter(&pixmap);
  painter.setPen(Qt::darkGray);
  // A one-pixel pen covers pixels 0 to 13 here, which is exactly the edge of the 14 by 14 square.
  painter.drawRect(0, 0, 13, 13);
  return QIcon(pixmap);
}

QTableWidgetItem* Cell(const QString& text, const QIcon& icon = {}) {
  auto* item = new QTableWidgetItem(icon, text);
  // Leaves out the editable flag, so the cell can be selected but not changed.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

QString FileNameOf(const std::string& path) {
  return QString::fromStdString(std::filesystem::path(path).filename().string());
}

}  // namespace

TReportPanel::TReportPanel(const TTextSource& texts, QWidget* parent)
    : QDockWidget(parent),
      lbTitle(new QLabel(this)),
      Table(new QTableWidget(0, kColumns, this)),
      btCopy(new QPushButton(this)),
      texts_(texts) {
  setObjectName(QStringLiteral("ReportPanel"));
  setWindowTitle(LanguageText(texts, utReport));
  toggleViewAction()->setText(LanguageText(texts, utReport));
  lbTitle->setObjectName(QStringLiteral("lbTitle"));
  lbTitle->setWordWrap(true);
  Table->setObjectName(QStringLiteral("ReportTable"));
  Table->setHorizontalHeaderLabels({LanguageText(texts, utColumnRegion), LanguageText(texts, utColumnBefore),
                                    LanguageText(texts, utColumnAfter), LanguageText(texts, utColumnTarget),
                                    LanguageText(texts, utColumnDeltaE)});
  Table->verticalHeader()->hide();
  Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  btCopy->setObjectName(QStringLiteral("btCopy"));
  btCopy->setText(LanguageText(texts, utCopyReport));
  connect(btCopy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(ReportText()); });

  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->addWidget(lbTitle);
  column->addWidget(Table, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btCopy);
  column->addLayout(buttons);
  setWidget(body);
  // Closing it is the user's word until the user opens it again.
  connect(toggleViewAction(), &QAction::triggered, this, [this](bool shown) { closedByUser_ = !shown; });
  Fill(nullptr);
}

void TReportPanel::SetReport(TfrmMDIChild* window, const TCorrectionReport& report, bool open) {
  // Connected only with a window's first report; otherwise every further run would add another
  // handler. The handler uses the pointer merely as a key, since the window is already being
  // destroyed.
  if (!reports_.count(window))
    connect(window, &QObject::destroyed, this, [this, window] {
      // Must come before the erase, or shown_ would be left pointing at a deleted report.
      if (shown_ == &reports_[window]) Fill(nullptr);
      reports_.erase(window);
    });
  reports_[window] = report;
  Fill(&reports_[window]);
  // The report is stored and the table filled by now, so a panel that stays closed is still up to
  // date when the user opens it.
  if (closedByUser_ || !open) return;
  // Done once only, so that later reports leave the panel where the user has put it.
  if (!placed_) Place();
  show();
  raise();
}

void TReportPanel::Place() {
  placed_ = true;
  // Floating comes first, so that the size and position below apply to a window of its own and not
  // to a docked panel.
  if (!isFloating()) setFloating(true);
  // The width below is the sum of the column widths, so the columns must be fitted to their
  // contents first.
  Table->resizeColumnsToContents();
  const int width = Table->horizontalHeader()->length() + 2 * Table->frameWidth() + 32;
  const int height = Table->verticalHeader()->length() + 160;
  // At least 220 high: rows adding up to 40 would give 200 and are raised to 220.
  resize(width, std::max(height, 220));
  if (const QWidget* main = parentWidget()) {
    const QRect frame = main->geometry();
    // Places the panel just inside the right edge of the main window: with that edge at 1500 and a
    // panel 500 wide, its left side is at 976.
    move(frame.right() - this->width() - 24, frame.top() + 120);
  }
}

void TReportPanel::ShowFor(TfrmMDIChild* window) {
  // Uses find, because reports_[window] would add an empty report, and SetReport would then take
  // the window as known and never connect its clean-up.
  const auto found = reports_.find(window);
  Fill(found == reports_.end() ? nullptr : &found->second);
}

QString TReportPanel::KindName(const TReportRow& row) const {
  switch (row.Kind) {
    case rkWhite:
      return LanguageText(texts_, utKindWhite);
    case rkBlack:
      return LanguageText(texts_, utKindBlack);
    case rkGray:
      return LanguageText(texts_, utKindGray);
    default:
      return LanguageText(texts_, utKindColor, QString::number(row.Number));
  }
}

void TReportPanel::Fill(const TCorrectionReport* report) {
  shown_ = report;
  // Dropping all rows also deletes their old items, which the table owns.
  Table->setRowCount(0);
  if (!report) {
    lbTitle->setText(LanguageText(texts_, utNoReport));
    btCopy->setEnabled(false);
    return;
  }
  // A report without rows still gets its title, with a note below it, and can be copied.
  lbTitle->setText(report->Rows.empty() ? LanguageText(texts_, utReportOf, FileNameOf(report->Picture)) +
                                              QStringLiteral("\n") + LanguageText(texts_, utNoRegions)
                                        : LanguageText(texts_, utReportOf, FileNameOf(report->Picture)));
  btCopy->setEnabled(true);
  Table->setRowCount(int(report->Rows.size()));
  for (int r = 0; r < int(report->Rows.size()); ++r) {
    const TReportRow& row = report->Rows[size_t(r)];
    const TRgbColour target{double(row.Target.rgbtRed), double(row.Target.rgbtGreen),
                            double(row.Target.rgbtBlue)};
    Table->setItem(r, 0, Cell(KindName(row)));
    Table->setItem(r, 1, Cell(ColourText(row.Before), Swatch(AsQColor(row.Before))));
    Table->setItem(r, 2, Cell(ColourText(row.After), Swatch(AsQColor(row.After))));
    Table->setItem(r, 3, Cell(TargetText(row.Target), Swatch(AsQColor(target))));
    QTableWidgetItem* delta = Cell(QString::number(row.DeltaE, 'f', 2));
    delta->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Table->setItem(r, 4, delta);
  }
}

// The rows are built from the report itself and only the column titles come from the table. The
// first line gives the full stored path, where the panel's title shows just the file name.
QString TReportPanel::ReportText() const {
  if (!shown_) return {};
  QStringList lines{LanguageText(texts_, utReportOf, QString::fromStdString(shown_->Picture))};
  QStringList header;
  for (int c = 0; c < kColumns; ++c) header << Table->horizontalHeaderItem(c)->text();
  lines << header.join(QLatin1Char('\t'));
  for (const TReportRow& row : shown_->Rows)
    lines << QStringList{KindName(row), ColourText(row.Before), ColourText(row.After), TargetText(row.Target),
                         QString::number(row.DeltaE, 'f', 2)}
                 .join(QLatin1Char('\t'));
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
