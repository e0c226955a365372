// The down-force valve rates the data-file configuration block records.
// The down-force driver above installs their source; until then every
// rate reads as zero.
#pragma once

#include <cstdint>

namespace ThreadComm {

struct DownForceRates {
  uint8_t compressor_inflate_rate = 0;
  uint16_t down_force_inc_rate = 0;
  uint16_t down_force_vent_rate = 0;
  uint16_t lift_force_inc_rate = 0;
  uint16_t lift_force_vent_rate = 0;
};

// The source returns the five rates read together under the driver's lock.
using DownForceRatesSource = DownForceRates (*)();

// Installs the source (null: all zero).
void set_down_force_rates_source(DownForceRatesSource source);

DownForceRates down_force_rates();

}  // namespace ThreadComm
