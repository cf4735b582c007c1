// What the live monitor costs, against the virtual controller paced like a
// 19200-baud line:
//   - the cycle period on the controller section (identity, then the state
//     record) and on the GPS section, set against the line time of the
//     cycle's frames plus the byte each operation reads and discards after
//     the mode switch;
//   - the longest time the window's thread is kept from its work while the
//     monitor runs and its displays are shown (a timer measuring its own
//     lateness);
//   - the processor time the program spends per minute with no port at all.
//
//   build/bench/monitor_benchmark [SECONDS]

#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "model/SectionTree.h"
#include "monitor/MainPanelControl.h"
#include "ui/MainWindow.h"

namespace {

constexpr double kMillisecondsPerByte = 10.0 * 1000.0 / 19200.0;  // 10 bits a byte
constexpr int kModeSwitch = 7;                                      // "BINARY\r"
constexpr int kRequest = 5;                                         // a record request frame
constexpr int kReplyOverhead = 5;                                   // frame around a record
constexpr int kDiscardedByteMs = 100;  // the read that ends on its time-out after each mode switch

double OperationBytes(int record) { return kModeSwitch + kRequest + record + kReplyOverhead; }

// Mean milliseconds per cycle over `cycles` cycles, after one to settle.
double CyclePeriod(const QString& port, int node, int cycles) {
  vkm::SharedSnapshot snapshot;
  vkm::MonitorSnapshot values;
  values.selectedNode = node;
  snapshot.Publish(values);
  std::atomic<int> done{0};
  std::vector<qint64> ends(static_cast<std::size_t>(cycles + 1));
  QElapsedTimer clock;
  clock.start();
  vkm::TMainPanelControl monitor(port, snapshot, [&](vkm::MonitorCycle) {
    const int n = done.load();
    if (n <= cycles) ends[static_cast<std::size_t>(n)] = clock.elapsed();
    done.store(n + 1);
  });
  monitor.start();
  while (done.load() <= cycles) QThread::msleep(5);
  monitor.Stop();
  return static_cast<double>(ends.back() - ends.front()) / cycles;
}

void ReportCycle(const char* what, const QString& port, int node, int record, int cycles) {
  const double measured = CyclePeriod(port, node, cycles);
  const double line = (OperationBytes(vkm::kIdentitySize) + OperationBytes(record)) * kMillisecondsPerByte;
  const double expected = line + 2 * kDiscardedByteMs;
  std::printf("%-34s %7.0f ms   line %5.0f ms + 2 x %d ms = %5.0f ms   ratio %.2f\n", what, measured, line,
              kDiscardedByteMs, expected, measured / expected);
}

// The window with its monitor on `port`; the longest lateness of a 10 ms
// timer on the window's thread over `seconds`.
qint64 LongestWindowStall(const QString& port, int node, int seconds) {
  vkm::TForm1::Options options;
  options.portOverride = port;
  vkm::TForm1 window(options);
  window.show();
  window.SelectNode(node);
  vkm::bench::StallMeter stalls;
  QElapsedTimer run;
  run.start();
  while (run.elapsed() < seconds * 1000) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return stalls.LongestStall();
}

double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int seconds = argc > 1 ? std::max(2, std::atoi(argv[1])) : 10;
  QTemporaryDir scratch;
  QDir::setCurrent(scratch.path());

  {
    vkm::bench::Simulator simulator({"--line-rate"});
    if (simulator.Port().isEmpty()) {
      std::fprintf(stderr, "monitor_benchmark: vkm-sim did not start\n");
      return 1;
    }
    ReportCycle("cycle, controller section (0)", simulator.Port(), vkm::kNodeController, 36, 10);
    ReportCycle("cycle, GPS section (20)", simulator.Port(), vkm::kNodeGps, 28, 10);
    std::printf("%-34s %7lld ms   over %d s, controller section shown\n", "window thread, longest stall",
                static_cast<long long>(LongestWindowStall(simulator.Port(), vkm::kNodeController, seconds)), seconds);
  }

  const double before = ProcessorSeconds();
  {
    vkm::SharedSnapshot snapshot;
    vkm::TMainPanelControl monitor(QDir(scratch.path()).filePath("no-such-port"), snapshot, [](vkm::MonitorCycle) {});
    monitor.start();
    QThread::sleep(static_cast<unsigned long>(seconds));
    monitor.Stop();
  }
  const double used = ProcessorSeconds() - before;
  std::printf("%-34s %7.2f s    per minute of running (%.2f s in %d s)\n", "processor time, no port", used * 60 / seconds,
              used, seconds);
  return 0;
}
