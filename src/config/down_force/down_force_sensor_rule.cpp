/*
 * Maps each planter make to a constant list of the load sensor types it accepts, and passes each
 * form of the configuration to the shared rules in change, which replace a sensor type or work out
 * a gain. Supporting another make takes a new list here and a case in the switch.
 */
#include "config/down_force/down_force_sensor_rule.h"

#include <array>

#include "config/change/load_gain_rules.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
namespace {

using Make = PlanterConfig_Planter;
using Sensor = PlanterConfig_DownForce;

// Order carries meaning in these lists: the front entry is the replacement type, so a new type
// goes further back unless it is to become the default. The array length follows from the entries.
constexpr std::array kCnhSensors = {Sensor::SENSOR_TYPE_CNH_1200_LOAD_SENSOR, Sensor::SENSOR_TYPE_CNH_2100_LOAD_SENSOR,
                                    Sensor::SENSOR_TYPE_CUSTOM};
constexpr std::array kDeereSensors = {Sensor::SENSOR_TYPE_DEERE_TESSIK_PIN, Sensor::SENSOR_TYPE_CUSTOM};
constexpr std::array kGreatPlainsSensors = {Sensor::SENSOR_TYPE_GREAT_PLAINS_TESSIK_PIN, Sensor::SENSOR_TYPE_CUSTOM};
constexpr std::array kKinzeSensors = {Sensor::SENSOR_TYPE_KINZE_TESSIK_LINK, Sensor::SENSOR_TYPE_KINZE_TESSIK_PIN,
                                      Sensor::SENSOR_TYPE_CUSTOM};
constexpr std::array kWhiteSensors = {Sensor::SENSOR_TYPE_WHITE_6000_8000_TESSIK_LINK,
                                      Sensor::SENSOR_TYPE_WHITE_9000_TESSIK_PIN,
                                      Sensor::SENSOR_TYPE_WHITE_9000_TESSIK_LINK, Sensor::SENSOR_TYPE_CUSTOM};
// The list above without its first entry, so the replacement here is the 9000 pin and not the
// 6000_8000 link.
constexpr std::array kWhite9000Sensors = {Sensor::SENSOR_TYPE_WHITE_9000_TESSIK_PIN,
                                          Sensor::SENSOR_TYPE_WHITE_9000_TESSIK_LINK, Sensor::SENSOR_TYPE_CUSTOM};
constexpr std::array kCustomSensors = {Sensor::SENSOR_TYPE_CUSTOM};

}  // namespace

std::span<const PlanterConfig_DownForce::SensorType> allowed_down_force_sensor_types(
    PlanterConfig_Planter::PlanterMake make) {
  switch (make) {
    case Make::PLANTER_MAKE_CNH:
      return kCnhSensors;
    case Make::PLANTER_MAKE_DEERE:
      return kDeereSensors;
    case Make::PLANTER_MAKE_GREAT_PLAINS:
      return kGreatPlainsSensors;
    case Make::PLANTER_MAKE_KINZE:
      return kKinzeSensors;
    case Make::PLANTER_MAKE_WHITE:
      return kWhiteSensors;
    case Make::PLANTER_MAKE_WHITE_9000:
      return kWhite9000Sensors;
    // A make without a list of its own, or an unknown value, accepts only the custom type. The
    // result is therefore never empty and its front can be read without a test.
    default:
      return kCustomSensors;
  }
}

void normalise_down_force_sensor_type(PlanterConfig& config) {
  change::normalise_down_force_sensor_type(PlainConfigForm(config));
}
// The tree is wrapped in a writable form, as the type and the gains may both change; the gain
// queries below use readers.
void normalise_down_force_sensor_type(CTPlanterConfig& config) {
  change::normalise_down_force_sensor_type(TreeConfigForm(config));
}

float load_gain_for_sensor_type(const PlanterConfig& config) {
  return change::load_gain_for_sensor_type(PlainConfigReader(config));
}
float load_gain_for_sensor_type(const CTPlanterConfig& config) {
  return change::load_gain_for_sensor_type(TreeConfigReader(config));
}
float load_gain_for_sensor_type(const ConfigRef& config) {
  return change::load_gain_for_sensor_type(RefConfigReader(config));
}

}  // namespace veltrin::config
