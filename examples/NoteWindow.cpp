#include "examples/NoteWindow.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QToolTip>

TNoteWindow::TNoteWindow(QWidget* parent) : QLabel(parent, Qt::ToolTip | Qt::BypassGraphicsProxyWidget) {
  setObjectName(QStringLiteral("NoteWindow"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  // The tooltip colours as the window's own.
  QPalette colours = QToolTip::palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
  colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
  setPalette(colours);
  setAutoFillBackground(true);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setMargin(2);
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QRect TNoteWindow::NoteRect(const QString& text) const {
  const int frame = 2 * (frameWidth() + margin());
  const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, kMaxWidth - frame, 1 << 20),
                                                  Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
  return QRect(0, 0, bounds.width() + frame, bounds.height() + frame);
}

void TNoteWindow::ShowNote(const QString& text, QPoint cursor) {
  setText(text);
  setGeometry(NoteRect(text).translated(cursor + QPoint(kCursorGap, 0)));
  show();
  raise();
  repaint();
}
