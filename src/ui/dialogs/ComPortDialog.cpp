/*
 * Builds the dialog for choosing a serial port. A combo box lists the system's ports again each
 * time it drops down. "OK" stores the chosen name first and then tries to open that port, so
 * ChosenPort reports the name even when opening fails. A port that opens accepts the dialog. One
 * that fails brings up a warning with advice matched to that failure, and the dialog stays open
 * for another choice.
 */
#include "ui/dialogs/ComPortDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "link/PortOpenFailure.h"
#include "link/SerialPort.h"

namespace vkm {
namespace {

// The ports come and go while the program runs (adapters plugged in and
// out), so the list is taken afresh each time it drops down.
class PortComboBox : public QComboBox {
 public:
  explicit PortComboBox(QWidget* parent) : QComboBox(parent) {}

  // The ports present, with `keep` among them and selected.
  void Refill(const QString& keep) {
    // A name the system no longer lists is put at the front, so it can still be chosen. An empty
    // `keep` is never added; indexOf then gives -1 and nothing is selected.
    QStringList names = AvailablePortNames();
    if (!keep.isEmpty() && !names.contains(keep)) names.prepend(keep);
    clear();
    addItems(names);
    setCurrentIndex(static_cast<int>(names.indexOf(keep)));
  }

  void showPopup() override {
    // The current text is passed in because clear() inside Refill would otherwise lose the
    // selection.
    Refill(currentText());
    QComboBox::showPopup();
  }
};

}  // namespace

QString TFormCOMPortConfig::Caption() { return QString::fromUtf8("Выбор COM порта"); }

QString TFormCOMPortConfig::ErrorText() {
  return QString::fromUtf8("Не возможно открыть указанный COM порт, возможно он занят другим приложением.");
}

TFormCOMPortConfig::TFormCOMPortConfig(const QString& current, QWidget* parent) : QDialog(parent) {
  setObjectName("TFormCOMPortConfig");
  setWindowTitle(Caption());

  auto* ports = new PortComboBox(this);
  ports->setObjectName("ComComboBox1");
  ports->setMinimumWidth(200);
  ports->Refill(current);
  ComComboBox1_ = ports;

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName("Button1");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &TFormCOMPortConfig::Button1Click);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName("Button2");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ports);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormCOMPortConfig::Button1Click() {
  chosen_ = ComComboBox1_->currentText();
  // No value means the port opened; a failure value chooses the advice shown below.
  const std::optional<PortOpenFailure> failure = TryOpenPort(*chosen_);
  if (!failure) {
    accept();
    return;
  }
  // The box is modal and lives on the stack. After it closes, the dialog is neither accepted nor
  // rejected.
  QMessageBox box(QMessageBox::Warning, windowTitle(), ErrorText(), QMessageBox::Ok, this);
  box.setObjectName("PortErrorBox");
  box.setInformativeText(PortOpenAdvice(*failure));
  box.exec();
}

}  // namespace vkm
