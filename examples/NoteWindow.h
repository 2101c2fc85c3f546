// The note window of the player: a narration text in the colours of the
// desktop's tooltips, at most 150 pixels wide, beside the cursor.
#pragma once

#include <QLabel>
#include <QPoint>
#include <QString>

class TNoteWindow : public QLabel {
  Q_OBJECT

 public:
  static constexpr int kMaxWidth = 150;
  static constexpr int kCursorGap = 10;

  explicit TNoteWindow(QWidget* parent = nullptr);

  // The window's rectangle for the text, its left/top at the origin.
  QRect NoteRect(const QString& text) const;
  // Shows the text with its left/top 10 pixels right of the cursor and
  // paints it at once.
  void ShowNote(const QString& text, QPoint cursor);
};
