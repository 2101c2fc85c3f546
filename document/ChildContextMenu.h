// The document window's context menu: delete marks, zoom steps, copy image.
// Captions come from the language section "Child window" #0 to #7; the zoom
// steps ("1:1", "2:1", ... "1:16") are not translated.
#pragma once

#include <QMenu>

#include "core/TextSource.h"

class TChildContextMenu : public QMenu {
  Q_OBJECT

 public:
  TChildContextMenu(const TTextSource& texts, QWidget* parent);

  // Enabling before the menu opens; the zoom steps are off while an example
  // is being recorded.
  void Prepare(bool activeRegion, bool anyRegion, bool activeArea, bool anyArea, bool recording);

  QAction* mnDeleteActiveRegion;
  QAction* mnDeleteAllRegions;
  QAction* mnDeleteActiveArea;
  QAction* mnDeleteAllAreas;
  QMenu* mnZoomIn;
  QMenu* mnZoomOut;
  QAction* mnCopyImage;
  QAction* mnCancel;

 signals:
  void ZoomChosen(int zoom);

 private:
  QMenu* AddZoomMenu(const QString& caption, bool magnify);
};
