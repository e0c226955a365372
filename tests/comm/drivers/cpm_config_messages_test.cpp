/*
 * Checks the exact bytes the configuration encoders produce for the control module, and the log
 * lines decoded back from such bytes. An encoder test builds a fresh section, lets a case change
 * some fields, encodes it and compares the whole array, so a swapped field, another rounding or a
 * lost limit shows as a wrong byte. The tables keep two overflow rules apart: some fields stop at
 * the largest value their bits hold, others wrap to their low bits. The trace tests start from
 * fixed bytes, independent of the encoders, and empty the shared log capture before they begin.
 */
#include "comm/drivers/cpm_config_messages.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "options/options.h"
#include "packets/comm_in_cpm_packets.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace cpm_config_messages_test {
namespace {

using veltrin::config::PlanterConfig_GPS;
using veltrin::config::PlanterConfig_Kalvorn;
using veltrin::config::PlanterConfig_PlanterControl;
using veltrin::config::PlanterConfig_PlanterSensors_LiftSwitch;
using veltrin::config::PlanterConfig_WeightManagement;
using WeightManagement = PlanterConfig_WeightManagement;
using PlanterControl = PlanterConfig_PlanterControl;

// Comparisons with NaN are false and converting it to an integer is undefined, so an encoder has
// to give it a defined byte before the conversion.
constexpr float kCpmMsgNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kCpmMsgInfinity = std::numeric_limits<float>::infinity();

// N is the body length in bytes. An encoder that returns an array of another size does not compile
// against its table, but a row that lists fewer than N bytes does: the rest are then expected to
// be 0.
template <typename Section, std::size_t N>
struct CpmMsgCase {
  const char* name;
  // Null leaves the section at its defaults. The generic lambdas in the tables take their
  // parameter type from this signature.
  std::function<void(Section&)> set;
  std::array<uint8_t, N> bytes;
};

// Runs each case on a section at its defaults.
template <typename Section, std::size_t N, typename Encoder>
void expect_cpm_msg_cases(const std::vector<CpmMsgCase<Section, N>>& cases, Encoder encode) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so a field set by one row cannot leak into the next.
    Section section;
    // A null setter becomes an empty std::function, and calling that would throw.
    if (c.set) c.set(section);
    EXPECT_EQ(encode(section), c.bytes);
  }
}

TEST(CpmConfigMessagesTest, SpeedSourceIsOneOnlyForTheWheelSpeed) {
  // Section and N are spelled out because they cannot be deduced from a braced table; only the
  // encoder's type is.
  expect_cpm_msg_cases<PlanterConfig_GPS, 1>(
      {
          {"GPS (default)", nullptr, {0}},
          {"radar", [](auto& g) { g.set_primary_speed_source(PlanterConfig_GPS::PRIMARY_SPEED_SOURCE_RADAR); }, {0}},
          {"wheel speed",
           [](auto& g) { g.set_primary_speed_source(PlanterConfig_GPS::PRIMARY_SPEED_SOURCE_WHEEL_SPEED); },
           {1}},
      },
      Comm::encode_cpm_speed_source);
}

// The wire order is lifted, planting, lowered, in steps of half a percent.
TEST(CpmConfigMessagesTest, PlanterHeightDoublesLiftedPlantingLoweredRoundedAndLimitedToAByte) {
  expect_cpm_msg_cases<PlanterConfig_PlanterSensors_LiftSwitch, 3>(
      {
          {"defaults", nullptr, {0, 0, 0}},
          {"lifted, planting, lowered in that order",
           [](auto& l) {
             l.set_lifted_percentage(10);
             // 20.25 * 2 is exactly 40.5, a tie that must go up to 41; rounding to even would give
             // 40.
             l.set_planting_percentage(20.25f);
             l.set_lowered_percentage(80);
           },
           {20, 41, 160}},
          {"127.7 % still fits, 128 % is limited",
           [](auto& l) {
             // 127.7 * 2 = 255.4 rounds to 255 by itself, while 128 * 2 = 256 needs the limit, as
             // wrapping would turn it into 0.
             l.set_lifted_percentage(127.7f);
             l.set_planting_percentage(128);
             l.set_lowered_percentage(1000);
           },
           {255, 255, 255}},
          {"negative and NaN give 0",
           [](auto& l) {
             l.set_lifted_percentage(-5);
             l.set_planting_percentage(kCpmMsgNaN);
             // -0.2 * 2 = -0.4, a negative value that already rounds to zero, beside -5, which
             // would wrap to 246 without the lower limit.
             l.set_lowered_percentage(-0.2f);
           },
           {0, 0, 0}},
      },
      Comm::encode_cpm_planter_height);
}

