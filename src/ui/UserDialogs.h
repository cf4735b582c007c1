#pragma once

// The questions and messages the window puts to the user, behind one
// interface so that tests can answer them.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace vkm {

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  // The chosen file, or an empty string when the user cancels.
  virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& presetName) = 0;
  virtual QString OpenFileName(QWidget* parent, const QString& title, const QString& directory) = 0;
  // A question with Yes and No; true for Yes.
  virtual bool AskYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
  virtual void Warn(QWidget* parent, const QString& title, const QString& text) = 0;

  // The serial port dialog, opened on `current`. The port its last "OK"
  // chose, whether or not that port opened; no value when "OK" was never
  // pressed.
  virtual std::optional<QString> ChoosePort(QWidget* parent, const QString& current) = 0;
  // The value an analogue input measures now, as the user types it; no
  // value when cancelled.
  virtual std::optional<double> AskCalibrationValue(QWidget* parent) = 0;
  // The countdown before a factory reset; true when it ran out while
  // `connected` held (an empty function is not asked).
  virtual bool RunFactoryResetCountdown(QWidget* parent, std::function<bool()> connected) = 0;
};

// The platform's file dialogs and message boxes.
class StandardDialogs : public UserDialogs {
 public:
  QString SaveFileName(QWidget* parent, const QString& title, const QString& presetName) override;
  QString OpenFileName(QWidget* parent, const QString& title, const QString& directory) override;
  bool AskYesNo(QWidget* parent, const QString& title, const QString& text) override;
  void Warn(QWidget* parent, const QString& title, const QString& text) override;
  std::optional<QString> ChoosePort(QWidget* parent, const QString& current) override;
  std::optional<double> AskCalibrationValue(QWidget* parent) override;
  bool RunFactoryResetCountdown(QWidget* parent, std::function<bool()> connected) override;
};

}  // namespace vkm
