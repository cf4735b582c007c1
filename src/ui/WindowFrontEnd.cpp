#include "ui/WindowFrontEnd.h"

#include <QCheckBox>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPushButton>
#include <QThread>

#include "model/SectionTree.h"
#include "ui/LiveDisplays.h"
#include "ui/MainWindow.h"
#include "ui/PageChild.h"
#include "ui/StatusColours.h"

namespace vkm {

// A worker calls these from its own thread: each update is posted to the
// window's thread, where the posted calls run in the order they were made.
// The action itself calls them on the window's thread once the workers
// before have ended and their updates have been shown: then at once.
void WindowReport::OnWindowThread(std::function<void()> update) {
  if (QThread::currentThread() == window_.thread()) {
    update();
  } else {
    QMetaObject::invokeMethod(&window_, std::move(update), Qt::QueuedConnection);
  }
}

void WindowReport::ShowStatus(const QString& text, TextColour colour) {
  OnWindowThread([this, text, colour] {
    if (!label_) {
      // The hidden status label: what it says shows in status bar panel 3.
      window_.SetStatusPanel(3, text);
      return;
    }
    label_->setText(text);
    ShowStatusColour(label_, colour);
  });
}

void WindowReport::SetProgressMaximum(int maximum) {
  OnWindowThread([this, maximum] {
    if (bar_) bar_->setMaximum(maximum);
  });
}

void WindowReport::SetProgress(int position) {
  OnWindowThread([this, position] {
    if (bar_) bar_->setValue(position);
  });
}

WindowFrontEnd::WindowFrontEnd(TForm1& window)
    : window_(window),
      actionName_(window, Child<QLabel>(window.Page(kNodeController), "ActionName"),
                  Child<QProgressBar>(window.Page(kNodeController), "ProgressBar1")),
      sysParMessage_(window, Child<QLabel>(window.Page(kNodeSystemParameters), "LabelSysParMsg"),
                     Child<QProgressBar>(window.Page(kNodeSystemParameters), "ProgressBarSysPar")),
      hidden_(window, nullptr, nullptr) {}

QString WindowFrontEnd::PortName() const { return window_.PortName(); }

OperationReport& WindowFrontEnd::Report(StatusTarget target) {
  switch (target) {
    case StatusTarget::ActionName: return actionName_;
    case StatusTarget::LabelSysParMsg: return sysParMessage_;
    case StatusTarget::TMPLabel: return hidden_;
  }
  return hidden_;
}

void WindowFrontEnd::WaitFor(QThread& worker) {
  // The window keeps painting and showing what the worker posts, but the
  // user's clicks and keys wait until the operation has ended.
  QEventLoop loop;
  QObject::connect(&worker, &QThread::finished, &loop, &QEventLoop::quit);
  if (!worker.isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  worker.wait();
  // What the worker posted before it ended is shown before the action goes on.
  QCoreApplication::sendPostedEvents(&window_);
}

void WindowFrontEnd::StopMonitor() { window_.StopMonitor(); }
void WindowFrontEnd::StartMonitor() { window_.StartMonitor(); }
void WindowFrontEnd::SelectControllerSection() { window_.SelectNode(kNodeController); }
void WindowFrontEnd::LockActions() { window_.LockActions(); }
void WindowFrontEnd::UnlockActions() { window_.UnlockActions(); }
void WindowFrontEnd::StorePanel() { window_.StorePanel(); }
void WindowFrontEnd::RefillPanel() { window_.RefillPanel(); }
void WindowFrontEnd::ShowIdentity(const IdentityTexts& identity) { window_.Live().ShowIdentity(identity); }

bool WindowFrontEnd::ClearModeMemory() const {
  const auto* box = Child<QCheckBox>(window_.Page(kNodeController), "CheckBoxClearSaveArea");
  return box && box->isChecked();
}

void WindowFrontEnd::ShowConfigurationFileName(const QString& name) { window_.SetStatusPanel(0, name); }
void WindowFrontEnd::StartRestartDelay() { window_.StartRestartDelay(); }

bool WindowFrontEnd::RunFactoryResetCountdown() {
  return window_.Dialogs().RunFactoryResetCountdown(&window_, [this] { return window_.Connected(); });
}

void WindowFrontEnd::CopyToClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

void WindowFrontEnd::EnableSystemParameterProgramming() {
  if (auto* program = Child<QPushButton>(window_.Page(kNodeSystemParameters), "BitBtnProgSysPar")) {
    program->setEnabled(true);
  }
}

}  // namespace vkm
