/*
 * Shows the UserDialogs questions modally, with Qt's file dialogs and message boxes and with the
 * program's own port, calibration and factory-reset dialogs. Both file methods share
 * RunFileDialog, which filters for configuration files. An empty string is its answer for cancel.
 * The three custom dialogs are read back through their own accessors after exec, not through
 * exec's result.
 */
#include "ui/UserDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "ui/dialogs/CalibrationDialog.h"
#include "ui/dialogs/ClearConfigDialog.h"
#include "ui/dialogs/ComPortDialog.h"

namespace vkm {
namespace {

// The one filter, used by both opening and saving.
const QString kFilter = QString::fromUtf8("Файлы конфигурации (*.cnt)");
// Added by the dialog only when the typed name has no suffix of its own.
const QString kDefaultSuffix = QStringLiteral("cnt");

// `start` is a preset file name when saving, or a directory when opening.
QString RunFileDialog(QWidget* parent, const QString& title, const QString& start, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, title, start, kFilter);
  dialog.setAcceptMode(mode);
  dialog.setDefaultSuffix(kDefaultSuffix);
  // The replace question is the window's own.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // Opening accepts only a file that exists; saving also accepts a new name.
  if (mode == QFileDialog::AcceptOpen) dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

}  // namespace

QString StandardDialogs::SaveFileName(QWidget* parent, const QString& title, const QString& presetName) {
  return RunFileDialog(parent, title, presetName, QFileDialog::AcceptSave);
}

QString StandardDialogs::OpenFileName(QWidget* parent, const QString& title, const QString& directory) {
  return RunFileDialog(parent, title, directory, QFileDialog::AcceptOpen);
}

bool StandardDialogs::AskYesNo(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, parent);
  return box.exec() == QMessageBox::Yes;
}

void StandardDialogs::Warn(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
  box.exec();
}

std::optional<QString> StandardDialogs::ChoosePort(QWidget* parent, const QString& current) {
  TFormCOMPortConfig dialog(current, parent);
  // exec's result is ignored: ChosenPort alone says whether an "OK" chose a port.
  dialog.exec();
  return dialog.ChosenPort();
}

std::optional<double> StandardDialogs::AskCalibrationValue(QWidget* parent) {
  TFormCalibration dialog(parent);
  // Cancel gives no value; otherwise the dialog's DesiredValue is returned.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.DesiredValue();
}

bool StandardDialogs::RunFactoryResetCountdown(QWidget* parent, std::function<bool()> connected) {
  TFormClearConfig dialog(std::move(connected), parent);
  // Completed, not exec's result, tells whether the countdown ran out.
  dialog.exec();
  return dialog.Completed();
}

}  // namespace vkm
