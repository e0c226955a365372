// Reads a polygon shapefile (.shp with its .shx, and its .dbf) through
// shapelib and hands every shape, in record order, to a handler. A damaged
// record fails the reading with ShapeErrorException, never a read out of
// bounds.
#pragma once

#include <shapefil.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mapping/geo/geo_factory.h"
#include "mapping/terravo/logging/logger.h"
#include "mapping/terravo/shapefile/shape_handler.h"

namespace shapefile {

struct ShapeFileConfig {
  std::string shape_path;
  // The library derives the .dbf name, so the .shp path may be given.
  std::string dbf_path;
  ShapeHandler* handler = nullptr;
  const geo::GeoFactory* factory = nullptr;
  ::logging::ILogger* logger = nullptr;
  // 0 or less: no limit.
  int32_t entity_limit = 0;
  // Whether the attribute file must open.
  bool read_dbf = false;
};

class ShapeFile {
 public:
  explicit ShapeFile(ShapeFileConfig config) : config_(std::move(config)) {}
  ShapeFile(const ShapeFile&) = delete;
  ShapeFile& operator=(const ShapeFile&) = delete;
  virtual ~ShapeFile() = default;

  // Opens, walks and closes the files, once per ShapeFile. Throws
  // ShapeFileException (a file did not open), ShapeLimitException (more
  // shapes than a positive limit) or ShapeErrorException (a shape in error
  // or a record the file cannot give).
  void read();

  int32_t get_entity_count() const { return entity_count_; }
  int32_t get_shape_type() const { return shape_type_; }
  const std::vector<std::string>& get_field_names() const { return field_names_; }

 private:
  struct ShapeCloser {
    void operator()(SHPInfo* handle) const { SHPClose(handle); }
  };
  struct DbfCloser {
    void operator()(DBFInfo* handle) const { DBFClose(handle); }
  };

  void walk_shapes();
  void read_field_names();
  // Closes both files; throws ShapeFileException for a file that did not open.
  void close();
  // Closes, logs message (an error line) and throws ShapeErrorException.
  [[noreturn]] void fail_record(const std::string& message);

  ShapeFileConfig config_;
  std::unique_ptr<SHPInfo, ShapeCloser> shape_handle_;
  std::unique_ptr<DBFInfo, DbfCloser> dbf_handle_;
  int32_t entity_count_ = 0;
  int32_t shape_type_ = 0;
  double min_bound_[4] = {};
  double max_bound_[4] = {};
  int32_t field_count_ = 0;
  std::vector<std::string> field_names_;
};

}  // namespace shapefile
