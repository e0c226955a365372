/*
 * Finds a column by its position and turns a single line into a row, using the same pick, test and
 * convert steps that execute applies while scanning, but without a key check.
 */
#include "mapping/terravo/file_parser/query_runner.h"

namespace file_parser {

const Column* find_column_at(const std::vector<std::unique_ptr<Column>>& columns, int32_t position) {
  for (const auto& column : columns) {
    if (column->get_position() == position) return column.get();
  }
  return nullptr;
}

std::unique_ptr<Row> parse_line(const std::string& line, const std::vector<std::unique_ptr<Column>>& columns) {
  std::vector<WantedCell> cells;
  CellPicker(columns).pick(line, cells);
  // Tested before the row is allocated: a line whose only wanted cell is "" gives null, not an
  // empty row.
  if (std::none_of(cells.begin(), cells.end(), gives_value)) return nullptr;
  auto row = std::make_unique<Row>();
  add_values(cells, *row);
  return row;
}

}  // namespace file_parser
