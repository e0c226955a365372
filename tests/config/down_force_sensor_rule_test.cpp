// The load sensor a planter make allows, and the gains that follow a
// replaced sensor.
#include "config/down_force_sensor_rule.h"

#include <gtest/gtest.h>

#include <optional>

namespace veltrin::config {
namespace {

using Make = PlanterConfig_Planter;
using Sensor = PlanterConfig_DownForce;

TEST(DownForceSensorRule, ADisallowedOrMissingSensorBecomesTheMakesFirstAndTheGainsFollow) {
  struct Case {
    const char* name;
    Make::PlanterMake make;
    std::optional<Sensor::SensorType> sensor;
    Sensor::SensorType expected;
    bool gains_rewritten;
  };
  const Case cases[] = {
      {"kinze refuses the cnh sensor", Make::PLANTER_MAKE_KINZE, Sensor::SENSOR_TYPE_CNH_2100_LOAD_SENSOR,
       Sensor::SENSOR_TYPE_KINZE_TESSIK_LINK, true},
      {"kinze keeps its pin", Make::PLANTER_MAKE_KINZE, Sensor::SENSOR_TYPE_KINZE_TESSIK_PIN,
       Sensor::SENSOR_TYPE_KINZE_TESSIK_PIN, false},
      {"custom without a sensor", Make::PLANTER_MAKE_CUSTOM, std::nullopt, Sensor::SENSOR_TYPE_CUSTOM, true},
      {"every make keeps custom", Make::PLANTER_MAKE_DEERE, Sensor::SENSOR_TYPE_CUSTOM, Sensor::SENSOR_TYPE_CUSTOM,
       false},
      {"cnh refuses the deere pin", Make::PLANTER_MAKE_CNH, Sensor::SENSOR_TYPE_DEERE_TESSIK_PIN,
       Sensor::SENSOR_TYPE_CNH_1200_LOAD_SENSOR, true},
      {"white keeps the 9000 link", Make::PLANTER_MAKE_WHITE, Sensor::SENSOR_TYPE_WHITE_9000_TESSIK_LINK,
       Sensor::SENSOR_TYPE_WHITE_9000_TESSIK_LINK, false},
      {"white 9000 refuses the 6000 link", Make::PLANTER_MAKE_WHITE_9000,
       Sensor::SENSOR_TYPE_WHITE_6000_8000_TESSIK_LINK, Sensor::SENSOR_TYPE_WHITE_9000_TESSIK_PIN, true},
      {"great plains refuses the kinze link", Make::PLANTER_MAKE_GREAT_PLAINS, Sensor::SENSOR_TYPE_KINZE_TESSIK_LINK,
       Sensor::SENSOR_TYPE_GREAT_PLAINS_TESSIK_PIN, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config;
    config.mutable_planter()->set_make(c.make);
    if (c.sensor) config.mutable_down_force()->set_sensor_type(*c.sensor);
    config.mutable_sensors()->mutable_load()->add_row()->set_gain(1.5f);  // a hand calibration
    normalise_down_force_sensor_type(&config);
    EXPECT_TRUE(config.down_force().has_sensor_type());
    EXPECT_EQ(config.down_force().sensor_type(), c.expected);
    const auto& rows = config.sensors().load().row();
    if (c.gains_rewritten) {
      ASSERT_EQ(rows.size(), 54);
      EXPECT_NE(rows[0].gain(), 1.5f);
      EXPECT_EQ(rows[53].gain(), rows[0].gain());
      EXPECT_EQ(rows[53].zero_offset(), 32000);
    } else {
      ASSERT_EQ(rows.size(), 1);
      EXPECT_EQ(rows[0].gain(), 1.5f);
    }
  }
}

TEST(DownForceSensorRule, TheReplacementIsAlwaysAllowedAndCustomIsAllowedForEveryMake) {
  for (int make = Make::PlanterMake_MIN; make <= Make::PlanterMake_MAX + 1; ++make) {
    SCOPED_TRACE(make);
    const auto allowed = allowed_down_force_sensor_types(static_cast<Make::PlanterMake>(make));
    ASSERT_FALSE(allowed.empty());
    EXPECT_EQ(allowed.back(), Sensor::SENSOR_TYPE_CUSTOM);
  }
}

}  // namespace
}  // namespace veltrin::config
