// The known planter models: code, planter type, row count, display name and
// the planter makes each is offered for, in the order the setup screens
// list them.
#pragma once

#include <cstdint>
#include <span>

#include "i18n/text_spec.h"

namespace veltrin::config {

struct PlanterModel {
  const char* code;
  int32_t planter_type;  // PlanterConfig_Planter::PlanterType
  uint32_t num_rows;
  TextSpec display_name;
  uint8_t make_flags;  // bit n: offered for planter make n (0..6)

  bool offered_for_make(int make) const { return make >= 0 && make < 8 && (make_flags >> make & 1) != 0; }
};

std::span<const PlanterModel> planter_model_table();

}  // namespace veltrin::config
