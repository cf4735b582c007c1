/*
 * Asks the user for a number in a small modal dialog. The edit starts at "0", holds at most
 * kMaxValueLength characters and has its text selected, so typing replaces it. OK stores
 * TypedValue of the text in desired_ and accepts; Cancel rejects, which
 * StandardDialogs::AskCalibrationValue turns into no value.
 */
#include "ui/dialogs/CalibrationDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "monitor/Calibration.h"

namespace vkm {
namespace {

// The longest text the value edit accepts.
constexpr int kMaxValueLength = 10;

}  // namespace

TFormCalibration::TFormCalibration(QWidget* parent) : QDialog(parent) {
  setObjectName("TFormCalibration");
  setWindowTitle(QString::fromUtf8("Калибровка входа"));

  auto* prompt = new QLabel(QString::fromUtf8("Введите желаемое значение "), this);
  prompt->setObjectName("Label1");
  MaskEditNeedVal_ = new QLineEdit(QStringLiteral("0"), this);
  MaskEditNeedVal_->setObjectName("MaskEditNeedVal");
  MaskEditNeedVal_->setMaxLength(kMaxValueLength);
  prompt->setBuddy(MaskEditNeedVal_);

  // Enter in the edit reaches the default button: it acts as "OK".
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName("Button1");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &TFormCalibration::Button1Click);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName("Button2");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* value = new QHBoxLayout;
  value->addWidget(prompt);
  value->addWidget(MaskEditNeedVal_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(value);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Focus and selection make typing replace the initial "0".
  MaskEditNeedVal_->setFocus();
  MaskEditNeedVal_->selectAll();
}

void TFormCalibration::Button1Click() {
  // desired_ is set only on OK and read after exec, through DesiredValue.
  desired_ = TypedValue(MaskEditNeedVal_->text());
  accept();
}

}  // namespace vkm
