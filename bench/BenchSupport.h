#pragma once

// What the window benchmarks share: the virtual controller paced like a
// real line, and a timer on the window's thread that measures its own
// lateness.

#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <algorithm>

namespace vkm::bench {

// vkm-sim in a process of its own; Port() is empty when it did not start.
class Simulator {
 public:
  explicit Simulator(const QStringList& args) {
    process_.start(VKM_SIM_PATH, args);
    process_.waitForReadyRead(10000);
    port_ = QString::fromUtf8(process_.readLine()).trimmed();
  }
  ~Simulator() {
    process_.terminate();
    process_.waitForFinished(5000);
  }
  const QString& Port() const { return port_; }

 private:
  QProcess process_;
  QString port_;
};

// The longest delay, beyond its own interval, of a 10 ms timer on the
// window's thread: how long the thread was kept from its work.
class StallMeter {
 public:
  StallMeter() {
    clock_.start();
    QObject::connect(&tick_, &QTimer::timeout, [this] {
      const qint64 now = clock_.elapsed();
      if (last_ > 0) worst_ = std::max(worst_, now - last_ - kIntervalMs);
      last_ = now;
    });
    tick_.start(kIntervalMs);
  }
  qint64 LongestStall() const { return worst_; }

 private:
  static constexpr int kIntervalMs = 10;
  QElapsedTimer clock_;
  QTimer tick_;
  qint64 last_ = 0;
  qint64 worst_ = 0;
};

}  // namespace vkm::bench
