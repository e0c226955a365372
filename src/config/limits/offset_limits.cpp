#include "config/limits/offset_limits.h"

#include "i18n/language.h"

namespace veltrin::config {

ValueLimits<float> PlanterConfig_CTOffset_limits(const char* label) {
  ValueLimits<float> limits;
  limits.add_range(-250.0f, 250.0f).set_label(label).set_units(0.3048f, translate("ft"), translate("m"));
  return limits;
}

ValueLimits<float> offset_limits_in_inches(ValueLimits<float> limits) {
  constexpr double kInchesPerFoot = 12.0;
  constexpr double kCentimetresPerInch = 2.54;
  limits.set_scale(kInchesPerFoot).set_units(kCentimetresPerInch, translate("in"), translate("cm")).set_decimals(1);
  return limits;
}

#define ORV_OFFSET_CONTEXT_DEFINE(context, label_text)             \
  ValueLimits<float> PlanterConfig_CTOffset_x_limits_##context() { \
    return PlanterConfig_CTOffset_limits(translate(label_text));   \
  }                                                                \
  ValueLimits<float> PlanterConfig_CTOffset_y_limits_##context() { \
    return PlanterConfig_CTOffset_limits(translate(label_text));   \
  }                                                                \
  ValueLimits<float> PlanterConfig_CTOffset_z_limits_##context() { \
    return PlanterConfig_CTOffset_limits(translate(label_text));   \
  }
ORV_OFFSET_CONTEXTS(ORV_OFFSET_CONTEXT_DEFINE)
#undef ORV_OFFSET_CONTEXT_DEFINE

}  // namespace veltrin::config