TEST(CpmConfigMessagesTest, KalvornSetupPacksFlagsModeAndLimitedValues) {
  ThreadComm::CpmAdfSetup all{};
  all.setup_flag = 1;
  all.mode = 1;
  // 234.4 + 1000 = 1234.4 rounds down to 1234, sent as 0xD2, 0x04.
  all.a = 234.4f;  // 1234 = 0x04D2
  all.b = 12.6f;   // 2.52 -> 3
  all.c = 0;
  all.d = 1274;   // 254.8 -> 255
  // (-1000 + 2500) / 10 = 150; the offset lets negative values fit an unsigned byte.
  all.e = -1000;  // 150
  // An exact tie again: rounding to even would give 8.
  all.f = 85;     // 8.5 -> 9
  all.g = 0;      // bit 4: G is not 1
  all.h = 1;      // bit 5
  all.i = 2;      // bit 6
  // 0x77 is the set-up bit 0x01, mode code 3 shifted to 0x06, and the three flags 0x10, 0x20 and
  // 0x40.
  EXPECT_EQ(Comm::encode_cpm_kalvorn_setup(all), (std::array<uint8_t, 8>{0x77, 0xD2, 0x04, 3, 0, 255, 150, 9}));

  // From a set-up of zeros with G = 1: mode 0 (code 2), A + 1000 = 0x03E8, E gives 250.
  const auto base = [] {
    ThreadComm::CpmAdfSetup setup{};
    // G = 1 is the value that clears bit 4, so the first byte of the base holds the mode code
    // alone: 2 << 1 = 0x04.
    setup.g = 1;
    return setup;
  };
  // Apart from the row on flags, a row changes one field of the base, so one byte or the 16-bit A
  // may differ. Modes 0 to 3 map to codes 2, 3, 4 and 1, and the unknown mode 7 to code 0. Limits
  // apply after scaling: B = -30 gives -6, which would wrap to 250, and B = 2000 gives 400, cut to
  // 255. C = 12.4 gives 2.48 and so 2.
  const std::vector<CpmMsgCase<ThreadComm::CpmAdfSetup, 8>> cases = {
      {"base", nullptr, {0x04, 0xE8, 0x03, 0, 0, 0, 250, 0}},
      {"mode 1 gives code 3", [](auto& s) { s.mode = 1; }, {0x06, 0xE8, 0x03, 0, 0, 0, 250, 0}},
      {"mode 2 gives code 4", [](auto& s) { s.mode = 2; }, {0x08, 0xE8, 0x03, 0, 0, 0, 250, 0}},
      {"mode 3 gives code 1", [](auto& s) { s.mode = 3; }, {0x02, 0xE8, 0x03, 0, 0, 0, 250, 0}},
      {"mode 7 gives code 0", [](auto& s) { s.mode = 7; }, {0x00, 0xE8, 0x03, 0, 0, 0, 250, 0}},
      {"B -3 gives 0", [](auto& s) { s.b = -3; }, {0x04, 0xE8, 0x03, 0, 0, 0, 250, 0}},
      {"B -30 gives 0, not a wrapped byte", [](auto& s) { s.b = -30; }, {0x04, 0xE8, 0x03, 0, 0, 0, 250, 0}},
      {"B 2000 gives 255", [](auto& s) { s.b = 2000; }, {0x04, 0xE8, 0x03, 255, 0, 0, 250, 0}},
      {"C 12.4 rounds down", [](auto& s) { s.c = 12.4f; }, {0x04, 0xE8, 0x03, 0, 2, 0, 250, 0}},
      {"D NaN gives 0", [](auto& s) { s.d = kCpmMsgNaN; }, {0x04, 0xE8, 0x03, 0, 0, 0, 250, 0}},
      {"A 1e9 gives 65535", [](auto& s) { s.a = 1e9f; }, {0x04, 0xFF, 0xFF, 0, 0, 0, 250, 0}},
      {"A -5000 gives 0", [](auto& s) { s.a = -5000; }, {0x04, 0x00, 0x00, 0, 0, 0, 250, 0}},
      {"E -3000 gives 0", [](auto& s) { s.e = -3000; }, {0x04, 0xE8, 0x03, 0, 0, 0, 0, 0}},
      {"E 1e6 gives 255", [](auto& s) { s.e = 1e6f; }, {0x04, 0xE8, 0x03, 0, 0, 0, 255, 0}},
      {"F 2549 rounds to 255", [](auto& s) { s.f = 2549; }, {0x04, 0xE8, 0x03, 0, 0, 0, 250, 255}},
      {"F infinite gives 255", [](auto& s) { s.f = kCpmMsgInfinity; }, {0x04, 0xE8, 0x03, 0, 0, 0, 250, 255}},
      {"F -20 gives 0", [](auto& s) { s.f = -20; }, {0x04, 0xE8, 0x03, 0, 0, 0, 250, 0}},
      {"flags: set-up, H, I; G not 1",
       [](auto& s) {
         // A non-zero value whose low byte is 0: the flag must be tested as a whole, not cut to a
         // byte first.
         s.setup_flag = 0x100;
         // Bit 4 is set for a G of 7 as it is for 0 above; just the value 1 clears it.
         s.g = 7;
         s.h = 1;
         s.i = 1;
       },
       {0x75, 0xE8, 0x03, 0, 0, 0, 250, 0}},
      {"H other than 1 clears bit 5", [](auto& s) { s.h = 2; }, {0x04, 0xE8, 0x03, 0, 0, 0, 250, 0}},
  };
  // The shared helper starts from a default section, but these rows are written against base(),
  // hence a loop of their own.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ThreadComm::CpmAdfSetup setup = base();
    if (c.set) c.set(setup);
    EXPECT_EQ(Comm::encode_cpm_kalvorn_setup(setup), c.bytes);
  }
}

