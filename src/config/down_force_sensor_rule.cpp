/*
 * Keeps the configured load sensor type within what the planter make accepts. The make selects a
 * constant list, the current type is looked up in it, and a missing or unlisted type is replaced
 * by the list's front entry, after which the load-row gains are set again.
 */
#include "config/down_force_sensor_rule.h"

#include <algorithm>
#include <array>

#include "config/upgrade_rules.h"

namespace veltrin::config {
namespace {

using Make = PlanterConfig_Planter;
using Sensor = PlanterConfig_DownForce;

// The front entry is what normalising writes, so reordering a list changes the sensor that a
// planter falls back to. Custom closes each list and is thus accepted for every make.
constexpr std::array kCnhSensors = {Sensor::SENSOR_TYPE_CNH_1200_LOAD_SENSOR, Sensor::SENSOR_TYPE_CNH_2100_LOAD_SENSOR,
                                    Sensor::SENSOR_TYPE_CUSTOM};
constexpr std::array kDeereSensors = {Sensor::SENSOR_TYPE_DEERE_TESSIK_PIN, Sensor::SENSOR_TYPE_CUSTOM};
constexpr std::array kGreatPlainsSensors = {Sensor::SENSOR_TYPE_GREAT_PLAINS_TESSIK_PIN, Sensor::SENSOR_TYPE_CUSTOM};
constexpr std::array kKinzeSensors = {Sensor::SENSOR_TYPE_KINZE_TESSIK_LINK, Sensor::SENSOR_TYPE_KINZE_TESSIK_PIN,
                                      Sensor::SENSOR_TYPE_CUSTOM};
constexpr std::array kWhiteSensors = {Sensor::SENSOR_TYPE_WHITE_6000_8000_TESSIK_LINK,
                                      Sensor::SENSOR_TYPE_WHITE_9000_TESSIK_PIN,
                                      Sensor::SENSOR_TYPE_WHITE_9000_TESSIK_LINK, Sensor::SENSOR_TYPE_CUSTOM};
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
    // Makes without a case share the one-entry list, so front() below always has an element.
    default:
      return kCustomSensors;
  }
}

void normalise_down_force_sensor_type(PlanterConfig* config) {
  const auto allowed = allowed_down_force_sensor_types(config->planter().make());
  const PlanterConfig_DownForce& down_force = config->down_force();
  // Presence is tested first because an unset field still reads as its default value, which could
  // pass for a choice. An accepted type returns here with the gains untouched, so gains already in
  // the configuration survive.
  if (down_force.has_sensor_type() && std::ranges::find(allowed, down_force.sensor_type()) != allowed.end()) return;
  config->mutable_down_force()->set_sensor_type(allowed.front());
  // Runs after the new type is stored, as it is given only the configuration to work from. Gains
  // kept from the replaced type would not suit the new one.
  set_load_row_gains_from_sensor(config);
}

}  // namespace veltrin::config
