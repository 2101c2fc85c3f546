// Answering the modal dialogs of a test.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

// The next modal dialog that comes before the deadline goes to `answer`.
inline void WhenModalUntil(std::function<void(QWidget*)> answer, QDeadlineTimer deadline) {
  QTimer::singleShot(10, [answer = std::move(answer), deadline]() mutable {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      answer(modal);
    } else if (!deadline.hasExpired()) {
      WhenModalUntil(std::move(answer), deadline);
    }
  });
}

// The next modal dialog: waits until it is up (for `waitMs` at most, long
// enough for a busy machine), hands it to `answer`, which inspects it and
// closes it.
inline void WhenModal(std::function<void(QWidget*)> answer, int waitMs = 60000) {
  WhenModalUntil(std::move(answer), QDeadlineTimer(waitMs));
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
