#pragma once

// Lists for people and for scripts: rows of fields as a table (a header
// line, then a line per row, each column as wide as its widest text in
// characters, two spaces between columns, an empty field shown as "-"), or
// as one JSON array with an object per row.

#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace vkm {

struct ListingColumn {
  const char* key;      // in JSON
  const char* heading;  // in the table
  bool number = false;  // a JSON number, not a string
};

// Each row has a field per column.
void WriteListing(std::ostream& out, std::span<const ListingColumn> columns,
                  const std::vector<std::vector<std::string>>& rows, bool json);

}  // namespace vkm
