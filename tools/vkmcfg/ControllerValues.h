#pragma once

// Values for particular controllers, applied on top of the configuration
// file being programmed: a CSV file, one row a line,
//
//   CONTROLLER,NODE,NAME=VALUE[,NAME=VALUE...]
//
// CONTROLLER is an IMEI (digits only) or a port as given with --port; NODE
// and the assignments are those `vkmcfg set` takes. A first line whose first
// field is "controller" (any case) is a header; empty lines are skipped.

#include <optional>
#include <string>
#include <vector>

#include "model/ConfigurationDocument.h"

namespace vkm {

struct ValuesRow {
  int line = 0;            // in the file, from 1
  std::string controller;  // an IMEI or a port
  int node = 0;
  std::vector<std::string> assignments;
};

class ControllerValues {
 public:
  // Reads the file and sets every row on `base` as each controller of the
  // run could get it: the rows of its port, then those of its IMEI. A
  // message naming the file and line of the first row that cannot be set
  // (or read), or that names a port not among `ports`.
  static std::optional<ControllerValues> Load(const std::string& file, const std::vector<std::string>& ports,
                                              const ConfigurationDocument& base, std::string& problem);

  // The rows naming `port`, then those naming `imei`, in the order of the
  // file, set on the document. Load has already set each such combination.
  void ApplyTo(ConfigurationDocument& document, const std::string& port, const std::string& imei) const;

 private:
  explicit ControllerValues(std::vector<ValuesRow> rows) : rows_(std::move(rows)) {}
  std::vector<const ValuesRow*> RowsOf(const std::string& controller) const;

  std::vector<ValuesRow> rows_;
};

}  // namespace vkm
