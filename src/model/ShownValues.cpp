/*
 * Turns a section's panel contents into flat records, each with a caption, its displayed text, its
 * JSON form and a hash used for comparison. SectionValues fills a fresh panel set from a copy of
 * the image and walks the panel's control list. It expands every grid into one record per data
 * cell. The text and JSON helpers also serve on their own, and secrets appear masked in text and
 * JSON but are hashed unmasked.
 */
#include "model/ShownValues.h"

#include <functional>

#include "model/Captions.h"
#include "model/JsonString.h"
#include "model/PanelSet.h"

namespace vkm {
namespace {

// What stands for a secret that is set; an empty one shows as empty.
constexpr char kHiddenSecret[] = "********";

// An out-of-range index, such as -1 for an unselected combo, or a missing item list gives an empty
// text instead of failing.
std::string ItemText(const Items* items, int index) {
  if (!items || index < 0 || index >= static_cast<int>(items->size())) return std::string();
  return (*items)[static_cast<std::size_t>(index)];
}

std::string YesNo(bool value) { return value ? "да" : "нет"; }

// Joins the lines with "; ", so {"a", "b"} shows as "a; b".
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "; ") + line;
  return text;
}

std::string SecretText(const ControlRef& control) {
  // The field is taken as a string, so a secret must be a text control; std::get throws
  // std::bad_variant_access otherwise.
  return std::get<std::string*>(control.field)->empty() ? std::string() : kHiddenSecret;
}

}  // namespace

std::string ShownValue::Address() const {
  // Row 0 means a whole control; row 3, column 4 of StringGrid2 gives "StringGrid2[3][4]".
  if (row == 0) return control;
  return control + "[" + std::to_string(row) + "][" + std::to_string(column) + "]";
}

const char* TriStateWord(TriState state) {
  switch (state) {
    case TriState::Unchecked: return "unchecked";
    case TriState::Grayed: return "grayed";
    case TriState::Checked: return "checked";
  }
  // Reached only for a value outside the three enumerators.
  return "unchecked";
}

std::string ShownCellText(const Grid& grid, int row, int column) {
  switch (grid.Column(column).kind) {
    case CellKind::Text: return grid.Text(row, column);
    case CellKind::Check: return YesNo(grid.Checked(row, column));
    case CellKind::Combo: return ItemText(grid.Column(column).items, grid.Index(row, column));
  }
  return std::string();
}

std::string ShownText(const ControlRef& control) {
  switch (control.kind) {
    case ControlKind::Text:
      return control.secret ? SecretText(control) : *std::get<std::string*>(control.field);
    case ControlKind::ComboIndex: return ItemText(control.items, *std::get<int*>(control.field));
    case ControlKind::CheckBox: return YesNo(*std::get<bool*>(control.field));
    case ControlKind::ThreeState:
      switch (*std::get<TriState*>(control.field)) {
        case TriState::Unchecked: return YesNo(false);
        case TriState::Grayed: return "не задано";
        case TriState::Checked: return YesNo(true);
      }
      return std::string();
    case ControlKind::Position: return std::to_string(*std::get<int*>(control.field));
    case ControlKind::Memo: return Lines(*std::get<std::vector<std::string>*>(control.field));
    case ControlKind::Grid: {
      const Grid& grid = *std::get<Grid*>(control.field);
      std::string text;
      // Row 0 is the heading and is left out. Cells are joined with " | " and rows with "; ", so a
      // two-row, two-column grid reads "a | b; c | d".
      for (int row = 1; row <= grid.RowCount(); ++row) {
        for (int column = 0; column < grid.ColumnCount(); ++column) {
          text += (column > 0 ? " | " : row > 1 ? "; " : "") + ShownCellText(grid, row, column);
        }
      }
      return text;
    }
  }
  return std::string();
}

std::string CellJson(const Grid& grid, int row, int column) {
  switch (grid.Column(column).kind) {
    case CellKind::Text: return JsonString(grid.Text(row, column));
    case CellKind::Check: return grid.Checked(row, column) ? "true" : "false";
    case CellKind::Combo: return std::to_string(grid.Index(row, column));
  }
  return "null";
}

std::string ControlJson(const ControlRef& control) {
  switch (control.kind) {
    case ControlKind::Text:
      return JsonString(control.secret ? SecretText(control) : *std::get<std::string*>(control.field));
    // A combo's JSON is its item index, not the item's text as in ShownText.
    case ControlKind::ComboIndex:
    case ControlKind::Position: return std::to_string(*std::get<int*>(control.field));
    case ControlKind::CheckBox: return *std::get<bool*>(control.field) ? "true" : "false";
    case ControlKind::ThreeState: return JsonString(TriStateWord(*std::get<TriState*>(control.field)));
    case ControlKind::Memo: {
      std::string out = "[";
      for (const std::string& line : *std::get<std::vector<std::string>*>(control.field)) {
        if (out.size() > 1) out += ", ";
        out += JsonString(line);
      }
      return out + "]";
    }
    case ControlKind::Grid: {
      const Grid& grid = *std::get<Grid*>(control.field);
      std::string out = "[";
      // Only data rows are written, each as an array of its cells, for example [["x", true], ["y",
      // false]].
      for (int row = 1; row <= grid.RowCount(); ++row) {
        out += row > 1 ? ", [" : "[";
        for (int column = 0; column < grid.ColumnCount(); ++column) {
          if (column > 0) out += ", ";
          out += CellJson(grid, row, column);
        }
        out += "]";
      }
      return out + "]";
    }
  }
  return "null";
}

std::vector<ShownValue> SectionValues(const ConfigurationImage& image, int node) {
  // Works on a copy of the image in a local document and panel set, so the caller's image and any
  // open panels are not touched. The control references point into this local set and are read
  // before it goes out of scope.
  ConfigurationDocument document;
  document.image = image;
  PanelSet panels;
  ImageToPanel(document, node, panels);
  std::vector<ShownValue> values;
  for (const ControlRef& control : ListControls(panels, node)) {
    // Labels repeat what other controls hold; hidden controls show nothing.
    if (!control.shown || control.displayOnly) continue;
    if (control.kind != ControlKind::Grid) {
      // A secret is hashed from its real text, so changing a password that is set changes the
      // fingerprint, even though both versions show as asterisks.
      const std::size_t fingerprint =
          std::hash<std::string>()(control.secret ? *std::get<std::string*>(control.field) : ControlJson(control));
      values.push_back({node, control.name, 0, 0, ControlCaption(node, control.name), ShownText(control),
                        ControlJson(control), fingerprint});
      continue;
    }
    const Grid& grid = *std::get<Grid*>(control.field);
    // Every data cell from row 1 on becomes its own value, with its row and column set.
    for (int row = 1; row <= grid.RowCount(); ++row) {
      for (int column = 0; column < grid.ColumnCount(); ++column) {
        std::string json = CellJson(grid, row, column);
        const std::size_t fingerprint = std::hash<std::string>()(json);
        values.push_back({node, control.name, row, column, CellCaption(node, control.name, row, column),
                          ShownCellText(grid, row, column), std::move(json), fingerprint});
      }
    }
  }
  return values;
}

}  // namespace vkm
