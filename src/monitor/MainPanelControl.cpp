/*
 * Runs the live monitor loop. Each pass copies the shared snapshot and identifies the controller
 * through a one-off TReadData worker. Only for a supported controller does it read what the
 * selected section needs, decode it into a MonitorCycle and pass that to the sink. Every request
 * goes through Run, which stores whether the port opened and the last status text in plain members
 * that Cycle, Serve and the loop read right after. Only the connection flag and the cycle count
 * are atomics.
 */
#include "monitor/MainPanelControl.h"

#include <QDateTime>
#include <chrono>

#include "model/SectionTree.h"
#include "monitor/ClockDisplay.h"
#include "monitor/InputDisplay.h"
#include "monitor/KeyReaderDisplay.h"

namespace vkm {
namespace {

// A port that cannot be opened fails at once; the next try waits this long
// so that a missing port costs no processor time.
constexpr int kNoPortPauseMilliseconds = 300;
// Pause sleeps in steps of this size, so a stop request is noticed within about one step.
constexpr int kPauseStepMilliseconds = 10;
constexpr int kPasswordSize = 9;

// The hidden status label: the last text an operation showed, for the
// status bar. The worker writes it; the monitor reads it once the worker
// has ended.
class LastTextReport : public OperationReport {
 public:
  // Only the text is kept, so the last ShowStatus call of an operation wins; colour and progress
  // are dropped.
  void ShowStatus(const QString& text, TextColour) override { text_ = text; }
  void SetProgressMaximum(int) override {}
  void SetProgress(int) override {}
  const QString& Text() const { return text_; }

