// The command fields worked out for each fix: speed, heading and radius
// words, the turn radius, the Lintrel speed byte and calibration words, and
// the motor control command's calibration masks.
#include "dataproc/planter_control/fix_commands.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "dataproc/autoload/autoload.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/comm_in_sv_packets.h"

namespace {

// Pairs a speed in ft/s with the word expected for it, in hundredths of a ft/s.
struct FixSpeedCase {
  double fps;
  uint16_t field;
};

TEST(FixCommandsTest, SpeedField) {
  // The value is rounded, not cut: 1.234 gives 123.4 and so 123, while 1.235 gives 124. The range
  // ends at 655.0: 655.004 would be 65500.4, which still fits 16 bits, yet 0xFFFF is expected.
  // Negative and NaN speeds must give 0.
  const FixSpeedCase cases[] = {{0.0, 0},          {1.234, 123},    {1.235, 124}, {655.0, 65500},
                                {655.004, 0xFFFF}, {700.0, 0xFFFF}, {-3.0, 0},    {NAN, 0}};
  for (const FixSpeedCase& c : cases) EXPECT_EQ(gps_speed_field(c.fps), c.field) << c.fps;
}

struct FixHeadingCase {
  double degrees;
  uint16_t field;
};

TEST(FixCommandsTest, HeadingFieldFoldsAbove3600) {
  // The fold applies to hundredths above 3600, so most headings go out
  // folded: that is the modules' wire format.
  const FixHeadingCase cases[] = {{0.0, 0},        {12.34, 1234}, {36.0, 3600},   {36.01, 1}, {72.0, 3600},
                                  {123.456, 1546}, {360.0, 3600}, {359.99, 3599}, {-0.5, 0},  {NAN, 0}};
  // Rounding to hundredths comes first, then the fold: 123.456 becomes 12346, less three times
  // 3600 is 1546. Exact multiples stay at 3600 instead of going to 0, as 72.0 shows with 7200, so
  // a plain modulo would fail here. A negative or NaN heading gives 0.
  for (const FixHeadingCase& c : cases) EXPECT_EQ(gps_heading_field(c.degrees), c.field) << c.degrees;
}

struct FixRadiusCase {
  double radius_ft;
  int16_t field;
};

TEST(FixCommandsTest, RadiusField) {
  // The two ends differ. On the positive side 327.65 is the last radius sent as a number, and
  // 327.66 already gives 0x7FFF, the same word as a straight path. On the negative side values run
  // down to -32767, where -400 ft is held too. Halves round away from zero, so -1.235 gives -124.
  const FixRadiusCase cases[] = {
      {kStraightRadiusFt, 0x7FFF}, {327.66, 0x7FFF},  {327.65, 32765},  {0.0, 0},     {-1.234, -123}, {-1.235, -124},
      {-327.66, -32766},           {-327.67, -32767}, {-400.0, -32767}, {1e9, 0x7FFF}};
  for (const FixRadiusCase& c : cases) EXPECT_EQ(turn_radius_field(c.radius_ft), c.field) << c.radius_ft;
}

TEST(FixCommandsTest, TurnRadiusFromTheRecord) {
  // The flags start out without the valid bit, so the rate of 10 set next has to be ignored and
  // the radius stays 0. That 0 is distinct from kStraightRadiusFt, which stands for a valid rate
  // of zero.
  PlanterLocationRecord record;
  record.turn_rate_dps = 10.0f;
  EXPECT_EQ(fix_turn_radius_ft(record, 20.0), 0.0) << "turn rate not valid";
  record.flags = kLocationTurnRateValid;
  // Radius is speed over turn rate in radians, with the sign reversed: 20 ft/s at 10 degrees a
  // second gives about -114.6 ft.
  EXPECT_NEAR(fix_turn_radius_ft(record, 20.0), 20.0 / 10.0 * (-180.0 / M_PI), 1e-9);
  record.turn_rate_dps = 0.0f;
  // A rate of zero would divide by zero, so the straight radius is returned instead, and the next
  // check follows it through to the 0x7FFF word.
  EXPECT_EQ(fix_turn_radius_ft(record, 20.0), kStraightRadiusFt);
  EXPECT_EQ(turn_radius_field(fix_turn_radius_ft(record, 20.0)), 0x7FFF);
}

// One combination of inputs and the status word it must give, as a sum of bits.
struct FixStatusCase {
  bool auxiliary;
  uint8_t data_mode;
  bool gps_valid;
  uint16_t status;
};

TEST(FixCommandsTest, TurnRateStatusWord) {
  // Bit 1 follows the auxiliary flag alone. The GPS flag counts just in the rows whose data mode
  // has 0x80 set: valid adds 8, not valid adds 4. With mode 0x05 neither is added, even when GPS
  // is not valid. The last row combines 8 and 1 into 9.
  const FixStatusCase cases[] = {{false, 0x05, true, 0},
                                 {true, 0x05, false, 1},
                                 {false, 0x85, true, 8},
                                 {false, 0x80, false, 4},
                                 {true, 0x80, true, 9}};
  for (const FixStatusCase& c : cases) {
    ThreadComm::SrmGpsTime out;
    // The numeric inputs stay the same for each case, so a status bit that leaked into another
    // field would show. The heading of 12 degrees lies below the fold and goes out as a plain
    // 1200.
    fill_turn_rate(out, TurnRateInputs{.fix_time_us = 77,
                                       .secondary_is_auxiliary = c.auxiliary,
                                       .data_mode = c.data_mode,
                                       .gps_valid = c.gps_valid,
                                       .speed_fps = 10.0,
                                       .heading_deg = 12.0,
                                       .radius_ft = -1.234});
    EXPECT_EQ(out.status, c.status);
    EXPECT_EQ(out.fix_time_us, 77);
    EXPECT_EQ(out.speed_fps_x100, 1000);
    EXPECT_EQ(out.heading_x100, 1200);
    EXPECT_EQ(out.turn_radius_ft_x100, -123);
  }
}

TEST(FixCommandsTest, LoadSpeedByteClamps) {
  // The byte counts tenths of a ft/s, so 4.4 ft/s is 44. Further down, 17.38 mph is about 25.49
  // ft/s, which rounds to 255, the top of the byte; 500 mph must stay there and not wrap.
  EXPECT_EQ(load_speed_field(3.0f), 44);  // 3 mph = 4.4 ft/s
  EXPECT_EQ(load_speed_field(0.0f), 0);
  EXPECT_EQ(load_speed_field(-1.0f), 0);
  EXPECT_EQ(load_speed_field(17.38f), 255);
  EXPECT_EQ(load_speed_field(500.0f), 255);
}

struct FixUseGpsCase {
  bool autoload;
  bool accepted;
  bool radar_only;
  uint8_t use_gps;
};

TEST(FixCommandsTest, UseGpsAndUseRadarBytes) {
  // Autoload wins outright: the first row expects GPS although the reading is not accepted and
  // radar only is set. Without autoload the reading must be accepted and radar only must be off.
  const FixUseGpsCase cases[] = {
      {true, false, true, 1}, {false, true, false, 1}, {false, true, true, 0}, {false, false, false, 0}};
  for (const FixUseGpsCase& c : cases) {
    EXPECT_EQ(incab_use_gps(c.autoload, c.accepted, c.radar_only), c.use_gps);
    ThreadComm::comm_in_sv_events sv;
    fill_sv_movement(
        sv,
        SvMovementInputs{.autoload_active = c.autoload, .reading_accepted = c.accepted, .radar_only = c.radar_only});
    // The sv command carries the same decision with the opposite sense, so both functions have to
    // agree on each row.
    EXPECT_EQ(sv.gps_invalid, c.use_gps ? 0 : 1);
  }
}

TEST(FixCommandsTest, SvMovementFields) {
  ThreadComm::comm_in_sv_events sv;
  // Distance goes out in hundredths of a foot, 1.234 giving 123, and elapsed time in rounded
  // milliseconds, 199,500 us giving 200.
  fill_sv_movement(sv, SvMovementInputs{.radar_primary = true,
                                        .fix_events = 0x02,
                                        .speed_mph = 5.5f,
                                        .fix_time_us = 123'456,
                                        .distance_ft = 1.234f,
                                        .elapsed_us = 199'500});
  EXPECT_EQ(sv.radar_primary, 1);
  EXPECT_EQ(sv.gps_fresh, 1);
  EXPECT_FLOAT_EQ(sv.gps_speed_mph, 5.5f);
  EXPECT_EQ(sv.time_us, 123'456);
  EXPECT_EQ(sv.distance, 123u);
  EXPECT_EQ(sv.elapsed_ms, 200u);

  // The same command is filled again, so gps_fresh has to be written back to 0, not just left
  // alone. 65,535,000 us is exactly 65535 ms, and one microsecond more must still read 0xFFFF.
  fill_sv_movement(sv, SvMovementInputs{.fix_events = 0x04, .elapsed_us = 65'535'000});
  EXPECT_EQ(sv.gps_fresh, 0);
  EXPECT_EQ(sv.elapsed_ms, 65'535u);
  fill_sv_movement(sv, SvMovementInputs{.elapsed_us = 65'535'001});
  EXPECT_EQ(sv.elapsed_ms, 0xFFFFu);
}

TEST(FixCommandsTest, QuickLoadWordOnlyInTheFirstCommandOfId2) {
  // One object serves the whole sequence because it remembers the id of the command before. The
  // word is set when the id changes to 2, is clear while 2 repeats, and is set again after the 1
  // in between.
  SvCalibrationWords words;
  const std::array<uint8_t, 54> table{};
  const int32_t ids[] = {0, 2, 2, 2, 1, 2, 2};
  const uint8_t expected[] = {0, 1, 0, 0, 0, 1, 0};
  for (std::size_t i = 0; i < std::size(ids); ++i) {
    ThreadComm::comm_in_sv_events sv;
    words.fill(sv, ids[i], false, false, 0, table);
    EXPECT_EQ(sv.health_check, expected[i]) << "command " << i;
  }
}

struct FixCalWordsCase {
  int32_t id;
  bool three_output;
  uint8_t startup;
  uint8_t disable;
  uint8_t hold;
  std::array<uint8_t, 6> rows;
};

TEST(FixCommandsTest, CalibrationWordsById) {
  // Entries 0 and 2 hold 1 and appear as row words for id 5. Entry 4 holds 2 and must read 0, so a
  // row word is not a copy of the entry. Entry 7 lies past the six row words compared.
  std::array<uint8_t, 54> table{};
  table[0] = 1;
  table[2] = 1;
  table[4] = 2;
  table[7] = 1;
  // Id 4 sets the startup word unless there are three outputs, id 5 sets the disable and hold
  // words together with the rows, and id 10 sets the disable word alone. Ids 0 and 11 leave these
  // words at 0.
  const FixCalWordsCase cases[] = {{0, false, 0, 0, 0, {}},  {4, false, 1, 0, 0, {}},
                                   {4, true, 0, 0, 0, {}},   {5, false, 0, 1, 1, {1, 0, 1, 0, 0, 0}},
                                   {10, false, 0, 1, 0, {}}, {11, false, 0, 0, 0, {}}};
  for (const FixCalWordsCase& c : cases) {
    // A fresh object for each case keeps the id of the case before from having an effect.
    SvCalibrationWords words;
    ThreadComm::comm_in_sv_events sv;
    words.fill(sv, c.id, true, c.three_output, 1, table);
    EXPECT_EQ(sv.creep_enabled, 1);
    EXPECT_EQ(sv.creep_speed, 0);
    EXPECT_EQ(sv.startup_pwm, c.startup) << c.id;
    EXPECT_EQ(sv.disable_sensor, c.disable) << c.id;
    EXPECT_EQ(sv.swath_calibration, c.hold) << c.id;
    for (int row = 0; row < 6; ++row) EXPECT_EQ(sv.max_pwm[row], c.rows[row]) << c.id << " row " << row;
  }
}

TEST(FixCommandsTest, CalibrationRowWordsStayInsideAShortTable) {
  SvCalibrationWords words;
  ThreadComm::comm_in_sv_events sv;
  // The table ends after two entries while the command has more row words, so word 2 must come out
  // as 0 without a read past the end.
  const std::array<uint8_t, 2> short_table{1, 1};
  words.fill(sv, 5, false, false, 0, short_table);
  EXPECT_EQ(sv.max_pwm[1], 1);
  EXPECT_EQ(sv.max_pwm[2], 0);
}

struct FixMotorCase {
  int cal_id;
  int kdose_product;
  uint64_t drive_mask;
  uint64_t rows;
  uint64_t product0;
  uint64_t product1;
};

TEST(FixCommandsTest, MotorControlCalibrationMasks) {
  constexpr uint64_t kAll = ~uint64_t{0};
  // Ids 21, 22, 23 and 26 clear the drive mask; 0, 20 and 27 leave it full. Of the four, 21 and 22
  // send the insecticide rows, while 23 and 26 fill the section mask of the product that
  // kdose_product selects. Ids 20 and 27 show that a selected product alone sets no mask.
  const FixMotorCase cases[] = {{0, -1, kAll, 0, 0, 0}, {20, 1, kAll, 0, 0, 0}, {21, -1, 0, 0x05, 0, 0},
                                {22, 0, 0, 0x05, 0, 0}, {23, 1, 0, 0, 0, kAll}, {26, 0, 0, 0, kAll, 0},
                                {27, 0, kAll, 0, 0, 0}};
  for (const FixMotorCase& c : cases) {
    AutoloadState state;
    state.cal_id = c.cal_id;
    state.kdose_product = c.kdose_product;
    state.insecticide_rows = 0x05;
    state.speed = 3.0f;
    ThreadComm::comm_in_srm_motor_control out;
    // Of the 0x35 passed in, 0x05 is expected in the header: the upper four bits must not get
    // through.
    fill_motor_control(out, state, 0x35, 999);
    EXPECT_EQ(out.header, 0x05);
    EXPECT_EQ(out.load_speed, 44);
    EXPECT_EQ(out.fix_time_us, 999);
    EXPECT_EQ(out.drive_mask, c.drive_mask) << c.cal_id;
    EXPECT_EQ(out.calibration_rows, c.rows) << c.cal_id;
    EXPECT_EQ(out.kdose[0].section_mask, c.product0) << c.cal_id;
    EXPECT_EQ(out.kdose[1].section_mask, c.product1) << c.cal_id;
  }
}

}  // namespace
