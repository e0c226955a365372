// The GPS multiplexer: from the measured sentence rates it chooses which
// kind gives the position (GGA or RMC, the "primary packet") and which the
// speed and heading (VTG or RMC), with a hysteresis of 2 sentences per
// second, and copies the freshest values into the fix. A position is kept
// for three periods of its kind after its last sentence, then the fix is
// reset to no position.
#pragma once

#include <cstdint>

#include "comm/gps/gps_fix.h"
#include "comm/gps/gps_records.h"

namespace Comm {

// A fix's GPS time below this (one year) is the simulated clock, kept over a reset.
inline constexpr int64_t kSimulatedGpsTimeLimitUs = 31'536'000'000'000;

class GpsMux {
 public:
  void set_rmc_preferred(bool preferred) { rmc_preferred_ = preferred; }
  bool gga_primary() const { return gga_primary_; }
  bool vtg_speed() const { return vtg_speed_; }

  // Chooses primary packet and primary speed from the rates.
  void select(int gga_rate, int rmc_rate, int vtg_rate);
  // select, then assembly; true when a new position went into the fix.
  bool run(int64_t now, GpsFix& fix, GgaData& gga, RmcData& rmc, VtgData& vtg);
  // Clears the fix (but a simulated GPS time) and the records; GGA and VTG
  // become primary.
  void reset(GpsFix& fix, GgaData& gga, RmcData& rmc, VtgData& vtg);

 private:
  void take_gga(int64_t now, GpsFix& fix, GgaData& gga, RmcData& rmc, const VtgData& vtg);
  void take_rmc(int64_t now, GpsFix& fix, const GgaData& gga, RmcData& rmc, const VtgData& vtg);

  bool rmc_preferred_ = false;
  bool gga_primary_ = true;
  bool vtg_speed_ = true;
};

}  // namespace Comm
