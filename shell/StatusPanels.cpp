/*
 * Builds a status bar of three labels and fills them on request: the pixel read-out in panel 0,
 * the hint in panel 1 and the zoom in panel 2. The outer two have fixed widths measured from
 * sample texts, so changing values do not shift the layout.
 */
#include "shell/StatusPanels.h"

#include <QLabel>
#include <algorithm>

namespace {

constexpr int kPixelPanelWidth = 170;
constexpr int kHintPanelWidth = 70;

}  // namespace

TStatusPanels::TStatusPanels(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("StatusBar"));
  for (int i = 0; i < 3; ++i) {
    Panels[i] = new QLabel(this);
    Panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    Panels[i]->setFrameShape(QFrame::StyledPanel);
    Panels[i]->setFrameShadow(QFrame::Sunken);
    Panels[i]->setContentsMargins(4, 0, 4, 0);
  }
  // The widest read-out must fit, whatever the font.
  const QString widest = QStringLiteral("(88888,88888)   R:888,G:888,B:888");
  // A sample text 180 pixels wide gives 196, one of 140 gives the minimum of 170. The content
  // margins take 8 of the 16 extra pixels.
  Panels[0]->setFixedWidth(
      std::max(kPixelPanelWidth, Panels[0]->fontMetrics().horizontalAdvance(widest) + 16));
  // The hint panel takes the rest of the bar, at least its designed width.
  Panels[1]->setMinimumWidth(kHintPanelWidth);
  Panels[2]->setAlignment(Qt::AlignCenter);
  Panels[2]->setFixedWidth(Panels[2]->fontMetrics().horizontalAdvance(QStringLiteral("88:88")) + 16);
  addWidget(Panels[0]);
  addWidget(Panels[1], 1);
  // A permanent widget stays visible while the status bar shows a temporary message.
  addPermanentWidget(Panels[2]);
}

// Positive values enlarge and negative ones reduce: 3 shows 3:1, -2 shows 1:2, and 0 leaves the
// panel empty.
void TStatusPanels::ShowZoom(int zoom) {
  Panels[2]->setText(zoom == 0  ? QString()
                     : zoom > 0 ? QStringLiteral("%1:1").arg(zoom)
                                : QStringLiteral("1:%1").arg(-zoom));
}

// Leaves the hint in panel 1 as it is.
void TStatusPanels::ClearReadout() {
  Panels[0]->clear();
  Panels[2]->clear();
}

void TStatusPanels::ShowPixel(int x, int y, quint8 r, quint8 g, quint8 b) {
  Panels[0]->setText(QStringLiteral("(%1,%2)   R:%3,G:%4,B:%5").arg(x).arg(y).arg(r).arg(g).arg(b));
}

void TStatusPanels::ShowHint(const QString& hint) { Panels[1]->setText(hint); }

// A number outside 0 to 2 gives an empty string.
QString TStatusPanels::PanelText(int panel) const {
  return panel >= 0 && panel <= 2 ? Panels[panel]->text() : QString();
}
