// Answering the modal dialogs of a test.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// The next modal dialog: waits until it is up, hands it to `answer`, which
// inspects it and closes it.
inline void WhenModal(std::function<void(QWidget*)> answer, int triesLeft = 200) {
  QTimer::singleShot(10, [answer = std::move(answer), triesLeft]() mutable {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      answer(modal);
    } else if (triesLeft > 0) {
      WhenModal(std::move(answer), triesLeft - 1);
    }
  });
}

// Runs `action`; every few milliseconds while it runs its own event loops,
// the modal dialog that is up (if any) goes to `answer`.
inline void AnswerModalsWhile(const std::function<void()>& action,
                              const std::function<void(QWidget* modal)>& answer) {
  QTimer watcher;
  watcher.setInterval(5);
  QObject::connect(&watcher, &QTimer::timeout, [&answer] {
    if (QWidget* modal = QApplication::activeModalWidget()) answer(modal);
  });
  watcher.start();
  action();
  watcher.stop();
}
