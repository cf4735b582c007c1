#pragma once

// The device actions' front end on a console: status texts go to standard
// error as "<colour> <text>" lines, with a progress bar when that is a
// terminal (and the options allow one), so that standard output carries only a verb's data; the factory
// reset countdown runs on the console.

#include <QString>
#include <atomic>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "link/DeviceFrontEnd.h"
#include "model/PanelSet.h"

namespace vkm {

// One status line of the window, printed instead of shown. A visible one
// also leaves its text in `lastStatus` (under `outputLock`).
class ConsoleReport : public OperationReport {
 public:
  ConsoleReport(std::ostream& err, std::mutex& outputLock, std::string& lastStatus, bool visible, bool progressBar)
      : err_(err), outputLock_(outputLock), lastStatus_(lastStatus), visible_(visible), progressBar_(progressBar) {}

  void ShowStatus(const QString& text, TextColour colour) override;
  void SetProgressMaximum(int maximum) override;
  void SetProgress(int position) override;

 private:
  std::ostream& err_;
  std::mutex& outputLock_;
  std::string& lastStatus_;
  bool visible_;
  bool progressBar_;
  int maximum_ = 0;
};

struct ConsoleOptions {
  QString port;
  bool clearModeMemory = false;
  int countdownSeconds = 1800;
  // On a terminal; several ports printing at once go without one.
  bool progressBar = true;
};

class ConsoleFrontEnd : public DeviceFrontEnd {
 public:
  ConsoleFrontEnd(ConsoleOptions options, ConfigurationDocument& document, std::ostream& out, std::ostream& err);

  // The section whose panel model stands for the window's visible panel.
  void SelectSection(int node) { node_ = node; }
  PanelSet& Panels() { return panels_; }

  // Runs once, when a controller first identifies itself (before an action
  // sends its password or writes anything), with the IMEI it reported.
  using IdentifiedHook = std::function<void(const std::string& imei, ConfigurationDocument& document)>;
  void OnIdentified(IdentifiedHook hook) { identified_ = std::move(hook); }
  // The IMEI the controller reported; empty while none has answered.
  const std::string& Imei() const { return imei_; }
  // The last status text printed; empty when none was.
  std::string LastStatus();

  QString PortName() const override { return options_.port; }
  OperationReport& Report(StatusTarget target) override;
  void WaitFor(QThread& worker) override;
  void StopMonitor() override {}
  void StartMonitor() override {}
  void SelectControllerSection() override;
  void LockActions() override {}
  void UnlockActions() override {}
  void StorePanel() override;
  void RefillPanel() override;
  void ShowIdentity(const IdentityTexts& identity) override;
  bool ClearModeMemory() const override { return options_.clearModeMemory; }
  void ShowConfigurationFileName(const QString&) override {}
  void StartRestartDelay() override;
  bool RunFactoryResetCountdown() override;
  void CopyToClipboard(const QString& text) override;
  void EnableSystemParameterProgramming() override {}

 private:
  ConsoleOptions options_;
  ConfigurationDocument& document_;
  std::ostream& out_;
  std::ostream& err_;
  std::mutex outputLock_;
  std::string lastStatus_;
  ConsoleReport actionName_;
  ConsoleReport sysParMessage_;
  ConsoleReport hidden_;
  PanelSet panels_;
  int node_ = 0;
  IdentifiedHook identified_;
  bool identifiedOnce_ = false;
  std::string imei_;
};

// Set by Ctrl+C: ends a countdown or a watch.
extern std::atomic<bool> gInterrupted;

}  // namespace vkm
