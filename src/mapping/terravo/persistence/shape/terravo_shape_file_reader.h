// Reads a prescription shapefile into a ShapeField: a zone per shape and a
// seeding-rate attribute per usable column. Failures are reported by the
// result's status, never thrown.
#pragma once

#include <cstdint>
#include <string>

#include "mapping/terravo/logging/logger.h"
#include "mapping/terravo/model/terravo_field.h"
#include "mapping/terravo/persistence/field_read_result.h"

namespace terravo::persistence::shape {

class ShapeReadResult : public FieldReadResult {
 public:
  static constexpr int32_t kHolesIgnored = 2;
  static constexpr int32_t kNoShapes = 3;
  static constexpr int32_t kNoAttribute = 4;
  static constexpr int32_t kOpenFailed = 6;
  static constexpr int32_t kShapeError = 8;
  static constexpr int32_t kTooManyShapes = 10;

  // The caller takes the field (null unless the status is 1 or 2).
  ShapeReadResult(int32_t status, terravo::model::TerravoField* field) : FieldReadResult(status), field_(field) {}
  bool is_success() const override { return get_status() == kRead || get_status() == kHolesIgnored; }
  terravo::model::TerravoField* get_field() const { return field_; }

 private:
  terravo::model::TerravoField* field_;
};

class TerravoShapeFileReader {
 public:
  static constexpr int32_t kShapeLimit = 200;

  // path names the .shp file; the logger is not owned.
  TerravoShapeFileReader(std::string path, ::logging::ILogger* logger) : path_(std::move(path)), logger_(logger) {}
  virtual ~TerravoShapeFileReader() = default;

  // A new result, owned by the caller.
  ShapeReadResult* read() const;

 private:
  std::string path_;
  ::logging::ILogger* logger_;
};

}  // namespace terravo::persistence::shape
