#include "config/limits/insecticide_section_limits.h"

namespace veltrin::config {

namespace {
constexpr double kInsecticideSectionRateMax = 15.0;
}  // namespace

ValueLimits<double> PlanterConfig_Insecticide_CTInsecticideSection_application_rate_limits() {
  ValueLimits<double> limits;
  limits.add_range(0.0, kInsecticideSectionRateMax);
  return limits;
}

}  // namespace veltrin::config
