// Typing into an edit as the user does: everything in it selected, the keys
// pressed (Backspace for an empty text), and the edit left.
#pragma once

#include <QLineEdit>
#include <QTest>

inline void TypeAndLeave(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  if (text.isEmpty())
    QTest::keyClick(edit, Qt::Key_Backspace);
  else
    QTest::keyClicks(edit, text);
  emit edit->editingFinished();
}
