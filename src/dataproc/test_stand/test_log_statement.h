// A prepared SQLite statement of the test log, finalized when it goes out
// of scope, with the binding and reading the log needs.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

class TestLogStatement {
 public:
  TestLogStatement(sqlite3* database, const std::string& sql) : database_(database) {
    if (database != nullptr) prepared_ = sqlite3_prepare_v2(database, sql.c_str(), -1, &statement_, nullptr) == SQLITE_OK;
  }
  ~TestLogStatement() { sqlite3_finalize(statement_); }
  TestLogStatement(const TestLogStatement&) = delete;
  TestLogStatement& operator=(const TestLogStatement&) = delete;

  bool prepared() const { return prepared_; }
  // Parameters count from 1.
  bool bind_text(int index, std::string_view text) {
    return sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
  }
  bool bind_int(int index, int64_t value) { return sqlite3_bind_int64(statement_, index, value) == SQLITE_OK; }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step() { return sqlite3_step(statement_); }
  int column_count() const { return sqlite3_data_count(statement_); }
  // The value as text; empty for NULL.
  std::string_view column_text(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, index))};
  }
  // SQLite's message of the last failure, or "" when it gives none.
  const char* error() const {
    const char* message = database_ != nullptr ? sqlite3_errmsg(database_) : nullptr;
    return message != nullptr ? message : "";
  }

 private:
  sqlite3* database_;
  sqlite3_stmt* statement_ = nullptr;
  bool prepared_ = false;
};
