// An attribute table opened for writing single cells.
#pragma once

#include <shapefil.h>

#include <cstdint>
#include <memory>
#include <string>

namespace shapefile {

class DBFile {
 public:
  explicit DBFile(std::string path) : path_(std::move(path)) {}
  DBFile(const DBFile&) = delete;
  DBFile& operator=(const DBFile&) = delete;
  virtual ~DBFile() = default;

  // Opens path for reading and writing; whether it opened.
  bool open();
  // Each writes one cell of an open table; whether the library wrote it.
  // Text goes only into a text column.
  bool write_integer(int32_t record, int32_t field, int32_t value);
  bool write_double(int32_t record, int32_t field, double value);
  bool write_string(int32_t record, int32_t field, const std::string& value);
  // Closes the table, which flushes what was written.
  void close() { handle_.reset(); }

 private:
  struct Closer {
    void operator()(DBFInfo* handle) const { DBFClose(handle); }
  };

  // Whether record and field name a cell of the open table.
  bool is_cell(int32_t record, int32_t field) const;

  std::unique_ptr<DBFInfo, Closer> handle_;
  std::string path_;
};

}  // namespace shapefile
