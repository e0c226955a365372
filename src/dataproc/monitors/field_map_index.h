// The index of the recorded field-map data that the replay modes look up.
// No index is built yet: reading it only logs, and a look-up finds nothing.
#pragma once
#include "dataproc/monitors/neighbour_inputs.h"

namespace Comm {
struct GpsFix;
}
struct planting_log_data_t;

class FieldMapIndex {
 public:
  void read();
  // True when a recorded record was found at the position and copied to
  // record; without a position, closes any open replay file.
  bool replay(const Comm::GpsFix* /*position*/, planting_log_data_t* /*record*/,
              const veltrin::config::ConfigRef& /*config*/) {
    return false;
  }
};
