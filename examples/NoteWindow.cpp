/*
 * Shows a narration text in a label that looks like a tooltip and does not activate itself.
 * ShowNote sets the text, NoteRect measures it with the frame and margin from the constructor, and
 * NotePlace fits that size to the cursor's screen.
 */
#include "examples/NoteWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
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
  // No indent beside the frame, so that the text wraps where NoteRect
  // measured it and no line is cut off at the bottom.
  setIndent(0);
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QRect TNoteWindow::NoteRect(const QString& text) const {
  const int frame = 2 * (frameWidth() + margin());
  // The huge height leaves only the width as a limit. With a frame width of 1 and the margin of 2,
  // the border takes 6 pixels and the text wraps at 144.
  const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, kMaxWidth - frame, 1 << 20),
                                                  Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
  return QRect(0, 0, bounds.width() + frame, bounds.height() + frame);
}

QRect TNoteWindow::NotePlace(QSize note, QPoint cursor, const QRect& screen) {
  QRect place(cursor + QPoint(kCursorGap, 0), note);
  if (screen.isEmpty()) return place;
  // With the cursor at x = 1900, a note 100 wide and a screen ending at 1919, the note moves from
  // 1910 to 1790.
  if (place.right() > screen.right()) place.moveLeft(cursor.x() - kCursorGap - note.width());
  if (place.bottom() > screen.bottom()) place.moveBottom(screen.bottom());
  // Left and top are checked last, so a note larger than the screen still shows its beginning.
  if (place.left() < screen.left()) place.moveLeft(screen.left());
  if (place.top() < screen.top()) place.moveTop(screen.top());
  return place;
}

void TNoteWindow::ShowNote(const QString& text, QPoint cursor) {
  setText(text);
  const QScreen* screen = QGuiApplication::screenAt(cursor);
  if (!screen) screen = QGuiApplication::primaryScreen();
  setGeometry(NotePlace(NoteRect(text).size(), cursor, screen ? screen->geometry() : QRect()));
  show();
  raise();
  repaint();
}