// The advantage byte is 1000 * value - 150, so 0.405 is the largest that fits: 405 - 150 = 255.
// Enable time takes the low nibble and disable time the high one, both in fifths of a second.
TEST(CpmConfigMessagesTest, KvConfigScalesTheKalvornSectionIntoLimitedBytesAndNibbles) {
  // Defaults: 0.625 in -> 63, 1.25 in -> 125, 0.2 -> 50, enable 0.2 s and
  // disable 1 s -> nibbles 1 and 5, snapshot 3 s -> 8, 150 lb -> 60, gains 1 -> 10.
  expect_cpm_msg_cases<PlanterConfig_Kalvorn, 8>(
      {
          {"defaults", nullptr, {63, 125, 50, 0x51, 8, 60, 10, 10}},
          {"advantage 0.2 gives 50",
           [](auto& k) { k.set_cylinder_mech_advantage(0.2f); },
           {63, 125, 50, 0x51, 8, 60, 10, 10}},
          {"advantage 0.1 gives 0 (100 - 150 is not positive)",
           [](auto& k) { k.set_cylinder_mech_advantage(0.1f); },
           {63, 125, 0, 0x51, 8, 60, 10, 10}},
          {"advantage 0.405 gives 255",
           [](auto& k) { k.set_cylinder_mech_advantage(0.405f); },
           {63, 125, 255, 0x51, 8, 60, 10, 10}},
          {"advantage 0.5 is limited to 255",
           [](auto& k) { k.set_cylinder_mech_advantage(0.5f); },
           {63, 125, 255, 0x51, 8, 60, 10, 10}},
          {"advantage NaN gives 0",
           [](auto& k) { k.set_cylinder_mech_advantage(kCpmMsgNaN); },
           {63, 125, 0, 0x51, 8, 60, 10, 10}},
          {"nibbles limited to 15",
           [](auto& k) {
             // 3.2 s * 5 = 16 and 10 s * 5 = 50 both stop at 15, which keeps the enable time from
             // spilling into the disable nibble. The snapshot delay is limited to 15 too, although
             // it has a byte to itself: 7 * 2.5 = 17.5.
             k.set_enable_time(3.2f);
             k.set_disable_time(10);
             k.set_snapshot_delay_time(7);
           },
           {63, 125, 50, 0xFF, 15, 60, 10, 10}},
          {"3 s fills a nibble exactly", [](auto& k) { k.set_enable_time(3); }, {63, 125, 50, 0x5F, 8, 60, 10, 10}},
          {"bytes limited, non-positive and NaN give 0",
           [](auto& k) {
             // The three zeros and two 255s come from different fields: -1 in, NaN and -0.3 give
             // 0, while 3 in * 100 = 300 and 25.6 * 10 = 256 reach the limit.
             k.set_cylinder_rod_diameter(-1);
             k.set_cylinder_head_diameter(3);
             k.set_integrator_fast_limit(kCpmMsgNaN);
             k.set_integrator_slow_gain(25.6f);
             k.set_integrator_fast_gain(-0.3f);
           },
           {0, 255, 50, 0x51, 8, 0, 255, 0}},
      },
      Comm::encode_cpm_kv_config);
}

