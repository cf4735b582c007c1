/*
 * Splits one CSV line into fields in a single left-to-right pass. A field that starts with a
 * double quote runs to its closing quote, with "" read as one quote; any other field runs to the
 * next comma. Example: a,"b,""c""", gives a, then b,"c", then an empty field.
 */
#include "CsvLine.h"

namespace vkm {

std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t pos = 0;
  while (true) {
    std::string field;
    if (pos < line.size() && line[pos] == '"') {
      ++pos;
      while (true) {
        if (pos >= line.size()) return std::nullopt;
        if (line[pos] == '"') {
          if (pos + 1 < line.size() && line[pos + 1] == '"') {
            field += '"';
            pos += 2;
            continue;
          }
          ++pos;
          break;
        }
        field += line[pos++];
      }
      if (pos < line.size() && line[pos] != ',') return std::nullopt;
    } else {
      const std::size_t comma = line.find(',', pos);
      const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
      field = std::string(line.substr(pos, end - pos));
      pos = end;
    }
    fields.push_back(std::move(field));
    // A trailing comma leads to one more, empty field, and an empty line gives one empty field.
    if (pos >= line.size()) return fields;
    ++pos;  // the comma
  }
}

}  // namespace vkm
