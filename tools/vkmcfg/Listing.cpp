/*
 * Renders rows as an aligned text table or as a JSON array. The table measures each column in
 * decoded UTF-8 characters, counting an empty field as "-", and pads every field but the last to
 * its column's width plus two spaces.
 */
#include "Listing.h"

#include <algorithm>

#include "model/JsonString.h"
#include "model/Utf8.h"

namespace vkm {
namespace {

std::string Shown(const std::string& field) { return field.empty() ? "-" : field; }

// Counting code points rather than bytes keeps the columns aligned when a field holds non-ASCII
// text.
std::size_t Width(const std::string& field) { return DecodeUtf8(Shown(field)).size(); }

void WriteLine(std::ostream& out, const std::vector<std::string>& fields, const std::vector<std::size_t>& widths) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    line += Shown(fields[i]);
    // E.g. a width of 9 and the field "COM3" (4 characters) give 9 − 4 + 2 = 7 spaces; the last
    // field gets none, so lines have no trailing spaces.
    if (i + 1 < fields.size()) line += std::string(widths[i] - Width(fields[i]) + 2, ' ');
  }
  out << line << "\n";
}

void WriteTable(std::ostream& out, std::span<const ListingColumn> columns,
                const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::string> header;
  std::vector<std::size_t> widths;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    header.push_back(columns[i].heading);
    widths.push_back(Width(header.back()));
    // Each column starts at its heading's width and grows to the widest field of any row.
    for (const std::vector<std::string>& row : rows) widths[i] = std::max(widths[i], Width(row[i]));
  }
  WriteLine(out, header, widths);
  for (const std::vector<std::string>& row : rows) WriteLine(out, row, widths);
}

void WriteJson(std::ostream& out, std::span<const ListingColumn> columns,
               const std::vector<std::vector<std::string>>& rows) {
  out << "[";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    out << (i > 0 ? ",\n  {" : "\n  {");
    for (std::size_t field = 0; field < columns.size(); ++field) {
      out << (field > 0 ? ", " : "") << JsonString(columns[field].key) << ": "
          << (columns[field].number ? rows[i][field] : JsonString(rows[i][field]));
    }
    out << "}";
  }
  // An empty list prints "[]" on one line.
  out << (rows.empty() ? "]\n" : "\n]\n");
}

}  // namespace

void WriteListing(std::ostream& out, std::span<const ListingColumn> columns,
                  const std::vector<std::vector<std::string>>& rows, bool json) {
  if (json) {
    WriteJson(out, columns, rows);
  } else {
    WriteTable(out, columns, rows);
  }
}

}  // namespace vkm