// Bits 0 and 1 are the two enables and the hitch mode starts at bit 2: semi auto 0, full auto A 1,
// full auto B 2. So B with both enables is 2 << 2 | 3 = 0x0B.
TEST(CpmConfigMessagesTest, WeightManagementStatePacksModeBitsAndWrapsTheForces) {
  expect_cpm_msg_cases<WeightManagement, 4>(
      {
          {"defaults: both on, full auto A, 50 %", nullptr, {0x07, 0, 0, 50}},
          {"full auto B with both bools gives 0x0B",
           [](auto& w) {
             w.set_hitch_mode(WeightManagement::HITCH_MODE_FULL_AUTO_B);
             // Half a step is added and the fraction then cut, so 20.5 becomes 20.
             w.set_max_force_off_planter(1000);  // 1025 / 50 = 20.5
             w.set_center_free_weight(2000);     // 2050 / 100 = 20.5
             w.set_wing_percent_target(300);     // low byte 44
           },
           {0x0B, 20, 20, 44}},
          {"semi auto, both off; forces wrap",
           [](auto& w) {
             w.set_control_enabled(false);
             w.set_auto_mode_enabled(false);
             w.set_hitch_mode(WeightManagement::HITCH_MODE_SEMI_AUTO);
             // (12800 + 25) / 50 = 256.5 is cut to 256, whose low byte is 0. These fields wrap
             // where the set-up above would stop at 255.
             w.set_max_force_off_planter(12800);  // 256 wraps to 0
             // (-200 + 50) / 100 = -1.5 is cut toward zero to -1; rounding down would give -2 and
             // 0xFE.
             w.set_center_free_weight(-200);      // -1 wraps to 0xFF
             w.set_wing_percent_target(256);
           },
           {0x00, 0, 0xFF, 0}},
          {"NaN gives 0, a huge value keeps defined low bits",
           [](auto& w) {
             w.set_max_force_off_planter(kCpmMsgNaN);
             // Far outside any integer type, where a plain conversion is undefined; 0xFF is the
             // low byte expected for it.
             w.set_center_free_weight(1e30f);
           },
           {0x07, 0, 0xFF, 50}},
      },
      Comm::encode_cpm_wm_config_state);
}

