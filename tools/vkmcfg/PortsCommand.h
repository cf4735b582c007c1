#pragma once

// vkmcfg ports: the serial ports present, with what the system knows of
// each.

#include <ostream>

namespace vkm {

// A table with a header line, or with `json`
// one JSON array of objects {"name", "description", "manufacturer",
// "serial_number", "vendor_id", "product_id"}: the USB ids as four
// hexadecimal digits, empty for a port that is not a USB device.
int PortsCommand(bool json, std::ostream& out);

}  // namespace vkm
