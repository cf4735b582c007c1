#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QComboBox;

namespace vkm {

// "Выбор COM порта": the user picks a serial port, which is tried at once.
// A port that opens closes the dialog; one that does not is reported and
// the dialog stays for another choice.
class TFormCOMPortConfig : public QDialog {
  Q_OBJECT

 public:
  // `current` is selected when the dialog opens, listed even when the
  // system does not offer it (a terminal given by path, a port unplugged).
  explicit TFormCOMPortConfig(const QString& current, QWidget* parent = nullptr);

  // The port the last "OK" chose, whether or not it opened; no value when
  // "OK" was never pressed.
  const std::optional<QString>& ChosenPort() const { return chosen_; }

  static QString Caption();
  static QString ErrorText();

 private:
  void Button1Click();

  QComboBox* ComComboBox1_ = nullptr;
  std::optional<QString> chosen_;
};

}  // namespace vkm