// Wing commands go out as value / 100 + 120 and the hitch as value / 50 + 120, with 0.5 added
// before the fraction is cut. Zero force is therefore 120, not 0.
TEST(CpmConfigMessagesTest, WeightManagementAppliedForceInvertsTheReportScalingAndWraps) {
  expect_cpm_msg_cases<WeightManagement, 3>(
      {
          {"zero commands", nullptr, {120, 120, 120}},
          {"500, -450, 300 lb",
           [](auto& w) {
             w.set_left_wing_cyl_manual_command(500);
             // -450 / 100 + 120 + 0.5 = 116 exactly.
             w.set_right_wing_cyl_manual_command(-450);
             w.set_hitch_cyl_manual_command(300);
           },
           {125, 116, 126}},
          {"below zero and past a byte wrap",
           [](auto& w) {
             // -130 + 120 + 0.5 = -9.5 is cut toward zero to -9, and 256 - 9 = 247 = 0xF7.
             w.set_left_wing_cyl_manual_command(-13000);  // -9.5 -> -9 -> 0xF7
             w.set_right_wing_cyl_manual_command(13500);  // 255.5 -> 255
             // 6775 / 50 + 120 + 0.5 = 256, one past the byte. The hitch has half the wings' range
             // because its step is 50 lb.
             w.set_hitch_cyl_manual_command(6775);        // 256 -> 0
           },
           {0xF7, 255, 0}},
          {"NaN gives 0", [](auto& w) { w.set_left_wing_cyl_manual_command(kCpmMsgNaN); }, {0, 120, 120}},
      },
      Comm::encode_cpm_wm_applied_force);
}

