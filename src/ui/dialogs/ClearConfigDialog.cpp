#include "ui/dialogs/ClearConfigDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vkm {
namespace {

constexpr int kClientWidth = 361;
constexpr int kClientHeight = 161;
constexpr int kTickMs = 1000;

}  // namespace

TFormClearConfig::TFormClearConfig(std::function<bool()> connected, QWidget* parent, int seconds)
    : QDialog(parent), connected_(std::move(connected)) {
  setObjectName("TFormClearConfig");
  setWindowTitle(QString::fromUtf8("Сброс конфигурации"));
  // A title without buttons: the count must not be left by the window frame.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(kClientWidth, kClientHeight);

  auto* text = new QLabel(
      QString::fromUtf8("Через указанное время будет произведен сброс параметров конфигурации к заводским, пароль "
                        "защиты конфигурации будет сброшен. Не отключайте контроллер от PC, связь не должна "
                        "прерываться, иначе процедуру сброса придется повторить сначала."),
      this);
  text->setObjectName("Label1");
  text->setWordWrap(true);

  // The bar starts full and empties with the seconds.
  ProgressBar1_ = new QProgressBar(this);
  ProgressBar1_->setObjectName("ProgressBar1");
  ProgressBar1_->setTextVisible(false);
  ProgressBar1_->setRange(0, seconds);
  ProgressBar1_->setValue(seconds);

  LabelCountDoenSec_ = new QLabel(this);
  LabelCountDoenSec_->setObjectName("LabelCountDoenSec");
  ShowSecondsLeft();

  auto* cancel = new QPushButton(QString::fromUtf8("Отмена"), this);
  cancel->setObjectName("Button1");
  connect(cancel, &QPushButton::clicked, this, [this] { Finish(false); });

  // The seconds and the button share a row, so that the warning keeps
  // room for all its lines in the small window.
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(LabelCountDoenSec_);
  bottom->addStretch();
  bottom->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setSpacing(4);
  layout->addWidget(text);
  layout->addWidget(ProgressBar1_);
  layout->addLayout(bottom);

  Timer1_ = new QTimer(this);
  Timer1_->setObjectName("Timer1");
  Timer1_->setInterval(kTickMs);
  connect(Timer1_, &QTimer::timeout, this, &TFormClearConfig::Timer1Timer);
  Timer1_->start();
}

void TFormClearConfig::Timer1Timer() {
  if (connected_ && !connected_()) {
    Finish(false);
    return;
  }
  if (ProgressBar1_->value() > 0) {
    ProgressBar1_->setValue(ProgressBar1_->value() - 1);
    ShowSecondsLeft();
    return;
  }
  Finish(true);
}

void TFormClearConfig::Finish(bool completed) {
  Timer1_->stop();
  completed_ = completed;
  done(completed ? Accepted : Rejected);
}

void TFormClearConfig::ShowSecondsLeft() {
  LabelCountDoenSec_->setText(QString::number(ProgressBar1_->value()) + QString::fromUtf8(" Сек."));
}

// "Отмена" and the two automatic endings are the only ways out: neither the
// Escape key nor the window manager ends the count.
void TFormClearConfig::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TFormClearConfig::closeEvent(QCloseEvent* event) {
  if (Timer1_->isActive()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace vkm
