// vkm-configurator: the configurator's window.
//
//   vkm-configurator [--port NAME]

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLockFile>
#include <QMessageBox>
#include <QStandardPaths>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "link/HistorySettings.h"
#include "ui/MainWindow.h"
#include "ui/dialogs/QtRussianTexts.h"

namespace {

const char kApplicationTitle[] = "VKM Configurator";

// The user, as a part of a file name.
QString UserTag() {
#ifdef _WIN32
  return qEnvironmentVariable("USERNAME");
#else
  return QString::number(::getuid());
#endif
}

// Only one configurator runs at a time, whatever its directory. The runtime
// directory is the user's own; the temporary directory is shared, so there
// the name carries the user, lest one user's run block another's.
QString LockFilePath() {
  const QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (!directory.isEmpty()) return directory + "/vkm-configurator.lock";
  return QDir::tempPath() + "/vkm-configurator-" + UserTag() + ".lock";
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  application.setApplicationName(vkm::kApplicationName);
  const std::unique_ptr<QTranslator> qtTexts = vkm::LoadQtRussianTexts();
  if (qtTexts) application.installTranslator(qtTexts.get());

  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption port("port", "Serial port for this run (not remembered).", "NAME");
  parser.addOption(port);
  parser.process(application);

  QLockFile lock(LockFilePath());
  if (!lock.tryLock(0)) {
    QMessageBox::warning(nullptr, kApplicationTitle, QString::fromUtf8("Программа уже запущена"));
    return 0;
  }

  vkm::TForm1::Options options;
  options.portOverride = parser.value(port);
  vkm::TForm1 window(options);
  window.show();
  return application.exec();
}
