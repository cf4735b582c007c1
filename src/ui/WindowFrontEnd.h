#pragma once

// The device actions' front end in the window: texts, colours and progress
// posted to the window's thread in order, waits that keep the window
// painted but take no user input, and the window's own steps (monitor,
// lock, panels, identity, restart delay, countdown, clipboard).

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <functional>
#include <memory>

#include "link/DeviceFrontEnd.h"

namespace vkm {

class TForm1;

// One status line of the window: a label with its progress bar (or none),
// or the hidden status label whose text goes to status bar panel 3.
class WindowReport : public OperationReport {
 public:
  WindowReport(TForm1& window, QLabel* label, QProgressBar* bar) : window_(window), label_(label), bar_(bar) {}

  void ShowStatus(const QString& text, TextColour colour) override;
  void SetProgressMaximum(int maximum) override;
  void SetProgress(int position) override;

 private:
  void OnWindowThread(std::function<void()> update);

  TForm1& window_;
  QPointer<QLabel> label_;
  QPointer<QProgressBar> bar_;
};

class WindowFrontEnd : public DeviceFrontEnd {
 public:
  explicit WindowFrontEnd(TForm1& window);

  QString PortName() const override;
  OperationReport& Report(StatusTarget target) override;
  void WaitFor(QThread& worker) override;
  void StopMonitor() override;
  void StartMonitor() override;
  void SelectControllerSection() override;
  void LockActions() override;
  void UnlockActions() override;
  void StorePanel() override;
  void RefillPanel() override;
  void ShowIdentity(const IdentityTexts& identity) override;
  bool ClearModeMemory() const override;
  void ShowConfigurationFileName(const QString& name) override;
  void StartRestartDelay() override;
  bool RunFactoryResetCountdown() override;
  void CopyToClipboard(const QString& text) override;
  void EnableSystemParameterProgramming() override;

 private:
  TForm1& window_;
  WindowReport actionName_;
  WindowReport sysParMessage_;
  WindowReport hidden_;
};

}  // namespace vkm
