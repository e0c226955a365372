// The load sensor a planter make allows, and the gains that follow a
// replaced sensor.
#include "config/down_force/down_force_sensor_rule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "change/config_views.h"
#include "config/upgrade/upgrade_rules.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
namespace {

using Make = PlanterConfig_Planter;
using Sensor = PlanterConfig_DownForce;

// A sensor that the make allows stays, together with its calibration. A disallowed or missing one
// is replaced by the first in the make's list, and the load gains are rewritten because the old
// ones belonged to another sensor.
TEST(DownForceSensorRule, ADisallowedOrMissingSensorBecomesTheMakesFirstAndTheGainsFollow) {
  struct Case {
    const char* name;
    Make::PlanterMake make;
    // Without a value the field is left unset in the start configuration, which is not the same as
    // holding the enum's default.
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
    PlanterConfig start;
    start.mutable_planter()->set_make(c.make);
    if (c.sensor) start.mutable_down_force()->set_sensor_type(*c.sensor);
    // 1.5 is no sensor type's gain, so finding it afterwards proves the row was not rewritten.
    start.mutable_sensors()->mutable_load()->add_row()->set_gain(1.5f);  // a hand calibration
    // The rule is applied to the start configuration in its different forms, and the result comes
    // back with the form's name. The lambda takes auto& because the forms are different types.
    for (const auto& [form, config] :
         written_in_each_form(start, [](auto& config) { normalise_down_force_sensor_type(config); })) {
      SCOPED_TRACE(std::string(c.name) + ", " + form);
      // An unset protobuf field reads as its default, so presence is checked apart from the value.
      EXPECT_TRUE(config.down_force().has_sensor_type());
      EXPECT_EQ(config.down_force().sensor_type(), c.expected);
      const auto& rows = config.sensors().load().row();
      if (c.gains_rewritten) {
        // A rewrite also fills the list up to 54 rows. The added ones carry the same gain as row 0
        // and the default zero offset of 32000. The size is asserted first because rows[53] is
        // read below.
        ASSERT_EQ(rows.size(), 54);
        EXPECT_NE(rows[0].gain(), 1.5f);
        EXPECT_EQ(rows[53].gain(), rows[0].gain());
        EXPECT_EQ(rows[53].zero_offset(), 32000);
      } else {
        // A kept sensor leaves the list at its single row: no filling takes place either.
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].gain(), 1.5f);
      }
    }
  }
}

TEST(DownForceSensorRule, EverySensorTypeHasItsGainInEveryForm) {
  const std::pair<Sensor::SensorType, float> gains[] = {
      {Sensor::SENSOR_TYPE_CNH_1200_LOAD_SENSOR, 0.065f},
      {Sensor::SENSOR_TYPE_DEERE_TESSIK_PIN, 0.085f},
      {Sensor::SENSOR_TYPE_GREAT_PLAINS_TESSIK_PIN, 0.065f},
      {Sensor::SENSOR_TYPE_KINZE_TESSIK_LINK, 0.065f},
      {Sensor::SENSOR_TYPE_KINZE_TESSIK_PIN, 0.085f},
      {Sensor::SENSOR_TYPE_WHITE_6000_8000_TESSIK_LINK, 0.065f},
      {Sensor::SENSOR_TYPE_WHITE_9000_TESSIK_LINK, 0.035f},
      {Sensor::SENSOR_TYPE_WHITE_9000_TESSIK_PIN, 0.143f},
      {Sensor::SENSOR_TYPE_CUSTOM, 0.065f},
      {Sensor::SENSOR_TYPE_CNH_2100_LOAD_SENSOR, 0.196f},
  };
  // The gain is looked up from the sensor type alone; no make and no load rows are set here.
  for (const auto& [sensor, gain] : gains) {
    PlanterConfig config;
    config.mutable_down_force()->set_sensor_type(sensor);
    const ConfigViews views(config);
    for (const auto& [form, got] :
         views.each<float>([](const auto& view) { return load_gain_for_sensor_type(view); })) {
      SCOPED_TRACE(Sensor::SensorType_Name(sensor) + ", " + form);
      EXPECT_EQ(got, gain);
    }
  }
}

