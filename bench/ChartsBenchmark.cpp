// The window's thread time per monitor cycle spent on the state history:
// adding the cycle's sample, and with the chart window open, redrawing it,
// with 24 hours of history behind it.
//
//   build/bench/charts_benchmark

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>

#include "monitor/StateHistory.h"
#include "ui/StateCharts.h"
#include "ui/UserDialogs.h"

namespace {

constexpr qint64 kCycleMs = 300;

vkm::StateSample Sample(qint64 time, int n) {
  vkm::StateSample sample;
  sample.time = time;
  for (std::size_t k = 0; k < sample.levels.size(); ++k) sample.levels[k] = static_cast<uint16_t>((n * 7 + k * 500) % 4096);
  sample.supply = static_cast<uint8_t>(120 + n % 8);
  sample.battery = 85;
  sample.temperaturePresent = true;
  sample.temperature = static_cast<int8_t>(20 + n % 5);
  sample.signal = static_cast<uint8_t>(n % 32);
  return sample;
}

// A full day of samples, the last one now.
vkm::StateHistory DayOfHistory(qint64& now) {
  vkm::StateHistory history;
  now = QDateTime::currentMSecsSinceEpoch();
  const auto count = static_cast<qint64>(history.Capacity());
  for (qint64 n = 0; n < count; ++n) history.Add(Sample(now - (count - n) * kCycleMs, static_cast<int>(n)));
  return history;
}

vkm::InputZone Zone(int input) {
  vkm::InputZone zone;
  zone.input = input;
  zone.lo = 1365;
  zone.hi = 2730;
  zone.rule = 2;
  zone.unit = "%";
  return zone;
}

void CycleWithChartsClosed(benchmark::State& state) {
  qint64 now = 0;
  vkm::StateHistory history = DayOfHistory(now);
  int n = 0;
  for (auto _ : state) history.Add(Sample(now += kCycleMs, ++n));
}
BENCHMARK(CycleWithChartsClosed)->Unit(benchmark::kMicrosecond);

void CycleWithChartsOpen(benchmark::State& state) {
  qint64 now = 0;
  vkm::StateHistory history = DayOfHistory(now);
  vkm::StandardDialogs dialogs;
  vkm::TFormStateCharts charts(history, Zone, dialogs);
  charts.resize(900, 700);
  charts.show();
  QApplication::processEvents();
  int n = 0;
  for (auto _ : state) {
    history.Add(Sample(now += kCycleMs, ++n));
    charts.Refresh();
    charts.repaint();  // the paint the event loop would do
  }
}
BENCHMARK(CycleWithChartsOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