 private:
  QString text_;
};

}  // namespace

TMainPanelControl::TMainPanelControl(QString portName, const SharedSnapshot& snapshot, CycleSink sink,
                                     SerialPortFactory makePort)
    : portName_(std::move(portName)),
      snapshot_(snapshot),
      sink_(std::move(sink)),
      makePort_(std::move(makePort)),
      locale_(QLocale()) {}

TMainPanelControl::~TMainPanelControl() { Stop(); }

void TMainPanelControl::Stop() {
  requestInterruption();
  wait();
}

void TMainPanelControl::run() {
  while (!isInterruptionRequested()) {
    MonitorCycle cycle = Cycle(snapshot_.Read());
    sink_(std::move(cycle));
    // The count rises only after the sink has taken the cycle.
    cycles_.fetch_add(1, std::memory_order_acq_rel);
    // A controller that answers is polled again at once; only when the port failed to open does
    // the loop wait 300 ms, in 30 steps of 10 ms.
    if (!portOpened_) Pause(kNoPortPauseMilliseconds);
  }
}

void TMainPanelControl::Pause(int milliseconds) {
  for (int waited = 0; waited < milliseconds && !isInterruptionRequested(); waited += kPauseStepMilliseconds) {
    msleep(kPauseStepMilliseconds);
  }
}

bool TMainPanelControl::Run(OperationKind kind, uint8_t* data, int size) {
  LastTextReport report;
  // The worker has ended before Run returns, so data is filled and the report holds its final
  // text; a result of 0 counts as success.
  TReadData worker({kind, 0, data, size}, portName_, report, makePort_);
  worker.start();
  worker.wait();
  portOpened_ = worker.PortOpened();
  const bool done = worker.Result() == 0;
  lastStatus_ = report.Text();
  return done;
}

MonitorCycle TMainPanelControl::Cycle(const MonitorSnapshot& snapshot) {
  MonitorCycle cycle;
  cycle.node = snapshot.selectedNode;
  IdentityRecord record{};
  const bool identified = Run(OperationKind::ReadIdentity, record.data(), kIdentitySize);
  cycle.statusText = lastStatus_;
  if (!identified) {
    // Connected() is read before connected_ is cleared, so this is true only on the first failed
    // cycle after a success.
    cycle.lostController = Connected();
    cycle.identity = IdentityTextsOf(PlaceholderIdentity());
    cycle.actionName = std::make_pair(QString(), TextColour::Black);
    connected_.store(false, std::memory_order_release);
    // While nothing answers, the retries yield to everything else.
    setPriority(QThread::IdlePriority);
    return cycle;
  }
  cycle.identity = IdentityTextsOf(record);
  cycle.portAnswered = true;
  connected_.store(true, std::memory_order_release);
  setPriority(QThread::NormalPriority);

  // The device check comes first, so an unknown device never gets the version message, and only a
  // fully supported controller is served.
  if (!IsDeviceSupported(cycle.identity)) {
    cycle.identification = Identification::DeviceUnsupported;
    cycle.actionName = std::make_pair(UnsupportedDeviceText(cycle.identity), TextColour::Red);
  } else if (!IsVersionSupported(cycle.identity)) {
    cycle.identification = Identification::VersionUnsupported;
    cycle.actionName = std::make_pair(UnsupportedVersionText(cycle.identity), TextColour::Red);
  } else {
    cycle.identification = Identification::Supported;
    Serve(snapshot, cycle);
  }
  return cycle;
}

void TMainPanelControl::Serve(const MonitorSnapshot& snapshot, MonitorCycle& cycle) {
  const Section& section = SectionOf(cycle.node);
  // Replaces the identification's status text with that of the request that failed.
  const auto failed = [&cycle, this] { cycle.statusText = lastStatus_; };
  switch (section.live) {
    case LiveData::None: return;

    case LiveData::State: {
      ControllerState state{};
      const bool read = Run(OperationKind::ReadState, state.data(), kControllerStateSize);
      if (read) {
        cycle.state = state;
        cycle.stateTime = QDateTime::currentMSecsSinceEpoch();
      } else {
        failed();
      }
      if (section.kind == PanelKind::Controller) {
        cycle.dashboard = read ? DecodeDashboard(state, modeBackground_, locale_) : DashboardFailure();
        // The background is kept and handed to the next decode, so it carries over between cycles;
        // after a failure, DashboardFailure's background is what is kept.
        modeBackground_ = cycle.dashboard->modeBackground;
      } else if (section.kind == PanelKind::Power) {
        cycle.power = read ? DecodePower(state, locale_) : PowerFailure(locale_);
      } else if (section.kind == PanelKind::Input) {
        // Inputs count from 1 within the section: node section.first is input 1, so section.first
        // + 3 is input 4.
        cycle.inputLevel = read ? InputLevel(state, cycle.node - section.first + 1) : 0;
      }
      return;
    }

    case LiveData::Clock: {
      cycle.pcClock = PcClockText(QDateTime::currentDateTime(), locale_);
      // While the user edits the controller's time, only the PC clock is refreshed and no request
      // goes out.
      if (snapshot.controllerTimeEditing) return;
      ControllerState state{};
      if (Run(OperationKind::ReadState, state.data(), kControllerStateSize)) {
        cycle.state = state;
        cycle.stateTime = QDateTime::currentMSecsSinceEpoch();
        cycle.controllerClock = ControllerClockText(state);
      } else {
        failed();
      }
      return;
    }

    case LiveData::Gps: {
      GpsState gps{};
      if (Run(OperationKind::ReadGps, gps.data(), kGpsStateSize)) {
        cycle.gps = DecodeGps(gps, locale_);
        if (ShowsData(gps)) cycle.lastFix = gps;
      } else {
        failed();
        cycle.gps = GpsCleared();
      }
      return;
    }

    case LiveData::KeyReader: {
      KeyReaderCycle keys;
      std::array<uint8_t, kPasswordSize> password = snapshot.password;
      KeyReaderState reader{};
      // The password goes out before every read; when it is refused the read is skipped and no
      // status text is copied.
      if (!Run(OperationKind::SendPassword, password.data(), kPasswordSize)) {
        keys.passwordRefused = true;
      } else if (!Run(OperationKind::ReadKeyReader, reader.data(), kKeyReaderStateSize)) {
        keys.readFailed = true;
        failed();
      } else if (KeyPresent(reader)) {
        keys.presentedKey = KeyCodeText(reader);
      }
      cycle.keyReader = keys;
      return;
    }
  }
}

}  // namespace vkm
