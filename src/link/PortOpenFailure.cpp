/*
 * Tries to open a serial port the way the device operations do and records why it failed. Where
 * ports are files, it also records the device file's access rights and owning group.
 * PortOpenAdvice turns that record into one Russian sentence.
 */
#include "link/PortOpenFailure.h"

#include <QFileInfo>

#include "link/QtSerialPort.h"

namespace vkm {
namespace {

// The device file behind a port name; empty where ports are not files.
QString DeviceFile(const QString& name) {
#ifdef Q_OS_WIN
  Q_UNUSED(name);
  return {};
#else
  // A name containing a slash is taken as a path; any other name is looked up under /dev, so
  // "ttyUSB0" becomes "/dev/ttyUSB0".
  if (name.contains('/')) return QFileInfo(name).absoluteFilePath();
  return QStringLiteral("/dev/") + name;
#endif
}

}  // namespace

QString PortOpenAdvice(const PortOpenFailure& failure) {
  switch (failure.error) {
    case QSerialPort::PermissionError:
      // A permission error on a file the user may read and write means another program holds the
      // port. Otherwise a known group gives the usermod advice, and no group gives the advice to
      // ask an administrator.
      if (failure.deviceAccessible) {
        return QString::fromUtf8(
            "Порт занят другой программой (например, службой управления модемами, которая опрашивает новые "
            "порты): закройте её и повторите попытку.");
      }
      if (!failure.deviceGroup.isEmpty()) {
        return QString::fromUtf8(
                   "Нет прав на доступ к порту: добавьте себя в группу %1 командой «sudo usermod -aG %1 $USER» и "
                   "войдите в систему заново.")
            .arg(failure.deviceGroup);
      }
      return QString::fromUtf8("Нет прав на доступ к порту: попросите администратора открыть вам доступ к нему.");
    case QSerialPort::DeviceNotFoundError:
      return QString::fromUtf8(
          "Порт не найден: устройство отключено или удалено. Подключите его и выберите порт из списка заново.");
    case QSerialPort::ResourceError:
      return QString::fromUtf8(
          "Устройство порта не отвечает, возможно, его только что отключили: подключите его заново и повторите "
          "попытку.");
    case QSerialPort::OpenError:
      return QString::fromUtf8("Порт уже открыт этой программой: дождитесь конца операции с контроллером.");
    default:
      // Every other error gives an empty text.
      return {};
  }
}

std::optional<PortOpenFailure> TryOpenPort(const QString& name) {
  QtSerialPort port;
  if (port.Open(name)) {
    // Closed at once; the open was only a test.
    port.Close();
    return std::nullopt;
  }
  PortOpenFailure failure;
  failure.error = port.LastError();
  const QString file = DeviceFile(name);
  // Where ports are not files the system refuses a port only while another
  // program holds it.
  failure.deviceAccessible = file.isEmpty();
  const QFileInfo device(file);
  // A missing device file leaves deviceAccessible false and the group empty.
  if (!file.isEmpty() && device.exists()) {
    failure.deviceAccessible = device.isReadable() && device.isWritable();
    failure.deviceGroup = device.group();
  }
  return failure;
}

}  // namespace vkm
