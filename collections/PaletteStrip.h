// The strip of swatches inside the palette panel: paints the visible entries
// and hands the mouse to the panel.
#pragma once

#include <QWidget>

class TPalettePanel;

class TPaletteStrip : public QWidget {
  Q_OBJECT

 public:
  explicit TPaletteStrip(TPalettePanel& panel);

  // Cell k of the strip (k = 0 for the first visible entry).
  QRect CellRect(int k) const;

 signals:
  void LeftPressed(int x);
  void DoubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // The double click's first press has selected already; the second press
  // is only the double click.
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  TPalettePanel& panel_;
};
