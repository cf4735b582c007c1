#pragma once

// The live monitor: a thread that polls the controller while no user action
// talks to it. Each cycle identifies the controller, checks that it is
// supported, asks for what the selected section shows, decodes it and
// hands the result on.

#include <QLocale>
#include <QString>
#include <QThread>
#include <atomic>
#include <functional>

#include "link/OperationWorker.h"
#include "monitor/MonitorCycle.h"

namespace vkm {

class TMainPanelControl : public QThread {
 public:
  // Called on the monitor's thread once per cycle, in cycle order; the
  // window posts the value to its own thread from there.
  using CycleSink = std::function<void(MonitorCycle cycle)>;

  TMainPanelControl(QString portName, const SharedSnapshot& snapshot, CycleSink sink,
                    SerialPortFactory makePort = MakeSerialPort);
  ~TMainPanelControl() override;

  // True after the last identification succeeded; readable from any thread.
  bool Connected() const { return connected_.load(std::memory_order_acquire); }
  // How many cycles have ended; readable from any thread.
  int Cycles() const { return cycles_.load(std::memory_order_acquire); }
  // Ends the loop after the cycle under way and waits for it: the port is
  // closed when this returns.
  void Stop();

 protected:
  void run() override;

 private:
  MonitorCycle Cycle(const MonitorSnapshot& snapshot);
  void Serve(const MonitorSnapshot& snapshot, MonitorCycle& cycle);
  // Runs one operation in a worker of its own and waits for it.
  bool Run(OperationKind kind, uint8_t* data, int size);
  // Waits about `milliseconds`, or less when a stop is requested.
  void Pause(int milliseconds);

  QString portName_;
  const SharedSnapshot& snapshot_;
  CycleSink sink_;
  SerialPortFactory makePort_;
  QLocale locale_;
  std::atomic<bool> connected_{false};
  std::atomic<int> cycles_{0};
  bool portOpened_ = false;   // whether the last operation could open the port
  QString lastStatus_;        // the text the last operation showed (the hidden status label)
  Shade modeBackground_ = Shade::Face;
};

}  // namespace vkm
