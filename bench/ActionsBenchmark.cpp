// The window's device actions against the virtual controller paced like a
// 19200-baud line: how long "Считать", "Программировать" and "Сравнить"
// (with the list of differences it then shows) take from the window, set against the line time of their frames plus the byte each
// exchange reads and discards after the mode switch, and the longest time
// the window's thread is kept from its work meanwhile (a 10 ms timer
// measuring its own lateness).
//
//   build/bench/actions_benchmark

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchSupport.h"
#include "ui/MainWindow.h"

namespace {

constexpr double kMillisecondsPerByte = 10.0 * 1000.0 / 19200.0;  // 10 bits a byte
constexpr int kDiscardedByteMs = 100;

// Bytes on the line, both directions, mode switches included (as in
// bench/transfer).
constexpr int kIdentify = 7 + 5 + 93;
constexpr int kPassword = 7 + 14 + 6;
constexpr int kReadArea = 14 * 13 + 13 * 267 + 203;
constexpr int kWriteArea = 13 * 267 + 203 + 14 * 13;
constexpr int kRestart = 7 + 6 + 6;
constexpr int kReadBytes = kIdentify + kPassword + 7 + kReadArea;
constexpr int kProgramBytes = kIdentify + kPassword + 7 + kWriteArea + kReadArea + kRestart;
constexpr int kCompareBytes = kReadBytes;
// Bytes of the editor's image changed before the comparison: a few in
// shown controls of several sections, one that no control shows.
constexpr std::size_t kChangedBytes[] = {20, 150, 400, 900, 1500, 2200, 3000};

struct Measured {
  qint64 total = 0;
  qint64 longestStall = 0;
};

Measured Run(QAction& action) {
  vkm::bench::StallMeter stalls;
  QElapsedTimer clock;
  clock.start();
  action.trigger();
  return {clock.elapsed(), stalls.LongestStall()};
}

void Report(const char* what, const Measured& measured, int bytes, int discards) {
  const double line = bytes * kMillisecondsPerByte;
  const double expected = line + discards * kDiscardedByteMs;
  std::printf("%-16s %6lld ms   line %5.0f ms + %d x %d ms = %5.0f ms   ratio %.2f   longest stall %lld ms\n", what,
              static_cast<long long>(measured.total), line, discards, kDiscardedByteMs, expected,
              static_cast<double>(measured.total) / expected, static_cast<long long>(measured.longestStall));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QTemporaryDir scratch;
  QDir::setCurrent(scratch.path());
  // The configuration history the actions keep goes to the scratch too.
  qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.filePath("data")));
  vkm::bench::Simulator simulator({"--line-rate"});
  const QString port = simulator.Port();
  if (port.isEmpty()) {
    std::fprintf(stderr, "actions_benchmark: vkm-sim did not start\n");
    return 1;
  }

  vkm::TForm1::Options options;
  options.portOverride = port;
  vkm::TForm1 window(options);
  window.show();
  auto* readConf = window.findChild<QAction*>("ReadConf");
  auto* programm = window.findChild<QAction*>("Programm");
  auto* compareConf = window.findChild<QAction*>("CompareConf");
  const auto waitForActions = [&] {
    QElapsedTimer waiting;
    waiting.start();
    while (!(readConf->isEnabled() && window.Connected()) && waiting.elapsed() < 15000) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
  };
  waitForActions();
  Report("ReadConf", Run(*readConf), kReadBytes, 3);
  // Programming ends with the restart command; the 3000 ms restart delay
  // that follows is not the action's own time.
  Report("Programm", Run(*programm), kProgramBytes, 5);

  waitForActions();
  for (std::size_t offset : kChangedBytes) window.Document().image[offset] ^= 0x01;
  Report("CompareConf", Run(*compareConf), kCompareBytes, 3);
  auto* show = window.findChild<QPushButton*>("ShowDifferences");
  if (!show || !show->isVisible()) {
    std::fprintf(stderr, "actions_benchmark: the comparison found no differences\n");
    return 1;
  }
  QElapsedTimer listing;
  listing.start();
  show->click();
  auto* list = window.findChild<QTableWidget*>("DifferenceList");
  QApplication::processEvents();
  std::printf("%-16s %6lld ms   %d rows\n", "list shown", static_cast<long long>(listing.elapsed()),
              list ? list->rowCount() : -1);
  return 0;
}
