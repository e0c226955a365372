// What the header of a field-map data file records besides the planter
// configuration: the field and the rows that carry row-unit modules.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "config/planter/row_flags.h"

namespace veltrin::protobuf {
class FieldConfig;
}

struct FieldMapHeaderInfo {
  // Null: the default field configuration.
  std::shared_ptr<const veltrin::protobuf::FieldConfig> field_config;
  // 1 where the row carries a row-unit module.
  std::array<int32_t, veltrin::config::kRowListSize> row_unit_modules{};
};