TEST(DownForceSensorRule, TheWhite9000PinRewritesEveryOneOfFiftyFourGains) {
  struct Case {
    const char* name;
    int rows_before;
    int rows_after;
  };
  // 54 is a minimum, not a limit on the length: 0 and 3 rows grow to 54, while 60 rows stay 60.
  for (const Case& c : {Case{"no load rows", 0, 54}, Case{"hand-calibrated rows", 3, 54}, Case{"sixty rows", 60, 60}}) {
    PlanterConfig start;
    start.mutable_down_force()->set_sensor_type(Sensor::SENSOR_TYPE_WHITE_9000_TESSIK_PIN);
    for (int i = 0; i < c.rows_before; ++i) {
      auto* row = start.mutable_sensors()->mutable_load()->add_row();
      // All three values differ from those of an added row, which is enabled and has a zero offset
      // of 32000, so kept and added rows can be told apart.
      row->set_gain(1.5f);
      row->set_enabled(false);
      row->set_zero_offset(7);
    }
    for (const auto& [form, config] :
         written_in_each_form(start, [](auto& config) { rewrite_load_row_gains(config); })) {
      SCOPED_TRACE(std::string(c.name) + ", " + form);
      const auto& rows = config.sensors().load().row();
      ASSERT_EQ(rows.size(), c.rows_after);
      for (int i = 0; i < c.rows_after; ++i) {
        SCOPED_TRACE(i);
        // Row 53 is the last to get the new gain. In the case of sixty rows, rows 54 to 59 keep
        // their 1.5.
        EXPECT_EQ(rows[i].gain(), i < 54 ? 0.143f : 1.5f);
        // Existing rows change in their gain alone. With three rows before, row 2 stays disabled
        // with offset 7, and row 3 is new, enabled and at 32000.
        const bool kept = i < c.rows_before;
        EXPECT_EQ(rows[i].enabled(), !kept);
        EXPECT_EQ(rows[i].zero_offset(), kept ? 7 : 32000);
        // The enabled flag must be written into added rows too, not merely read as true by
        // default.
        EXPECT_TRUE(rows[i].has_enabled());
      }
    }
  }
}

TEST(DownForceSensorRule, TheReplacementIsAlwaysAllowedAndCustomIsAllowedForEveryMake) {
  // The loop goes one past the largest make to cover a number the enum does not name. Such a make
  // must still get a usable list.
  for (int make = Make::PlanterMake_MIN; make <= Make::PlanterMake_MAX + 1; ++make) {
    SCOPED_TRACE(make);
    const auto allowed = allowed_down_force_sensor_types(static_cast<Make::PlanterMake>(make));
    // The replacement is taken from the front of this list, so it must not be empty; back() below
    // needs an entry as well.
    ASSERT_FALSE(allowed.empty());
    // Custom stands at the end, so it becomes the replacement only where the list offers nothing
    // else.
    EXPECT_EQ(allowed.back(), Sensor::SENSOR_TYPE_CUSTOM);
  }
}

// The separate White 9000 make is folded into White. A White 9000 pin survives the change, a
// sensor of another make becomes the White 9000 link, and a planter of a different make is left
// alone.
TEST(DownForceSensorRule, TheWhite9000MakeBecomesWhiteWithAWhite9000Sensor) {
  struct Case {
    Make::PlanterMake make;
    Sensor::SensorType sensor;
    Make::PlanterMake make_after;
    Sensor::SensorType sensor_after;
    int load_rows_after;
  };
  // The second case keeps its sensor and still ends with 54 load rows, so the gains are rewritten
  // whenever the make changes. The Deere case stays at no rows.
  const Case cases[] = {
      {Make::PLANTER_MAKE_WHITE_9000, Sensor::SENSOR_TYPE_DEERE_TESSIK_PIN, Make::PLANTER_MAKE_WHITE,
       Sensor::SENSOR_TYPE_WHITE_9000_TESSIK_LINK, 54},
      {Make::PLANTER_MAKE_WHITE_9000, Sensor::SENSOR_TYPE_WHITE_9000_TESSIK_PIN, Make::PLANTER_MAKE_WHITE,
       Sensor::SENSOR_TYPE_WHITE_9000_TESSIK_PIN, 54},
      {Make::PLANTER_MAKE_DEERE, Sensor::SENSOR_TYPE_DEERE_TESSIK_PIN, Make::PLANTER_MAKE_DEERE,
       Sensor::SENSOR_TYPE_DEERE_TESSIK_PIN, 0},
  };
  for (const Case& c : cases) {
    PlanterConfig start;
    start.mutable_planter()->set_make(c.make);
    start.mutable_down_force()->set_sensor_type(c.sensor);
    for (const auto& [form, config] : written_in_each_form(start, [](auto& config) { apply_white_9000_make(config); })) {
      SCOPED_TRACE(Sensor::SensorType_Name(c.sensor) + ", " + form);
      EXPECT_EQ(config.planter().make(), c.make_after);
      EXPECT_EQ(config.down_force().sensor_type(), c.sensor_after);
      // An assertion, because row(53) below is out of range on a shorter list.
      ASSERT_EQ(config.sensors().load().row_size(), c.load_rows_after);
      if (c.load_rows_after > 0) {
        // The gain is compared with the one for the sensor after the change, so the rows must be
        // rewritten after the new sensor is set.
        EXPECT_EQ(config.sensors().load().row(53).gain(), load_gain_for_sensor_type(config));
      }
    }
  }
}

}  // namespace
}  // namespace veltrin::config
