// Several controllers programmed at once: `vkmcfg program` on four
// controllers (vkm-sim paced like a 19200-baud line, each on its own
// pseudo-terminal) set against the same on one. Each port runs in a thread
// of its own, and the line is the bottleneck, so four should take hardly
// longer than one.
//
//   build/bench/multiport_benchmark [RUNS]    (best of RUNS, default 3)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kControllers = 4;
// vkmcfg waits this long for the controller to restart after programming;
// it is not the transfer's own time.
constexpr qint64 kRestartDelayMs = 3000;
constexpr int kTimeoutMs = 120000;

// One vkmcfg run with its history and settings kept in `scratch`; its
// exit status, -1 when it did not end normally.
int RunVkmcfg(const QStringList& args, const QString& scratch) {
  QProcess vkmcfg;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_DATA_HOME", scratch + "/data");
  environment.insert("XDG_CONFIG_HOME", scratch + "/config");
  environment.remove("VKM_PASSWORD");
  vkmcfg.setProcessEnvironment(environment);
  vkmcfg.setProcessChannelMode(QProcess::ForwardedOutputChannel);
  vkmcfg.setStandardErrorFile(QProcess::nullDevice());
  vkmcfg.start(VKMCFG_PATH, args);
  if (!vkmcfg.waitForFinished(kTimeoutMs) || vkmcfg.exitStatus() != QProcess::NormalExit) return -1;
  return vkmcfg.exitCode();
}

// The fastest of `runs` programs of the file on the ports, without the
// restart delay; -1 when one failed.
qint64 BestProgram(const std::vector<QString>& ports, const QString& file, const QString& scratch, int runs) {
  QStringList args;
  for (const QString& port : ports) args << "--port" << port;
  args << "program" << file;
  qint64 best = -1;
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer clock;
    clock.start();
    if (RunVkmcfg(args, scratch) != 0) return -1;
    const qint64 elapsed = clock.elapsed() - kRestartDelayMs;
    best = best < 0 ? elapsed : std::min(best, elapsed);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const int runs = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 3;
  QTemporaryDir scratch;
  const QString file = scratch.path() + "/factory.cnt";
  if (RunVkmcfg({"new", file}, scratch.path()) != 0) {
    std::fprintf(stderr, "multiport_benchmark: vkmcfg new failed\n");
    return 1;
  }
  std::vector<std::unique_ptr<vkm::bench::Simulator>> simulators;
  std::vector<QString> ports;
  for (int i = 0; i < kControllers; ++i) {
    simulators.push_back(std::make_unique<vkm::bench::Simulator>(
        QStringList{"--line-rate", "--imei", QString("35600000000000%1").arg(i + 1)}));
    ports.push_back(simulators.back()->Port());
    if (ports.back().isEmpty()) {
      std::fprintf(stderr, "multiport_benchmark: vkm-sim did not start\n");
      return 1;
    }
  }

  const qint64 one = BestProgram({ports.front()}, file, scratch.path(), runs);
  const qint64 four = BestProgram(ports, file, scratch.path(), runs);
  if (one <= 0 || four <= 0) {
    std::fprintf(stderr, "multiport_benchmark: a program failed\n");
    return 1;
  }
  std::printf("vkmcfg program, vkm-sim --line-rate, best of %d, without the %lld ms restart delay:\n", runs,
              static_cast<long long>(kRestartDelayMs));
  std::printf("  1 controller   %6lld ms\n", static_cast<long long>(one));
  std::printf("  %d controllers  %6lld ms   ratio %.2f\n", kControllers, static_cast<long long>(four),
              static_cast<double>(four) / static_cast<double>(one));
  return 0;
}
