/*
 * Lists the serial ports Qt finds, one row per port with its six fields in kColumns order, through
 * the shared listing writer.
 */
#include "PortsCommand.h"

#include <QSerialPortInfo>
#include <string>
#include <vector>

#include "ExitStatus.h"
#include "Listing.h"

namespace vkm {
namespace {

constexpr ListingColumn kColumns[] = {
    {"name", "PORT"},
    {"description", "DESCRIPTION"},
    {"manufacturer", "MANUFACTURER"},
    {"serial_number", "SERIAL NUMBER"},
    {"vendor_id", "VENDOR ID"},
    {"product_id", "PRODUCT ID"},
};

std::string UsbId(bool present, quint16 id) {
  // Formats the id as lowercase hex padded to four digits, e.g. 0x403 becomes "0403"; an absent id
  // gives an empty field, which the table shows as "-".
  return present ? QString("%1").arg(id, 4, 16, QLatin1Char('0')).toStdString() : std::string();
}

// In the order of kColumns.
std::vector<std::string> FieldsOf(const QSerialPortInfo& port) {
  return {port.portName().toStdString(),
          port.description().toStdString(),
          port.manufacturer().toStdString(),
          port.serialNumber().toStdString(),
          UsbId(port.hasVendorIdentifier(), port.vendorIdentifier()),
          UsbId(port.hasProductIdentifier(), port.productIdentifier())};
}

}  // namespace

int PortsCommand(bool json, std::ostream& out) {
  std::vector<std::vector<std::string>> ports;
  // Rows follow the order availablePorts returns.
  for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) ports.push_back(FieldsOf(port));
  WriteListing(out, kColumns, ports, json);
  return kExitSuccess;
}

}  // namespace vkm
