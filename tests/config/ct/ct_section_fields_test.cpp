// Fields of the sections from GPS to advanced: resets compare with the
// section's own defaults, undeclared enum numbers are refused, clearing a
// sub-message takes its lists back to the stored ones and a write below it
// marks it present again.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>

#include "WhiteOuts.pb.h"
#include "config/ct/ct_sections_tree.h"

namespace veltrin::config {
namespace {

// reset writes the section's default where the stored value differs from it,
// else leaves the field unheld (and creates no overlay).
TEST(CTSectionFields, ResetComparesWithTheSectionsDefault) {
  struct Case {
    const char* name;
    void (*store)(PlanterConfig&);
    bool (*reset_then_held)(SectionsTree&);
    bool held;
  };
  const Case cases[] = {
      {"correction mode over 0",
       [](PlanterConfig& c) { c.mutable_gps()->set_correction_mode(PlanterConfig_GPS::GPS_CORRECTION_MODE_ENABLED); },
       [](SectionsTree& t) {
         t.gps.reset_correction_mode();
         return t.overlay.gps().has_correction_mode() &&
                t.overlay.gps().correction_mode() == PlanterConfig_GPS::GPS_CORRECTION_MODE_GPS_SPEED;
       },
       true},
      {"correction mode not stored", [](PlanterConfig&) {},
       [](SectionsTree& t) {
         t.gps.reset_correction_mode();
         return t.overlay.has_gps();
       },
       false},
      {"turn rate source not stored", [](PlanterConfig&) {},
       [](SectionsTree& t) {
         t.srm.reset_turn_rate_source();
         return t.overlay.has_srm();
       },
       false},
      {"radar speed filtering 0.5", [](PlanterConfig& c) { c.mutable_srm()->set_radar_speed_filtering(0.5f); },
       [](SectionsTree& t) {
         t.srm.reset_radar_speed_filtering();
         return t.overlay.srm().has_radar_speed_filtering() && t.overlay.srm().radar_speed_filtering() == 0.65f;
       },
       true},
      {"quick start delay 0", [](PlanterConfig& c) { c.mutable_krotor()->set_quick_start_delay(0); },
       [](SectionsTree& t) {
         t.krotor.reset_quick_start_delay();
         return t.overlay.krotor().has_quick_start_delay() && t.overlay.krotor().quick_start_delay() == 2u;
       },
       true},
      {"wing mechanical advantage 10",
       [](PlanterConfig& c) { c.mutable_weight_management()->set_wing_mech_adv(10.0f); },
       [](SectionsTree& t) {
         t.weight_management.reset_wing_mech_adv();
         return t.overlay.weight_management().has_wing_mech_adv() &&
                t.overlay.weight_management().wing_mech_adv() == 10.1f;
       },
       true},
      {"wing mechanical advantage 10.1",
       [](PlanterConfig& c) { c.mutable_weight_management()->set_wing_mech_adv(10.1f); },
       [](SectionsTree& t) {
         t.weight_management.reset_wing_mech_adv();
         return t.overlay.has_weight_management();
       },
       false},
      {"ground speed offset at its default",
       [](PlanterConfig& c) { c.mutable_vellox()->set_ground_speed_offset(-3.553f); },
       [](SectionsTree& t) {
         t.vellox.reset_ground_speed_offset();
         return t.overlay.has_vellox();
       },
       false},
      {"season start month 3", [](PlanterConfig& c) { c.mutable_advanced()->set_planting_season_start_month(3); },
       [](SectionsTree& t) {
         t.advanced.reset_planting_season_start_month();
         return t.overlay.advanced().planting_season_start_month() == 1u;
       },
       true},
      {"down force system name", [](PlanterConfig& c) { c.mutable_down_force()->set_down_force_system_name("custom"); },
       [](SectionsTree& t) {
         t.down_force.reset_down_force_system_name();
         return t.overlay.down_force().has_down_force_system_name() &&
                t.overlay.down_force().down_force_system_name().empty();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig stored;
    c.store(stored);
    SectionsTree tree(stored);
    EXPECT_EQ(c.reset_then_held(tree), c.held);
  }
}

// The wrapper layer refuses an enum number its enumeration does not declare:
// the field keeps its value, nothing is created, nothing aborts.
TEST(CTSectionFields, UndeclaredEnumNumbersAreRefused) {
  struct Case {
    const char* name;
    bool (*set_then_held)(SectionsTree&);
  };
  const Case cases[] = {
      {"hitch mode 7",
       [](SectionsTree& t) {
         t.weight_management.set_hitch_mode(static_cast<PlanterConfig_WeightManagement_HitchMode>(7));
         return t.weight_management.has_hitch_mode() || t.weight_management.hitch_mode() != 1;
       }},
      {"swath output mode 99",
       [](SectionsTree& t) {
         t.krotor.set_swath_output_mode(static_cast<PlanterConfig_KRotor_SwathOutputMode>(99));
         return t.krotor.has_swath_output_mode();
       }},
      {"drive section rows 7",
       [](SectionsTree& t) {
         t.variable_rate.mutable_planting_drive_section(0)->set_rows(static_cast<PlanterConfig_ActiveRows>(7));
         return t.variable_rate.planting_drive_section(0).rows() != PlanterConfig::ACTIVE_ROWS_NONE;
       }},
      {"turn rate source -1",
       [](SectionsTree& t) {
         t.srm.set_turn_rate_source(static_cast<PlanterConfig_SRM_TurnRateSource>(-1));
         return t.srm.has_turn_rate_source();
       }},
      {"load row diagnostics 50",
       [](SectionsTree& t) {
         t.sensors.mutable_load()->set_diag_mode(static_cast<PlanterConfig_PlanterSensors_Load_DiagnosticMode>(50));
         return t.sensors.load().has_diag_mode();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SectionsTree tree(one_element_per_list());
    EXPECT_FALSE(c.set_then_held(tree));
    EXPECT_EQ(tree.overlay.ByteSizeLong(), 0u);
  }
}

// After clear_<sub>, a write through the child marks the sub-message present
// again in the section's overlay, so the edit is neither lost on save nor
// applied unchecked; the cleared values stay cleared.
TEST(CTSectionFields, WriteBelowAClearedSubMessageMarksItPresentAgain) {
  struct Case {
    const char* name;
    void (*write_clear_write)(SectionsTree&);
    const char* expected_overlay;  // the section's overlay afterwards, as text
  };
  const Case cases[] = {
      {"sensors radar",
       [](SectionsTree& t) {
         t.sensors.mutable_radar()->set_min_speed(0.5f);
         t.sensors.clear_radar();
         t.sensors.mutable_radar()->set_pulses_per_foot(40.0f);
       },
       "radar { pulses_per_foot: 40 }"},
      {"sensors load row",
       [](SectionsTree& t) {
         t.sensors.mutable_load()->mutable_row(0)->set_gain(0.07f);
         t.sensors.clear_load();
         t.sensors.mutable_load()->mutable_row(1)->set_zero_offset(7);
       },
       "load { row { } row { zero_offset: 7 } }"},
      {"Kalvorn applied force test",
       [](SectionsTree& t) {
         t.kalvorn.mutable_applied_force_test()->set_ramp_time(12.0f);
         t.kalvorn.clear_applied_force_test();
         t.kalvorn.mutable_applied_force_test()->set_hold_pressure(3000.0f);
       },
       "applied_force_test { hold_pressure: 3000 }"},
      {"Kalvorn air purge test",
       [](SectionsTree& t) {
         t.kalvorn.mutable_air_purge_test()->set_hold_time(2.0f);
         t.kalvorn.clear_air_purge_test();
         t.kalvorn.mutable_air_purge_test()->set_ramp_time(6.0f);
       },
       "air_purge_test { ramp_time: 6 }"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig stored;
    for (int i = 0; i < 2; ++i) stored.mutable_sensors()->mutable_load()->add_row()->set_gain(0.5f);
    SectionsTree tree(stored);
    c.write_clear_write(tree);
    PlanterConfig sections = tree.overlay;
    const std::string text = (sections.has_sensors() ? sections.sensors().ShortDebugString() : "") +
                             (sections.has_kalvorn() ? sections.kalvorn().ShortDebugString() : "");
    EXPECT_EQ(text, c.expected_overlay);
  }
}

// Clearing a sub-message takes its lists back to the stored ones: they are
// no longer emptied in the change and read the stored elements again.
TEST(CTSectionFields, ClearedSubMessageReadsTheStoredListsAgain) {
  PlanterConfig stored;
  for (int i = 0; i < 3; ++i) stored.mutable_sensors()->mutable_load()->add_row()->set_gain(0.5f + i);
  SectionsTree tree(stored);
  tree.sensors.mutable_load()->mutable_cleared_row();
  tree.sensors.clear_load();
  EXPECT_EQ(tree.sensors.load().row_size(), 3);
  EXPECT_EQ(tree.sensors.load().row(2).gain(), 2.5f);
  WhiteOutList white_outs;
  tree.sensors.collect_white_outs(white_outs);
  EXPECT_EQ(white_outs.white_out_size(), 0);
  EXPECT_FALSE(tree.overlay.sensors().has_load());
  // Reverting the list again fetches nothing, so load stays cleared.
  tree.sensors.mutable_load()->clear_row();
  EXPECT_FALSE(tree.overlay.sensors().has_load());
  EXPECT_EQ(tree.sensors.load().row_size(), 3);
}

// The two names of the down force section are returned by value.
static_assert(
    std::is_same_v<decltype(std::declval<const PlanterConfig_CTDownForce&>().down_force_system_name()), std::string>);
static_assert(
    std::is_same_v<decltype(std::declval<const PlanterConfig_CTDownForce&>().lift_force_system_name()), std::string>);

TEST(CTSectionFields, LintrelDeclaresNoFieldTwentySixToThirtyFive) {
  for (int number = 26; number <= 35; ++number) {
    EXPECT_EQ(PlanterConfig_Lintrel::descriptor()->FindFieldByNumber(number), nullptr) << number;
  }
  EXPECT_EQ(PlanterConfig_Lintrel::descriptor()->field_count(), 26);
}

}  // namespace
}  // namespace veltrin::config
