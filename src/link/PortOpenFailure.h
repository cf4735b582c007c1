#pragma once

// Why a serial port would not open, in words the user can act on.

#include <QSerialPort>
#include <QString>
#include <optional>

namespace vkm {

// What the system told when a port would not open.
struct PortOpenFailure {
  QSerialPort::SerialPortError error = QSerialPort::UnknownError;
  // Whether this user may read and write the device file. The system
  // refuses a device the user may use when another program holds it.
  bool deviceAccessible = false;
  // The group that owns the device file; empty when unknown.
  QString deviceGroup;
};

// One sentence saying why and what to do; empty when the system told
// nothing the user can act on.
QString PortOpenAdvice(const PortOpenFailure& failure);

// Opens the port as the device operations do and closes it again. No value
// when it opened.
std::optional<PortOpenFailure> TryOpenPort(const QString& name);

}  // namespace vkm
