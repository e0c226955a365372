#include "mapping/terravo/file_parser/query_runner.h"

#include <glib.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace file_parser {
namespace {

// Cells of 2 characters or fewer are an empty quoted text.
constexpr std::size_t kEmptyQuotedText = 2;

int32_t cell_integer(const std::string& cell) {
  const long value = std::strtol(cell.c_str(), nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

float cell_float(const std::string& cell) {
  const double value = g_strtod(cell.c_str(), nullptr);
  if (value > FLT_MAX) return HUGE_VALF;
  if (value < -FLT_MAX) return -HUGE_VALF;
  return static_cast<float>(value);
}

// The value of cell for column, or null.
ColumnValue* cell_value(const Column& column, const std::string& cell) {
  switch (column.get_type()) {
    case Column::kInteger:
      return new IntegerColumnValue(column.get_name(), cell_integer(cell));
    case Column::kFloat:
      return new FloatColumnValue(column.get_name(), cell_float(cell));
    case Column::kText: {
      if (cell.size() <= kEmptyQuotedText) return nullptr;
      const std::size_t close = cell.find('"', 1);
      return new StringColumnValue(column.get_name(), cell.substr(1, close == std::string::npos ? close : close - 1));
    }
    default:
      return nullptr;
  }
}

}  // namespace

const Column* find_column_at(const std::vector<std::unique_ptr<Column>>& columns, int32_t position) {
  for (const auto& column : columns) {
    if (column->get_position() == position) return column.get();
  }
  return nullptr;
}

std::unique_ptr<Row> parse_line(const std::string& line, const std::vector<std::unique_ptr<Column>>& columns) {
  auto row = std::make_unique<Row>();
  std::size_t start = 0;
  for (int32_t cell = 0;; ++cell) {
    const std::size_t delimiter = line.find('|', start);
    if (const Column* column = find_column_at(columns, cell)) {
      const std::size_t end = delimiter == std::string::npos ? line.size() : delimiter;
      if (ColumnValue* value = cell_value(*column, line.substr(start, end - start))) row->add_value(value);
    }
    if (delimiter == std::string::npos) break;
    start = delimiter + 1;
  }
  if (row->empty()) return nullptr;
  return row;
}

}  // namespace file_parser
