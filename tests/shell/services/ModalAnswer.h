// Answers the next modal dialog of a test: waits until it is up, hands it to
// `answer`, which inspects it and closes it.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

inline void WhenModal(std::function<void(QWidget*)> answer, int triesLeft = 200) {
  QTimer::singleShot(10, [answer = std::move(answer), triesLeft]() mutable {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      answer(modal);
    } else if (triesLeft > 0) {
      WhenModal(std::move(answer), triesLeft - 1);
    }
  });
}
