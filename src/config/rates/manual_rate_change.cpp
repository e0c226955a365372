// Applying a section entry's new rate and adjustment within the limits.
#include "config/rates/manual_rate_change.h"

#include <algorithm>
#include <cmath>

#include "ConnectCommands.pb.h"

namespace veltrin::config {

// Without an accepted new rate or an effective adjustment, rate stays empty.
ManualRateChange manual_rate_change(double current, const protobuf::VariableRateCommand_SectionCommand& section,
                                    double maximum) {
  ManualRateChange change;
  double rate = current;
  if (section.has_new_manual_rate()) {
    const double wanted = section.new_manual_rate();
    // Both ends are allowed; NaN fails both comparisons and so is refused.
    if (wanted >= 0.0 && wanted <= maximum) {
      rate = wanted;
      change.rate = rate;
    } else {
      change.refused = true;
    }
  }
  const double adjustment = section.manual_rate_adjustment();
  if (section.has_manual_rate_adjustment() && adjustment != 0.0 && std::isfinite(adjustment)) {
    // Builds on the accepted new rate, else on current: at 100 with maximum 500, a refused 600
    // plus an adjustment of 10 gives 110, with refused still set.
    change.rate = std::clamp(rate + adjustment, 0.0, maximum);
  }
  return change;
}

}  // namespace veltrin::config
