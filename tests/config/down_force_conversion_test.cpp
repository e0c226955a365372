// Pressure-to-force conversions of the down-force systems, both ways, in
// every configuration form.
#include "config/down_force/down_force_conversion.h"

#include <gtest/gtest.h>

#include "PlanterConfig.pb.h"
#include "config/change/config_views.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_DownForce;

PlanterConfig conversion_kalvorn_config() {
  PlanterConfig config;
  config.mutable_down_force()->set_down_force_system(PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  return config;
}

PlanterConfig conversion_airbag_config(uint32_t airbags) {
  PlanterConfig config;
  config.mutable_down_force()->set_down_force_system(PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_AIRBAGS);
  config.mutable_nimbrel()->set_down_airbag_count(airbags);
  return config;
}

// One point on the curve, used in both directions: pressure must give force, and force must give
// pressure back.
struct DownForcePoint {
  const char* name;
  PlanterConfig config;
  bool lift;
  float pressure;
  float force;
};

TEST(DownForceConversionTest, PressureAndForceConvertBothWays) {
  // With one airbag the force is 2.1 times the pressure up to 10 and 3.3 times from 40, with a
  // straight line between the two: at 25 it is 21 + 15 × 3.7 = 76.5. Kalvorn multiplies by
  // cylinder area and a mechanical advantage of 0.2: 1000 × 1.2271836 × 0.2 = 245.43672.
  const DownForcePoint points[] = {
      {"kalvorn down", conversion_kalvorn_config(), false, 1000.0f, 245.43672f},
      {"kalvorn lift", conversion_kalvorn_config(), true, 1000.0f, 184.07753f},
      {"airbag low end", conversion_airbag_config(1), false, 10.0f, 21.0f},
      {"airbag between", conversion_airbag_config(1), false, 25.0f, 76.5f},
      {"airbag bend", conversion_airbag_config(1), false, 40.0f, 132.0f},
      {"airbag high", conversion_airbag_config(1), false, 50.0f, 165.0f},
      {"airbag small", conversion_airbag_config(1), false, 4.0f, 8.4f},
      {"double airbags", conversion_airbag_config(2), false, 30.0f, 132.0f},
      {"lift ignores airbags", conversion_airbag_config(2), true, 10.0f, 16.0f},
  };
  for (const DownForcePoint& p : points) {
    SCOPED_TRACE(p.name);
    const veltrin::config::ConfigViews views(p.config);
    // The generic lambda is run on the configuration in its several forms, and the form's name
    // comes back with the result to label a failure.
    for (const auto& [form, force] : views.each<float>([&p](const auto& config) {
           return veltrin::config::down_force_pressure_to_force(config, p.pressure, p.lift);
         })) {
      EXPECT_FLOAT_EQ(force, p.force) << form;
    }
    // The way back starts from the expected force, not the computed one, so errors in the two
    // directions cannot cancel out.
    for (const auto& [form, pressure] : views.each<float>([&p](const auto& config) {
           return veltrin::config::down_force_force_to_pressure(config, p.force, p.lift);
         })) {
      EXPECT_FLOAT_EQ(pressure, p.pressure) << form;
    }
  }
}

TEST(DownForceConversionTest, CylinderAreaIsOneWhenTheRodFillsTheCylinder) {
  PlanterConfig config = conversion_kalvorn_config();
  // The default head of 1.25 gives π/4 × 1.25² for pushing down. Lifting loses the area of the
  // 0.625 rod, which leaves three quarters of it.
  EXPECT_FLOAT_EQ(veltrin::config::kalvorn_cylinder_area(config, false), 1.2271836f);
  EXPECT_FLOAT_EQ(veltrin::config::kalvorn_cylinder_area(config, true), 0.9203877f);
  // A rod as wide as the head leaves no area for lifting, and 1 stands in for the zero. The force
  // below is then 100 × 1 × 0.2 = 20.
  config.mutable_kalvorn()->set_cylinder_rod_diameter(1.25f);
  EXPECT_EQ(veltrin::config::kalvorn_cylinder_area(config, true), 1.0f);
  EXPECT_FLOAT_EQ(veltrin::config::down_force_pressure_to_force(config, 100.0f, true), 20.0f);
  // A head of zero gives no area either, and the same 1 keeps a zero out of the conversions.
  config.mutable_kalvorn()->set_cylinder_head_diameter(0.0f);
  EXPECT_EQ(veltrin::config::kalvorn_cylinder_area(config, false), 1.0f);
}

}  // namespace
