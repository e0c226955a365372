// Scans a "|"-separated table once, line by line, and maps every line whose
// key cell a query wants into an object. Text cells are quoted; cells no
// column asks for are skipped unread, and a line is made a row only when
// its key is wanted.
#pragma once

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mapping/terravo/file_parser/column.h"
#include "mapping/terravo/file_parser/query.h"
#include "mapping/terravo/file_parser/row.h"
#include "mapping/terravo/file_parser/wanted_cells.h"
#include "mapping/terravo/logging/logger.h"

namespace file_parser {

template <typename T>
class RowMapper {
 public:
  // A new object that the caller takes.
  virtual T* map(const Row& row) = 0;
  virtual ~RowMapper() = default;
};

// The row of the wanted cells of line, or null when it has none. The row
// refers to the columns' names and must not outlive them.
std::unique_ptr<Row> parse_line(const std::string& line, const std::vector<std::unique_ptr<Column>>& columns);

// The first column of position, or null.
const Column* find_column_at(const std::vector<std::unique_ptr<Column>>& columns, int32_t position);

template <typename T>
class QueryRunner {
 public:
  // Neither is owned; the stream's file is closed when the runner goes.
  QueryRunner(std::ifstream* stream, RowMapper<T>* mapper, ::logging::ILogger* logger)
      : stream_(stream), mapper_(mapper), logger_(logger) {}
  QueryRunner(const QueryRunner&) = delete;
  QueryRunner& operator=(const QueryRunner&) = delete;
  virtual ~QueryRunner() {
    if (stream_->is_open()) stream_->close();
  }

  // Takes ownership.
  void add_column(Column* column) { columns_.emplace_back(column); }
  const Column* find_column(int32_t position) const { return find_column_at(columns_, position); }
  // Appends the mapped objects of the matching lines, in file order.
  void execute(const Query& query, std::vector<std::unique_ptr<T>>& results);

 private:
  std::ifstream* stream_;
  RowMapper<T>* mapper_;
  ::logging::ILogger* logger_;
  std::vector<std::unique_ptr<Column>> columns_;
};

template <typename T>
void QueryRunner<T>::execute(const Query& query, std::vector<std::unique_ptr<T>>& results) {
  logger_->log_trace("QueryRunner execute");
  const bool tracing = logger_->level() >= ::logging::kLogTrace;
  if (stream_->is_open()) {
    const CellPicker picker(columns_);
    std::vector<WantedCell> cells;
    Row row;
    std::string line;
    while (!stream_->eof()) {
      std::getline(*stream_, line);
      if (stream_->bad()) {
        logger_->log_error("Error opening file stream %s", "read failure");
        break;
      }
      if (tracing) logger_->log_trace("Current line: %s", line.c_str());
      picker.pick(line, cells);
      if (std::none_of(cells.begin(), cells.end(), gives_value)) {
        if (tracing) logger_->log_trace("Null row");
        continue;
      }
      const std::optional<std::string_view> key = key_text(cells, query.key_name());
      if (!key || !query.matches(*key)) continue;
      if (tracing) logger_->log_trace("Row match.");
      row.clear();
      add_values(cells, row);
      results.emplace_back(mapper_->map(row));
    }
  }
  logger_->log_trace("QueryRunner exiting execute");
}

}  // namespace file_parser
