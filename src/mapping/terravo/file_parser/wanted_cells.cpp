#include "mapping/terravo/file_parser/wanted_cells.h"

#include <glib.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace file_parser {
namespace {

// Cells of 2 characters or fewer are an empty quoted text.
constexpr std::size_t kEmptyQuotedText = 2;

// The integer conversion reads from the cell's first character up to the
// first character that is no part of a number; the delimiter or the line's
// end always is one, so no copy of the cell is needed.
int32_t cell_integer(std::string_view cell) {
  const long value = std::strtol(cell.data(), nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// GLib's conversion parses a second time, in the C locale, text that the
// first parse did not read to its end; the cell alone (a short copy) spares
// that and the length count of the rest of the line.
float cell_float(std::string_view cell) {
  const std::string text(cell);
  const double value = g_strtod(text.c_str(), nullptr);
  if (value > FLT_MAX) return HUGE_VALF;
  if (value < -FLT_MAX) return -HUGE_VALF;
  return static_cast<float>(value);
}

// The text between the cell's first character and the next double quote.
std::string_view quoted_text(std::string_view cell) {
  const std::size_t close = cell.find('"', 1);
  return cell.substr(1, close == std::string_view::npos ? close : close - 1);
}

}  // namespace

CellPicker::CellPicker(const std::vector<std::unique_ptr<Column>>& columns) {
  for (const auto& column : columns) {
    if (column->get_position() >= 0) by_position_.push_back(column.get());
  }
  // Stable, so that the first column added of a position is kept.
  std::stable_sort(by_position_.begin(), by_position_.end(), [](const Column* left, const Column* right) {
    return left->get_position() < right->get_position();
  });
  by_position_.erase(std::unique(by_position_.begin(), by_position_.end(),
                                 [](const Column* left, const Column* right) {
                                   return left->get_position() == right->get_position();
                                 }),
                     by_position_.end());
}

void CellPicker::pick(const std::string& text, std::vector<WantedCell>& cells) const {
  cells.clear();
  const std::string_view line(text);
  std::size_t start = 0;
  int32_t cell = 0;
  for (const Column* column : by_position_) {
    // Skips the cells before the column's, most of them short.
    for (; cell < column->get_position(); ++start) {
      if (start == line.size()) return;
      if (line[start] == '|') ++cell;
    }
    const std::size_t delimiter = line.find('|', start);
    const std::size_t end = delimiter == std::string_view::npos ? line.size() : delimiter;
    cells.push_back({column, line.substr(start, end - start)});
    if (delimiter == std::string_view::npos) return;
    start = delimiter + 1;
    ++cell;
  }
}

bool gives_value(const WantedCell& cell) {
  switch (cell.column->get_type()) {
    case Column::kInteger:
    case Column::kFloat:
      return true;
    case Column::kText:
      return cell.text.size() > kEmptyQuotedText;
    default:
      return false;
  }
}

std::optional<std::string_view> key_text(const std::vector<WantedCell>& cells, const std::string& name) {
  for (const WantedCell& cell : cells) {
    if (!gives_value(cell) || cell.column->get_name() != name) continue;
    if (cell.column->get_type() != Column::kText) return std::nullopt;
    return quoted_text(cell.text);
  }
  return std::nullopt;
}

void add_values(const std::vector<WantedCell>& cells, Row& row) {
  row.reserve(cells.size());
  for (const WantedCell& cell : cells) {
    const Column& column = *cell.column;
    switch (column.get_type()) {
      case Column::kInteger:
        row.add_value(new IntegerColumnValue(column.get_name(), cell_integer(cell.text)));
        break;
      case Column::kFloat:
        row.add_value(new FloatColumnValue(column.get_name(), cell_float(cell.text)));
        break;
      case Column::kText:
        if (gives_value(cell)) row.add_value(new StringColumnValue(column.get_name(), std::string(quoted_text(cell.text))));
        break;
      default:
        break;
    }
  }
}

}  // namespace file_parser
