// The main window's status bar with its two panels: 0 the pixel under the
// mouse in a document window, 1 the hint of the current tool.
#pragma once

#include <QStatusBar>

class QLabel;

class TStatusPanels : public QStatusBar {
  Q_OBJECT

 public:
  explicit TStatusPanels(QWidget* parent);

  // "(%d,%d)   R:%d,G:%d,B:%d" in panel 0.
  void ShowPixel(int x, int y, quint8 r, quint8 g, quint8 b);
  void ShowHint(const QString& hint);

  QString PanelText(int panel) const;

 private:
  QLabel* Panels[2];
};
