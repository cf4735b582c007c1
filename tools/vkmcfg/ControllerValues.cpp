/*
 * Reads a CSV file of values for particular controllers, checks that every row can be set, and
 * later sets the matching rows on the document being programmed. ReadRows goes through the file
 * line by line: it strips a UTF-8 byte order mark and carriage returns, skips empty lines and a
 * first-line header, and turns each other line into a ValuesRow through ReadRow. Load then builds
 * every combination of rows a controller of the run could receive: an IMEI's rows alone, a port's
 * rows alone, and a port's rows followed by an IMEI's. It sets each combination on its own copy of
 * the base, so a row that cannot be set stops the load before any controller is contacted. ApplyTo
 * sets one such combination on the real document and reports nothing.
 */
#include "ControllerValues.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "ControlText.h"
#include "CsvLine.h"
#include "Imei.h"
#include "SectionArgument.h"

namespace vkm {
namespace {

// Some spreadsheets put this UTF-8 byte order mark before the first line; sizeof counts the
// terminating null, hence the minus one where it is erased.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// Only the first field decides, lowercased byte by byte; `fields` is never empty here, because
// SplitCsvLine always yields at least one field.
bool IsHeader(const std::vector<std::string>& fields) {
  std::string first = fields.front();
  std::transform(first.begin(), first.end(), first.begin(), [](unsigned char c) { return std::tolower(c); });
  return first == "controller";
}

// The row of one line; nothing with `problem` set when the line is not one.
std::optional<ValuesRow> ReadRow(const std::vector<std::string>& fields, int line,
                                 const std::vector<std::string>& ports, std::string& problem) {
  // A line needs at least one field after CONTROLLER and NODE, so a row with no assignment at all
  // is refused.
  if (fields.size() < 3) {
    problem = "expected CONTROLLER,NODE,NAME=VALUE[,NAME=VALUE...]";
    return std::nullopt;
  }
  const std::string& controller = fields[0];
  // The port must equal one of the --port texts exactly; any difference in spelling or case makes
  // the row fail.
  if (!IsImei(controller) && std::find(ports.begin(), ports.end(), controller) == ports.end()) {
    problem = "\"" + controller + "\" is neither an IMEI nor a port given with --port";
    return std::nullopt;
  }
  // FileSection fills `problem` itself when the field is not a section, so the message is passed
  // on unchanged.
  const std::optional<int> node = FileSection(fields[1], problem);
  if (!node) return std::nullopt;
  // Fields from the third on are kept as unparsed text; they are checked only when Load sets them
  // on the base.
  return ValuesRow{line, controller, *node, {fields.begin() + 2, fields.end()}};
}

std::optional<std::vector<ValuesRow>> ReadRows(const std::string& file, const std::vector<std::string>& ports,
                                               std::string& problem) {
  // Opened in binary mode, so line ends arrive unchanged; a trailing \r is dropped from each line
  // below.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problem = file + ": cannot read the file";
    return std::nullopt;
  }
  std::vector<ValuesRow> rows;
  int number = 0;
  // `number` counts every physical line, empty ones included, so messages point at the line an
  // editor shows.
  for (std::string text; std::getline(in, text);) {
    ++number;
    if (number == 1 && text.starts_with(kByteOrderMark)) text.erase(0, sizeof kByteOrderMark - 1);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty()) continue;
    const std::optional<std::vector<std::string>> fields = SplitCsvLine(text);
    std::string reason;
    if (!fields) {
      reason = "a quoted field is not closed, or text follows its closing quote";
    } else if (number == 1 && IsHeader(*fields)) {
      continue;
    } else if (std::optional<ValuesRow> row = ReadRow(*fields, number, ports, reason)) {
      rows.push_back(std::move(*row));
      continue;
    }
    // Reading stops at the first bad line, and no partial list of rows is returned.
    problem = file + " line " + std::to_string(number) + ": " + reason;
    return std::nullopt;
  }
  // bad() separates a real read error from the normal end of file, which sets only eof and fail.
  if (in.bad()) {
    problem = file + ": cannot read the file";
    return std::nullopt;
  }
  return rows;
}

