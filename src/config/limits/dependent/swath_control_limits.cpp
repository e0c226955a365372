#include "config/limits/dependent/swath_control_limits.h"

#include <array>
#include <cstdint>
#include <initializer_list>

#include "config/upgrade/upgrade_rules.h"
#include "i18n/language.h"

namespace veltrin::config {

namespace {

using SwathControlStyle = PlanterConfig_SwathControl_ControlStyle;
using SwathClutchType = PlanterConfig_SwathControl_ClutchType;

// The clutch types of each control style 0 to 4, in the order offered.
const std::array<std::initializer_list<int>, 5> kSwathClutchTypesOfStyle{{
    {0},
    {1, 2, 3, 4, 5, 6},
    {7, 8},
    {9},
    {0, 10, 11, 12},
}};

constexpr uint32_t kSwathHarnessSectionsMax = 3;
constexpr uint32_t kSwathSectionsMax = 54;

}  // namespace

ValueLimits<SwathControlStyle> PlanterConfig_CTSwathControl_control_style_limits(const CTPlanterConfig& root) {
  ValueLimits<SwathControlStyle> limits;
  limits.set_label(translate("swath control style"));
  limits.add_option(PlanterConfig_SwathControl_ControlStyle_CONTROL_DISABLED);
  if (is_electric_drive_system(root.planter().drive_system())) {
    limits.add_option(PlanterConfig_SwathControl_ControlStyle_CONTROL_KROTOR);
  } else {
    limits.add_option(PlanterConfig_SwathControl_ControlStyle_CONTROL_ROW_CLUTCHES)
        .add_option(PlanterConfig_SwathControl_ControlStyle_CONTROL_DRIVELINE_DISCONNECTS)
        .add_option(PlanterConfig_SwathControl_ControlStyle_CONTROL_HYDRAULIC_DRIVE);
  }
  return limits;
}

ValueLimits<SwathClutchType> swath_clutch_type_limits(SwathControlStyle control_style) {
  ValueLimits<SwathClutchType> limits;
  limits.set_label(translate("swath clutch type"));
  const int style = static_cast<int>(control_style);
  if (style < 0 || static_cast<std::size_t>(style) >= kSwathClutchTypesOfStyle.size()) return limits;
  for (int type : kSwathClutchTypesOfStyle[static_cast<std::size_t>(style)])
    limits.add_option(static_cast<SwathClutchType>(type));
  return limits;
}

ValueLimits<SwathClutchType> PlanterConfig_CTSwathControl_clutch_type_limits(const CTPlanterConfig& root) {
  return swath_clutch_type_limits(root.swath_control().control_style());
}

ValueLimits<SwathClutchType> swath_clutch_type_limits(const PlanterConfig& config) {
  return swath_clutch_type_limits(config.swath_control().control_style());
}

ValueLimits<uint32_t> PlanterConfig_CTSwathControl_section_count_limits(const CTPlanterConfig& root) {
  // The clutch type is read only under driveline disconnects.
  const bool harness =
      root.swath_control().control_style() == PlanterConfig_SwathControl_ControlStyle_CONTROL_DRIVELINE_DISCONNECTS &&
      root.swath_control().clutch_type() == PlanterConfig_SwathControl_ClutchType_CLUTCH_TYPE_THREE_OUTPUT_HARNESS;
  ValueLimits<uint32_t> limits;
  limits.set_label(translate("swath section count"))
      .add_range(0u, harness ? kSwathHarnessSectionsMax : kSwathSectionsMax);
  return limits;
}

ValueLimits<int32_t> PlanterConfig_CTSwathControl_row_swath_section_limits(const CTPlanterConfig& root) {
  const auto count = static_cast<int32_t>(root.swath_control().section_count());
  ValueLimits<int32_t> limits;
  limits.set_label(translate("row swath section")).add_range(-1, count);
  return limits;
}

}  // namespace veltrin::config
