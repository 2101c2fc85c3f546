// The main window's status bar with its panels: 0 the pixel under the mouse
// in a document window, 1 the hint of the current tool, and at the right end
// 2 the zoom of the active document window.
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
  // "1:2", "4:1" in panel 2; 0 empties it.
  void ShowZoom(int zoom);
  // No document window left: no pixel and no zoom to tell.
  void ClearReadout();

  QString PanelText(int panel) const;

 private:
  QLabel* Panels[3];
};