// Four 16-bit words, low byte first: hitch rod, hitch head, wing rod, wing head.
TEST(CpmConfigMessagesTest, WeightManagementCylindersAreThousandthsThatWrap) {
  expect_cpm_msg_cases<WeightManagement, 8>(
      {
          {"defaults 1.75, 4, 1.5, 4", nullptr, {0xD6, 0x06, 0xA0, 0x0F, 0xDC, 0x05, 0xA0, 0x0F}},
          {"70 wraps to 4464, -0.001 to 0xFFFF, NaN 0, 0.0015 cuts to 1",
           [](auto& w) {
             // 70 * 1000 = 70000, and 70000 - 65536 = 4464 = 0x1170.
             w.set_hitch_cyl_rod_diameter(70);
             w.set_hitch_cyl_head_diameter(-0.001f);
             w.set_wing_cyl_rod_diameter(kCpmMsgNaN);
             w.set_wing_cyl_head_diameter(0.0015f);
           },
           {0x70, 0x11, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
      },
      Comm::encode_cpm_wm_cyl_config);
}

// Two advantages as 16-bit thousandths, then four pressures in steps of 20 psi: 3000 / 20 = 150.
TEST(CpmConfigMessagesTest, WeightManagementMechanicsAreThousandthsAndTwentiethsThatWrap) {
  expect_cpm_msg_cases<WeightManagement, 8>(
      {
          {"defaults 4, 10.1, 3000 psi", nullptr, {0xA0, 0x0F, 0x74, 0x27, 150, 150, 150, 150}},
          {"float arithmetic: 0.7 gives 700; 65.536 wraps to 0; pressures wrap",
           [](auto& w) {
             // 0.7f lies just below 0.7. The product in float rounds to exactly 700, while in
             // double it would stay below and be cut to 699.
             w.set_hitch_mech_adv(0.7f);
             w.set_wing_mech_adv(65.536f);
             w.set_hitch_max_down_pressure(5120);  // 256 -> 0
             w.set_hitch_max_lift_pressure(5119);  // 255.95 -> 255
             w.set_wing_max_down_pressure(-20);    // -1 -> 0xFF
             w.set_wing_max_lift_pressure(kCpmMsgNaN);
           },
           {0xBC, 0x02, 0x00, 0x00, 0, 255, 0xFF, 0}},
      },
      Comm::encode_cpm_wm_mech_config);
}

// Right center comes before left center on the wire. Offsets are sent as value + 10000, so zero is
// 0x2710, and gains as thousandths, so one is 0x03E8.
TEST(CpmConfigMessagesTest, LoadPinOffsetsAndGainsGoLeftWingRightWingRightCenterLeftCenter) {
  expect_cpm_msg_cases<WeightManagement, 8>(
      {
          {"zero offsets", nullptr, {0x10, 0x27, 0x10, 0x27, 0x10, 0x27, 0x10, 0x27}},
          {"order",
           [](auto& w) {
             // Four different values, so that two swapped fields cannot pass.
             w.set_left_wing_force_cal_offset(1);
             w.set_right_wing_force_cal_offset(2);
             w.set_right_center_force_cal_offset(3);
             w.set_left_center_force_cal_offset(4);
           },
           {0x11, 0x27, 0x12, 0x27, 0x13, 0x27, 0x14, 0x27}},
          {"wraps: -10001 to 0xFFFF, 55536 to 0; -10000.5 cuts to 0",
           [](auto& w) {
             w.set_left_wing_force_cal_offset(-10001);
             w.set_right_wing_force_cal_offset(55536);
             // -10000.5 + 10000 = -0.5, which is cut to 0 and so does not wrap to 0xFFFF as -1
             // does.
             w.set_right_center_force_cal_offset(-10000.5f);
           },
           {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x10, 0x27}},
      },
      Comm::encode_cpm_wm_load_pin_offsets);
  expect_cpm_msg_cases<WeightManagement, 8>(
      {
          {"unit gains", nullptr, {0xE8, 0x03, 0xE8, 0x03, 0xE8, 0x03, 0xE8, 0x03}},
          {"order",
           [](auto& w) {
             w.set_left_wing_force_cal_gain(0.5f);
             w.set_right_wing_force_cal_gain(0.25f);
             w.set_right_center_force_cal_gain(2);
             w.set_left_center_force_cal_gain(1.5f);
           },
           {0xF4, 0x01, 0xFA, 0x00, 0xD0, 0x07, 0xDC, 0x05}},
          {"wraps: 66 to 464, -0.002 to 0xFFFE",
           [](auto& w) {
             // 66 * 1000 = 66000, and 66000 - 65536 = 464 = 0x01D0.
             w.set_left_wing_force_cal_gain(66);
             w.set_right_wing_force_cal_gain(-0.002f);
           },
           {0xD0, 0x01, 0xFE, 0xFF, 0xE8, 0x03, 0xE8, 0x03}},
      },
      Comm::encode_cpm_wm_load_pin_gains);
}

// In the vacuum byte bit 0 is enabled, bit 1 auto and bit 2 target average; the second byte has
// enabled and auto for the pressure control. Manual percentages follow as 16-bit tenths and the
// auto targets as fifths in a byte.
TEST(CpmConfigMessagesTest, VacuumAndCcsPackModesAndLimitedTenthsAndFifths) {
  expect_cpm_msg_cases<PlanterControl, 10>(
      {
          {"defaults: both enabled and auto, target min", nullptr, {3, 3, 0, 0, 0, 0, 0, 0, 0, 0}},
          {"manual, target average, values",
           [](auto& p) {
             p.set_vacuum_control_enabled(false);
             p.set_vacuum_control_mode(PlanterControl::VACUUM_CONTROL_MODE_MANUAL);
             p.set_vacuum_control_target(PlanterControl::VACUUM_CONTROL_TARGET_AVG);
             p.set_pressure_control_enabled(false);
             p.set_pressure_control_mode(PlanterControl::PRESSURE_CONTROL_MODE_MANUAL);
             p.set_vacuum1_control_manual_pct(45.5f);
             p.set_vacuum2_control_manual_pct(100);
             // 12.34 * 10 = 123.4 rounds to 123 = 0x7B.
             p.set_pressure_control_manual_pct(12.34f);
             // 15.5 * 5 = 77.5 rounds up to 78, and 51 * 5 = 255 on the next line is the largest
             // target that fits.
             p.set_vacuum_control_auto_target(15.5f);
             p.set_pressure_control_auto_target(51);
           },
           {4, 0, 0xC7, 0x01, 0xE8, 0x03, 0x7B, 0x00, 78, 255}},
          {"limited, negative and NaN give 0",
           [](auto& p) {
             // 7000 * 10 = 70000 stops at 65535 and does not wrap to 4464.
             p.set_vacuum1_control_manual_pct(7000);
             p.set_vacuum2_control_manual_pct(-5);
             p.set_pressure_control_manual_pct(kCpmMsgNaN);
             p.set_vacuum_control_auto_target(52);
             p.set_pressure_control_auto_target(-1);
           },
           {3, 3, 0xFF, 0xFF, 0, 0, 0, 0, 255, 0}},
      },
      Comm::encode_cpm_vac_ccs_config);
}

TEST(CpmConfigMessagesTest, AuxiliaryConfigIsFixedAndTheOperatorCommandIsBitOne) {
  EXPECT_EQ(Comm::cpm_aux_config(), (std::array<uint8_t, 4>{25, 0, 137, 0}));
  // Bit 1 is mask 0x02. 0xFD has every bit but that one and gives 0, and the result is the value
  // 1, not the mask.
  const std::array<std::pair<uint8_t, uint8_t>, 5> commands{{{0x06, 1}, {0x02, 1}, {0x01, 0}, {0xFD, 0}, {0xFF, 1}}};
  for (const auto& [flags, byte] : commands) {
    SCOPED_TRACE(flags);
    EXPECT_EQ(Comm::encode_cpm_execute_command(flags), (std::array<uint8_t, 1>{byte}));
  }
}

// One sent message of each kind, and its line.
struct CpmMsgTrace {
  uint32_t key;
  std::vector<uint8_t> bytes;
  const char* line;  // null: the message has no line
  // Chooses the option that shows the line: such messages also log under d_weight_management, the
  // others under d_detailed_log alone.
  bool weight_management;
};

// The lines show what the bytes say, not what was configured: a B of 12.6 is sent as 3 and logged
// as 3 * 5 = 15, and a snapshot delay of 3 s is sent as 8 and logged as 8 / 2.5 = 3.2. The
// weight-management lines print their values unscaled, so 0xF7 appears as 247.
const std::vector<CpmMsgTrace>& cpm_msg_traces() {
  static const std::vector<CpmMsgTrace> traces = {
      {Comm::PGN_DU_CPM_SetConfig, {1}, nullptr, false},
      {Comm::PGN_DU_PlanterHeightConfig, {20, 41, 160}, nullptr, false},
      {Comm::PGN_DU_CPM_KvSetup,
       {0x77, 0xD2, 0x04, 3, 0, 255, 150, 9},
       "DU_CPM_KvSetup: 1 3 1 1  234 15 0 1275  -1000 90 1",
       false},
      {Comm::PGN_DU_KvConfig,
       {63, 125, 50, 0x51, 8, 60, 10, 10},
       "DU_KvConfig: 0.63 1.25 0.200 0.2 1.0 3.2 150.0 1.0 1.0",
       false},
      {Comm::PGN_DU_CPM_WMConfigState, {0x0B, 20, 20, 44}, "DU_CPM_WMConfigState: 1 1 2 20 20 44", true},
      {Comm::PGN_DU_CPM_WMAppliedForce, {0xF7, 255, 0}, "DU_CPM_WMAppliedForce: 247 255 0", true},
      {Comm::PGN_DU_CPM_WMCylConfig,
       {0xD6, 0x06, 0xA0, 0x0F, 0xDC, 0x05, 0xA0, 0x0F},
       "DU_CPM_WMCylConfig: 1750 4000 1500 4000",
       true},
      {Comm::PGN_DU_CPM_WMMechConfig,
       {0xA0, 0x0F, 0x74, 0x27, 150, 151, 152, 153},
       "DU_CPM_WMMechConfig: 4000 10100 150 151 152 153",
       true},
      {Comm::PGN_DU_CPM_WMLoadPinCalOffsets,
       {0x11, 0x27, 0x12, 0x27, 0x13, 0x27, 0x14, 0x27},
       "DU_CPM_WMLoadPinCalOffsets: 10001 10002 10003 10004",
       true},
      {Comm::PGN_DU_CPM_WMLoadPinCalGains,
       {0xF4, 0x01, 0xFA, 0x00, 0xD0, 0x07, 0xDC, 0x05},
       "DU_CPM_WMLoadPinCalGains: 500 250 2000 1500",
       true},
      {Comm::PGN_DU_CPM_VacCCS_Config,
       {0x05, 0x02, 0xC7, 0x01, 0xE8, 0x03, 0x7B, 0x00, 78, 255},
       "DU_CPM_VacCCS_Config:  Vac: 1 0 45.5 100.0 15.6  CCS: 0 1 12.3 51.0",
       false},
      {Comm::PGN_DU_CPM_AuxConfig, {25, 0, 137, 0}, "DU_CPM_AuxConfig:  25 0.1", false},
      {Comm::PGN_DU_CPM_ExecuteCommand, {1}, nullptr, false},
  };
  return traces;
}

TEST(CpmConfigMessagesTest, SentMessagesLogTheirDecodedValuesUnderTheirOptions) {
  struct Options {
    const char* name;
    int detailed;
    int weight_management;
    bool detailed_lines;
    bool weight_management_lines;
  };
  // The last row leaves d_weight_management off, which proves that d_detailed_log alone is enough
  // for the weight-management lines.
  const Options options[] = {
      {"no option", 0, 0, false, false},
      {"d_weight_management: only the weight-management lines", 0, 1, false, true},
      {"d_detailed_log: every line", 1, 0, true, true},
  };
  // Drops lines left by earlier tests, which would otherwise count against the first row.
  take_log_lines();
  for (const Options& o : options) {
    SCOPED_TRACE(o.name);
    ScopedOption detailed(opt::d_detailed_log, o.detailed);
    ScopedOption weight(opt::d_weight_management, o.weight_management);
    std::vector<std::string> expected;
    for (const CpmMsgTrace& trace : cpm_msg_traces()) {
      // Messages without a line are traced too, so an unexpected line from them would break the
      // comparison.
      Comm::trace_cpm_config_message(trace.key, trace.bytes);
      const bool shown = trace.weight_management ? o.weight_management_lines : o.detailed_lines;
      if (trace.line != nullptr && shown) expected.emplace_back(std::string(trace.line) + "\n");
    }
    // Compares text, number and order, and empties the capture for the next row.
    EXPECT_EQ(take_log_lines(), expected);
  }
}

TEST(CpmConfigMessagesTest, ATruncatedMessageLogsZerosForTheMissingBytes) {
  ScopedOption detailed(opt::d_detailed_log, 1);
  take_log_lines();
  // One byte of four: 25 is still printed, and the second value falls from 0.1 to 0.0 because its
  // bytes count as zero.
  Comm::trace_cpm_config_message(Comm::PGN_DU_CPM_AuxConfig, std::vector<uint8_t>{25});
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{"DU_CPM_AuxConfig:  25 0.0\n"}));
}

}  // namespace
}  // namespace cpm_config_messages_test
