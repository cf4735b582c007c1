#pragma once

// The window's side of the live monitor: starts and stops the monitor
// thread, publishes what it reads of the window, and brings each cycle's
// result to the window's thread, in order.

#include <QObject>
#include <functional>
#include <memory>

#include "monitor/MainPanelControl.h"

namespace vkm {

class MonitorHost {
 public:
  using Apply = std::function<void(const MonitorCycle& cycle)>;

  // `apply` runs on the thread of `context`, which must outlive the host.
  MonitorHost(QObject* context, Apply apply, SerialPortFactory makePort = MakeSerialPort);
  ~MonitorHost();

  // Starts a monitor on the port unless one runs.
  void StartMonitor(const QString& portName);
  // Returns when the monitor's thread has ended and its port is closed; the
  // results of its last cycles that have not been shown yet are dropped.
  void StopMonitor();
  bool Running() const { return monitor_ != nullptr; }
  bool Connected() const { return monitor_ && monitor_->Connected(); }

  void Publish(const MonitorSnapshot& snapshot) { snapshot_.Publish(snapshot); }
  MonitorSnapshot Snapshot() const { return snapshot_.Read(); }

 private:
  QObject* context_;
  Apply apply_;
  SerialPortFactory makePort_;
  SharedSnapshot snapshot_;
  std::unique_ptr<TMainPanelControl> monitor_;
  // Which monitor a posted cycle came from: one that was stopped is not shown.
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

}  // namespace vkm
