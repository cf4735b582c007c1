/*
 * Polls a port on its own thread by reading the controller's identity again and again, each time
 * on a fresh TReadData worker. The outcome of the latest read is kept in state_.
 * SleepWhileConnected lets another thread wait while watching that state and gInterrupted, and
 * Stop ends the loop and joins the thread.
 */
#include "ConnectionWatch.h"

#include <thread>

#include "ConsoleFrontEnd.h"
#include "link/Identity.h"
#include "link/OperationWorker.h"

namespace vkm {
namespace {

// The watch's operations show nothing.
class SilentReport : public OperationReport {
 public:
  void ShowStatus(const QString&, TextColour) override {}
  void SetProgressMaximum(int) override {}
  void SetProgress(int) override {}
};

}  // namespace

void ConnectionWatch::run() {
  SilentReport report;
  while (!isInterruptionRequested()) {
    IdentityRecord record{};
    TReadData worker({OperationKind::ReadIdentity, 0, record.data(), kIdentitySize}, portName_, report);
    worker.start();
    worker.wait();
    // A result of zero counts as connected; any other result counts as lost.
    state_ = worker.Result() == 0 ? kConnected : kLost;
  }
}

void ConnectionWatch::Stop() {
  requestInterruption();
  wait();
}

bool ConnectionWatch::SleepWhileConnected(std::chrono::milliseconds duration) {
  constexpr auto kStep = std::chrono::milliseconds(50);
  for (auto slept = std::chrono::milliseconds(0); slept < duration; slept += kStep) {
    // Checks before each 50 ms step, so a loss or Ctrl+C is noticed within about one step.
    if (state_ == kLost || gInterrupted) return false;
    std::this_thread::sleep_for(kStep);
  }
  return state_ != kLost && !gInterrupted;
}

}  // namespace vkm
