// The cells of a line that columns ask for, found without copying them:
// each is a view into the line, beside the column that asks for it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mapping/terravo/file_parser/column.h"
#include "mapping/terravo/file_parser/row.h"

namespace file_parser {

struct WantedCell {
  const Column* column;
  std::string_view text;
};

// Picks, from "|"-separated lines, the cells of the columns it was given
// (the first column of a position), in cell order.
class CellPicker {
 public:
  explicit CellPicker(const std::vector<std::unique_ptr<Column>>& columns);

  // Replaces cells with the wanted cells of line; they point into line,
  // whose terminating null ends the number conversions of its last cell.
  void pick(const std::string& line, std::vector<WantedCell>& cells) const;

 private:
  std::vector<const Column*> by_position_;
};

// Whether the cell gives its column a value (an empty quoted text does not).
bool gives_value(const WantedCell& cell);

// The text of the first value named name, or none when that value is no
// text or no cell gives it.
std::optional<std::string_view> key_text(const std::vector<WantedCell>& cells, const std::string& name);

// Appends the values of the cells to row, which refers to their columns' names.
void add_values(const std::vector<WantedCell>& cells, Row& row);

}  // namespace file_parser
