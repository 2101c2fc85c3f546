/*
 * Builds the context menu once, with translated captions, and sets which entries can be chosen.
 * The zoom steps answer through the ZoomChosen signal; the other actions are only created here,
 * reachable through their member pointers and object names. Prepare has to run before each
 * opening, as the menu does not follow the document's state by itself.
 */
#include "document/ChildContextMenu.h"

#include "localization/LanguageText.h"

TChildContextMenu::TChildContextMenu(const TTextSource& texts, QWidget* parent) : QMenu(parent) {
  setObjectName(QStringLiteral("pumChild"));
  mnDeleteActiveRegion = addAction(LanguageText(texts, cwDeleteActiveRegion));
  mnDeleteAllRegions = addAction(LanguageText(texts, cwDeleteAllRegions));
  addSeparator();
  mnDeleteActiveArea = addAction(LanguageText(texts, cwDeleteActiveArea));
  mnDeleteAllAreas = addAction(LanguageText(texts, cwDeleteAllAreas));
  addSeparator();
  mnZoomIn = AddZoomMenu(LanguageText(texts, cwZoomIn), true);
  mnZoomOut = AddZoomMenu(LanguageText(texts, cwZoomOut), false);
  addSeparator();
  mnCopyImage = addAction(LanguageText(texts, cwCopyImage));
  addSeparator();
  mnCancel = addAction(LanguageText(texts, cwCancel));
  mnDeleteActiveRegion->setObjectName(QStringLiteral("mnDeleteActiveRegion"));
  mnDeleteAllRegions->setObjectName(QStringLiteral("mnDeleteAllRegions"));
  mnDeleteActiveArea->setObjectName(QStringLiteral("mnDeleteActiveArea"));
  mnDeleteAllAreas->setObjectName(QStringLiteral("mnDeleteAllAreas"));
  mnCopyImage->setObjectName(QStringLiteral("mnCopyImage"));
  mnCancel->setObjectName(QStringLiteral("mnCancel"));
}

QMenu* TChildContextMenu::AddZoomMenu(const QString& caption, bool magnify) {
  QMenu* menu = addMenu(caption);
  menu->setObjectName(magnify ? QStringLiteral("mnZoomIn") : QStringLiteral("mnZoomOut"));
  // The step is captured by value because the connection outlives this call.
  const auto addStep = [this, menu](const QString& text, int zoom) {
    connect(menu->addAction(text), &QAction::triggered, this, [this, zoom] { emit ZoomChosen(zoom); });
  };
  addStep(QStringLiteral("1:1"), 1);
  // Positive numbers magnify and negative ones reduce: n = 4 gives "4:1" with 4 or "1:4" with -4.
  // "1:1" is 1 in both menus.
  for (int n = 2; n <= 16; n += 2)
    addStep(magnify ? QStringLiteral("%1:1").arg(n) : QStringLiteral("1:%1").arg(n), magnify ? n : -n);
  return menu;
}

// Both states are set each time, so nothing stays disabled from an earlier opening; copying and
// cancelling are not touched.
void TChildContextMenu::Prepare(bool activeRegion, bool anyRegion, bool activeArea, bool anyArea,
                                bool recording) {
  mnDeleteActiveRegion->setEnabled(activeRegion);
  mnDeleteAllRegions->setEnabled(anyRegion);
  mnDeleteActiveArea->setEnabled(activeArea);
  mnDeleteAllAreas->setEnabled(anyArea);
  mnZoomIn->setEnabled(!recording);
  mnZoomOut->setEnabled(!recording);
}
