/*
 * Runs at most one monitor thread and delivers each of its cycles to the context's thread through
 * a queued call tagged with a generation number. Stopping raises the shared counter, so cycles
 * still queued from a stopped monitor are discarded on arrival.
 */
#include "ui/MonitorHost.h"

#include <QMetaObject>

namespace vkm {

MonitorHost::MonitorHost(QObject* context, Apply apply, SerialPortFactory makePort)
    : context_(context), apply_(std::move(apply)), makePort_(std::move(makePort)) {}

MonitorHost::~MonitorHost() { StopMonitor(); }

void MonitorHost::StartMonitor(const QString& portName) {
  if (monitor_) return;
  // Generations step through the shared counter. The first start takes 1, a stop makes it 2, so a
  // queued cycle tagged 1 is dropped and the next start takes 3.
  const int generation = ++*generation_;
  // The posted call reads the generation on the window's thread only.
  auto sink = [context = context_, apply = apply_, current = generation_, generation](MonitorCycle cycle) {
    QMetaObject::invokeMethod(
        context,
        [apply, current, generation, cycle = std::move(cycle)] {
          if (*current == generation) apply(cycle);
        },
        Qt::QueuedConnection);
  };
  monitor_ = std::make_unique<TMainPanelControl>(portName, snapshot_, std::move(sink), makePort_);
  monitor_->start();
}

void MonitorHost::StopMonitor() {
  if (!monitor_) return;
  monitor_->Stop();
  monitor_.reset();
  // The counter rises only after the thread has ended, so no cycle posted later can carry the
  // current value.
  ++*generation_;
}

}  // namespace vkm
