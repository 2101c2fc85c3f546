// The note window of the player: a narration text in the colours of the
// desktop's tooltips, at most 150 pixels wide, beside the cursor.
#pragma once

#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class TNoteWindow : public QLabel {
  Q_OBJECT

 public:
  static constexpr int kMaxWidth = 150;
  static constexpr int kCursorGap = 10;

  explicit TNoteWindow(QWidget* parent = nullptr);

  // The window's rectangle for the text, its left/top at the origin.
  QRect NoteRect(const QString& text) const;
  // Where a note of that size goes: its left/top 10 pixels right of the
  // cursor; left of the cursor where it would leave the screen on the
  // right, and raised where it would leave it at the bottom, so that the
  // whole text can be read beside a control at the screen's edge.
  static QRect NotePlace(QSize note, QPoint cursor, const QRect& screen);
  // Shows the text there and paints it at once.
  void ShowNote(const QString& text, QPoint cursor);
};
