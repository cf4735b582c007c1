/*
 * The device front end for a console. Status texts and the progress bar go to err, and clipboard
 * text goes to out; every write takes outputLock_ so that concurrent reports do not mix their
 * output. Three ConsoleReports stand for the window's status targets: two print, and only those
 * get a progress bar on a terminal. ShowIdentity keeps the first real IMEI and runs the identified
 * hook once. The factory reset countdown polls the controller through a monitor, so a lost link
 * cancels it.
 */
#include "ConsoleFrontEnd.h"

#include <QThread>
#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>

#include "ColourWords.h"
#include "model/SectionTree.h"
#include "monitor/MainPanelControl.h"

namespace vkm {

std::atomic<bool> gInterrupted{false};

namespace {

constexpr auto kRestartDelay = std::chrono::milliseconds(3000);
constexpr int kProgressWidth = 40;
constexpr auto kConnectionPoll = std::chrono::milliseconds(50);

// The connection counts as lost once a cycle has ended without an answer.
bool ConnectionLost(const TMainPanelControl& monitor) { return monitor.Cycles() > 0 && !monitor.Connected(); }

// Waits for the duration; false as soon as the connection is lost or
// Ctrl+C is pressed.
bool SleepWhileConnected(const TMainPanelControl& monitor, std::chrono::milliseconds duration) {
  // Checks before each step; the check after the loop covers the last step.
  for (auto slept = std::chrono::milliseconds(0); slept < duration; slept += kConnectionPoll) {
    if (ConnectionLost(monitor) || gInterrupted) return false;
    std::this_thread::sleep_for(kConnectionPoll);
  }
  return !ConnectionLost(monitor) && !gInterrupted;
}

}  // namespace

void ConsoleReport::ShowStatus(const QString& text, TextColour colour) {
  // The hidden report neither prints nor updates lastStatus_.
  if (!visible_) return;
  std::lock_guard<std::mutex> lock(outputLock_);
  lastStatus_ = text.toStdString();
  err_ << ColourWord(colour) << ' ' << lastStatus_ << std::endl;
}

void ConsoleReport::SetProgressMaximum(int maximum) { maximum_ = maximum; }

void ConsoleReport::SetProgress(int position) {
  // No bar is drawn until a positive maximum is set, which also keeps the division below from
  // dividing by zero.
  if (!progressBar_ || maximum_ <= 0) return;
  // For example, position 25 of 100 fills 40*25/100 = 10 of the 40 cells. The carriage return
  // redraws the bar on the same line, and a newline ends it at the maximum.
  const int filled = kProgressWidth * position / maximum_;
  std::lock_guard<std::mutex> lock(outputLock_);
  err_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
       << std::string(static_cast<std::size_t>(kProgressWidth - filled), ' ') << "] " << position << '/' << maximum_;
  if (position >= maximum_) err_ << '\n';
  err_ << std::flush;
}

ConsoleFrontEnd::ConsoleFrontEnd(ConsoleOptions options, ConfigurationDocument& document, std::ostream& out,
                                 std::ostream& err)
    : options_(std::move(options)),
      document_(document),
      out_(out),
      err_(err),
      actionName_(err, outputLock_, lastStatus_, true, options_.progressBar && isatty(STDERR_FILENO) != 0),
      sysParMessage_(err, outputLock_, lastStatus_, true, options_.progressBar && isatty(STDERR_FILENO) != 0),
      hidden_(err, outputLock_, lastStatus_, false, false) {}

std::string ConsoleFrontEnd::LastStatus() {
  std::lock_guard<std::mutex> lock(outputLock_);
  return lastStatus_;
}

void ConsoleFrontEnd::ShowIdentity(const IdentityTexts& identity) {
  // What the window shows while nothing answers is no controller's.
  static const QString kNoImei = IdentityTextsOf(PlaceholderIdentity()).iGSMIMEILabel;
  // Only the first real identity counts. The IMEI is trimmed before the hook sees it together with
  // the document.
  if (identifiedOnce_ || identity.iGSMIMEILabel == kNoImei) return;
  identifiedOnce_ = true;
  imei_ = identity.iGSMIMEILabel.trimmed().toStdString();
  if (identified_) identified_(imei_, document_);
}

OperationReport& ConsoleFrontEnd::Report(StatusTarget target) {
  switch (target) {
    case StatusTarget::ActionName: return actionName_;
    case StatusTarget::LabelSysParMsg: return sysParMessage_;
    case StatusTarget::TMPLabel: return hidden_;
  }
  // Fallback for a target outside the enum.
  return hidden_;
}

// Operations run synchronously: the caller blocks until the worker thread ends.
void ConsoleFrontEnd::WaitFor(QThread& worker) { worker.wait(); }

void ConsoleFrontEnd::SelectControllerSection() {
  // The edited panel is stored into the document before node_ becomes 0, so edits on the current
  // section are kept.
  StorePanel();
  node_ = 0;
}

void ConsoleFrontEnd::StorePanel() { PanelToImage(panels_, node_, document_); }

void ConsoleFrontEnd::RefillPanel() { ImageToPanel(document_, node_, panels_); }

void ConsoleFrontEnd::StartRestartDelay() {
  // Lets the controller come back before a script's next command.
  std::this_thread::sleep_for(kRestartDelay);
}

bool ConsoleFrontEnd::RunFactoryResetCountdown() {
  err_ << "Через указанное время будет произведен сброс параметров конфигурации к заводским, пароль защиты "
          "конфигурации будет сброшен. Не отключайте контроллер от PC, связь не должна прерываться, иначе "
          "процедуру сброса придется повторить сначала. (Ctrl+C: отмена)\n";
  // The monitor polls the controller as the window's does; on a section
  // without live data each cycle only identifies it.
  SharedSnapshot snapshot;
  MonitorSnapshot identifyOnly;
  identifyOnly.selectedNode = kNodeGsm;
  snapshot.Publish(identifyOnly);
  // The cycle callback ignores its argument; only Cycles() and Connected() are read.
  TMainPanelControl monitor(options_.port, snapshot, [](MonitorCycle) {});
  monitor.start();
  const bool terminal = isatty(STDERR_FILENO) != 0;
  bool completed = false;
  // Counts down from countdownSeconds to 0 and sleeps after each count. With 3 it prints 3, 2, 1,
  // 0 and completes after four one-second sleeps. A lost link or Ctrl+C breaks out early.
  for (int left = options_.countdownSeconds;; --left) {
    {
      std::lock_guard<std::mutex> lock(outputLock_);
      // On a terminal each count overwrites the last with \r, and the trailing spaces clear
      // leftover digits; otherwise each count goes on its own line.
      err_ << (terminal ? "\r" : "") << left << " Сек." << (terminal ? "   " : "\n") << std::flush;
    }
    if (!SleepWhileConnected(monitor, std::chrono::seconds(1))) break;
    if (left == 0) {
      completed = true;
      break;
    }
  }
  if (terminal) err_ << "\n";
  monitor.Stop();
  // gInterrupted is tested first, so Ctrl+C is reported as a cancellation even when the link
  // dropped as well.
  if (!completed) err_ << (gInterrupted ? "Сброс отменен\n" : "Связь с контроллером прервана\n");
  return completed;
}

void ConsoleFrontEnd::CopyToClipboard(const QString& text) {
  std::lock_guard<std::mutex> lock(outputLock_);
  out_ << text.toStdString() << std::endl;
}

}  // namespace vkm
