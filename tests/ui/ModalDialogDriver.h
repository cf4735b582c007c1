#pragma once

// Drives a modal dialog that a call under test shows and waits for: as soon
// as a dialog of the expected kind is up, `act` runs on it as the user would.
// The driver watches while the returned object lives. A dialog that `act`
// leaves open is rejected after a while, so that a broken test fails instead
// of hanging.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

namespace vkm::test {

template <class Dialog>
[[nodiscard]] std::unique_ptr<QTimer> WhenShown(std::function<void(Dialog&)> act, int patienceMs = 15000) {
  auto poll = std::make_unique<QTimer>();
  auto clock = std::make_shared<QElapsedTimer>();
  auto acted = std::make_shared<QPointer<QDialog>>();
  auto actedOnce = std::make_shared<bool>(false);
  clock->start();
  poll->setInterval(10);
  QTimer* timer = poll.get();
  QObject::connect(timer, &QTimer::timeout, timer, [=] {
    if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget()); dialog && !*actedOnce) {
      *actedOnce = true;
      *acted = dialog;
      act(*dialog);
    }
    const bool done = *actedOnce && (acted->isNull() || !(*acted)->isVisible());
    const bool late = !done && clock->elapsed() > patienceMs;
    if (late) {
      if (auto* stuck = qobject_cast<QDialog*>(QApplication::activeModalWidget())) stuck->reject();
    }
    if (done || late) timer->stop();
  });
  poll->start();
  return poll;
}

}  // namespace vkm::test
