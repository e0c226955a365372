// Builds white-outs from a compact path written as in the tables of
// examples: steps innermost first, a negative index for a singular step.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "WhiteOuts.pb.h"

struct PathStep {
  uint32_t field_tag;
  int index = -1;
};

inline veltrin::config::WhiteOut make_white_out(std::initializer_list<PathStep> path, uint32_t field_tag) {
  veltrin::config::WhiteOut white_out;
  for (const PathStep& step : path) {
    veltrin::config::WhiteOutField* field = white_out.add_path();
    field->set_field_tag(step.field_tag);
    if (step.index >= 0) field->set_index(static_cast<uint32_t>(step.index));
  }
  white_out.set_field_tag(field_tag);
  return white_out;
}