// Sets the rows on a copy of `base`; the first failure, as a message.
std::optional<std::string> TrySetting(const std::string& file, const ConfigurationDocument& base,
                                      const std::vector<const ValuesRow*>& rows) {
  // Each trial starts from its own copy of the untouched base, so rows of one trial never affect
  // another.
  ConfigurationDocument document = base;
  for (const ValuesRow* row : rows) {
    if (std::optional<std::string> problem = SetSectionControls(document, row->node, row->assignments)) {
      return file + " line " + std::to_string(row->line) + ": " + *problem;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<ControllerValues> ControllerValues::Load(const std::string& file, const std::vector<std::string>& ports,
                                                       const ConfigurationDocument& base, std::string& problem) {
  std::optional<std::vector<ValuesRow>> rows = ReadRows(file, ports, problem);
  if (!rows) return std::nullopt;
  ControllerValues values(std::move(*rows));

  // The distinct IMEIs, in file order; ports are taken from `ports`, because ReadRow accepts no
  // other port.
  std::vector<std::string> imeis;
  for (const ValuesRow& row : values.rows_) {
    if (IsImei(row.controller) && std::find(imeis.begin(), imeis.end(), row.controller) == imeis.end()) {
      imeis.push_back(row.controller);
    }
  }
  // What a controller gets depends on its port and on the IMEI it reports,
  // which is known only once it answers: every pairing is tried now.
  std::vector<std::vector<const ValuesRow*>> trials;
  // Example: ports A and B, IMEIs X and Y, and rows only for A among the ports. The trials are
  // [X], [Y], [A], [A,X] and [A,Y]. B is skipped because its controllers would get only IMEI rows,
  // which [X] and [Y] already cover.
  for (const std::string& imei : imeis) trials.push_back(values.RowsOf(imei));
  for (const std::string& port : ports) {
    const std::vector<const ValuesRow*> ofPort = values.RowsOf(port);
    if (ofPort.empty()) continue;
    trials.push_back(ofPort);
    for (const std::string& imei : imeis) {
      std::vector<const ValuesRow*> both = ofPort;
      const std::vector<const ValuesRow*> ofImei = values.RowsOf(imei);
      // Port rows come before IMEI rows, the same order ApplyTo uses.
      both.insert(both.end(), ofImei.begin(), ofImei.end());
      trials.push_back(std::move(both));
    }
  }
  for (const std::vector<const ValuesRow*>& trial : trials) {
    if (std::optional<std::string> failure = TrySetting(file, base, trial)) {
      problem = *failure;
      return std::nullopt;
    }
  }
  return values;
}

void ControllerValues::ApplyTo(ConfigurationDocument& document, const std::string& port,
                               const std::string& imei) const {
  // Port rows are set first and IMEI rows after, so when both name the same control, the IMEI's
  // value is the one left.
  std::vector<const ValuesRow*> rows = RowsOf(port);
  if (IsImei(imei)) {
    const std::vector<const ValuesRow*> ofImei = RowsOf(imei);
    rows.insert(rows.end(), ofImei.begin(), ofImei.end());
  }
  // Failures are not reported here; Load has already set each such combination on its base.
  for (const ValuesRow* row : rows) SetSectionControls(document, row->node, row->assignments);
}

// The pointers point into rows_, in file order, and stay valid only while this object lives and
// rows_ is unchanged.
std::vector<const ValuesRow*> ControllerValues::RowsOf(const std::string& controller) const {
  std::vector<const ValuesRow*> rows;
  for (const ValuesRow& row : rows_) {
    if (row.controller == controller) rows.push_back(&row);
  }
  return rows;
}

}  // namespace vkm
