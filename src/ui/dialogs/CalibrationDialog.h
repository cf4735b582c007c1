#pragma once

#include <QDialog>

class QLineEdit;

namespace vkm {

// "Калибровка входа": asks for the value an analogue input measures now.
class TFormCalibration : public QDialog {
  Q_OBJECT

 public:
  explicit TFormCalibration(QWidget* parent = nullptr);

  // The value typed, once "OK" has accepted it; 0 before.
  double DesiredValue() const { return desired_; }

 private:
  void Button1Click();

  QLineEdit* MaskEditNeedVal_ = nullptr;
  double desired_ = 0.0;
};

}  // namespace vkm
