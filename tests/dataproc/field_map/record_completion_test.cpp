// Completion of the legacy and sidedress records: which value lands in
// which field or byte, the bits other writers own staying as they were,
// the limits of the scaled values, the Lintrel counts and the CPM samples.
#include "dataproc/field_map/record_completion.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/field_map/record_sources_fake.h"
#include "packets/gps_status_block.h"
#include "dataproc/system_info/system_info_data.h"
#include "fieldmap/planting_log_data.h"
#include "geo/map_point.h"
#include "packets/hex_shaft_error.h"
#include "packets/population_status.h"

namespace {

// The present time in microseconds, against which the age of the sidedress controller block is
// measured.
constexpr int64_t kCompletionNowUs = 500'000'000;

// Copies the bytes out because a value may sit at an offset its type is not aligned for. The
// caller keeps offset plus the size of T within the 200 bytes; nothing here checks it.
template <typename T>
T completion_read(const std::array<uint8_t, 200>& bytes, std::size_t offset) {
  T value{};
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// The same for a byte array inside the legacy record, where the pointer must have at least the
// size of T in bytes behind it.
template <typename T>
T completion_read(const uint8_t* bytes) {
  T value{};
  std::memcpy(&value, bytes, sizeof(T));
  return value;
}

}  // namespace

class RecordCompletionTest : public ::testing::Test {
 protected:
  // The figures are picked to show scaling and rounding: an altitude of 301.25 becomes 3012.5
  // tenths and is stored as 3013, a heading of 123.44 as 1234. The two speeds differ so that a
  // mix-up of their fields shows.
  void SetUp() override {
    config_.mutable_planter()->set_num_rows(8);
    speed_.gps_time_s = 1234567;
    speed_.latitude = 41.25;
    speed_.longitude = -93.5;
    speed_.ground_speed = 5.5f;
    speed_.current_speed = 5.44f;
    speed_.heading = 123.44f;
    speed_.gps_heading = 181.06f;
    speed_.altitude = 301.25f;
    speed_.hdop = 0.94f;
    speed_.satellites = 9;
    speed_.fix_mode = 0x0D;
    speed_.state = 4;
  }

  // Made afresh for every fill, so whatever a test changes in the fixture between two fills
  // reaches the next one.
  RecordCompletionContext context() {
    RecordCompletionContext c{info_, speed_, population_, hex_shaft_, config_};
    c.dashboard_map_state = map_state_;
    c.electric_drives = electric_;
    c.incab_switches = 0x5A;
    c.now_us = kCompletionNowUs;
    return c;
  }
  // Fills the same record each time without clearing it. Tests rely on this to preset bits that
  // must survive, and have to reset the record themselves when old contents would blur a result.
  planting_log_data_t& fill() {
    fill_legacy_record(record_, context(), sources_);
    return record_;
  }
  std::array<uint8_t, 200>& fill_sidedress() {
    fill_sidedress_record(sidedress_, context(), sources_);
    return sidedress_;
  }

  system_info_data info_;
  gps_status speed_;
  population_status_t population_{};
  hex_shaft_error_t hex_shaft_{};
  veltrin::config::PlanterConfig config_;
  uint32_t map_state_ = 2;
  bool electric_ = false;
  RecordSourcesFake sources_;
  planting_log_data_t record_{};
  std::array<uint8_t, 200> sidedress_{};
};

TEST_F(RecordCompletionTest, GpsPopulationAndStateFieldsTakeTheirValues) {
  population_.planter_interval_ms = 812;
  population_.row_report_code = 97;
  // Stored in thousandths and rounded, so 0.66667 gives 667.
  population_.target_spacing_ft = 0.66667f;
  // The first error stays a float; the other two are stored as rounded tenths in 16 bits. -1.25
  // becomes -12.5, then -13, which reads as 0xFFF3 in the unsigned field, and 3.06 becomes 31.
  hex_shaft_.error_pct = {2.5f, -1.25f, 3.06f};
  hex_shaft_.drive_count = 3;
  // Only the first two figures of the first group count: 3.4 + 4.2 = 7.6 is rounded to 8. Rounding
  // each before adding would give 7, and any of the nines would push the sum well past 8.
  info_.can_stats = {{{3.4f, 4.2f, 9.0f}, {9.0f, 9.0f, 9.0f}, {9.0f, 9.0f, 9.0f}}};
  // Too large for the 16-bit field, which stops at 65535 and does not wrap round.
  sources_.pass_count = 70000;
  sources_.vr_drive = {1200, 1350, 0.0f};
  config_.mutable_down_force()->set_control_mode(veltrin::config::PlanterConfig::DownForce::CONTROL_MODE_HEAVY);
  config_.mutable_down_force()->set_control_gain(veltrin::config::PlanterConfig::DownForce::CONTROL_GAIN_AGGRESSIVE);
  config_.mutable_down_force()->set_margin_target(61.9f);
  config_.mutable_down_force()->set_ground_contact_target(95);
  sources_.down_force.enabled_and_running = true;
  sources_.down_force.kalvorn_or_nimbrel_module = true;
  // Each figure goes into one byte with its fraction cut off and its range limited: 1.9 gives 1,
  // 250.7 gives 250, 300 gives 255 and -4 gives 0.
  sources_.down_force.control_figures = {1.9f, 2.0f, 3.5f, 250.7f, 300.0f, -4.0f};
  // Times ten with the fraction cut: 25.9 is stored as 25. The half and the third below are cut
  // too, 50.5 to 50 and 10.33 to 10.
  sources_.down_force.figure_x10 = 2.59f;
  sources_.down_force.figure_half = 101.0f;
  // Stored as 16-bit integers after adding a half and cutting toward zero: 10.4 gives 10, 10.5
  // gives 11, and -3.0 becomes -2.5 and then -2.
  sources_.down_force.settings_figures = {10.4f, 10.5f, -3.0f, 1000.0f};
  sources_.down_force.figure_third = 31.0f;
  // Rounded, unlike the other figure taken times ten: 43.5 is stored as 44.
  sources_.down_force.figure_x10_round = 4.35f;
  sources_.down_force.control_states = {7, 8};
  sources_.down_force.state = 9;
  sources_.down_force.trailing_states = {10, 11};

  const planting_log_data_t& r = fill();
  // Everything is widened to 64 bits so that fields of different widths and signs fit one table,
  // and a failure names its field.
  struct Field {
    const char* name;
    int64_t got;
    int64_t want;
  };
  const Field fields[] = {
      {"gps_time", r.gps_time, 1234567},
      {"speed x100", static_cast<int64_t>(r.speed * 100.0f + 0.5f), 550},
      {"nominal_spacing", r.nominal_spacing, 812},
      {"row_count", r.row_count, 8},
      {"nominal_spacing_quality", r.nominal_spacing_quality, 97},
      {"gps_info", r.gps_info, 0x80 | (9 << 3) | 0x05},
      {"displayed_speed", r.displayed_speed, 544},
      {"heading", r.heading, 1234},
      {"altitude", r.altitude, 3013},
      {"set_nominal_spacing", r.set_nominal_spacing, 667},
      {"gps_hdop", r.gps_hdop, 9},
      {"hex_shaft_error x10", static_cast<int64_t>(r.hex_shaft_error * 10.0f), 25},
      {"hex_shaft_error2", r.hex_shaft_error2, 0xFFF3},
      {"hex_shaft_error3", r.hex_shaft_error3, 31},
      {"map_status", r.map_status, 2},
      {"can_errors", r.can_errors, 8},
      {"pass_count", r.pass_count, 65535},
      {"gps_heading", r.gps_heading, 1811},
      {"current_motor_distance", r.current_motor_distance, 1200},
      {"next_motor_distance", r.next_motor_distance, 1350},
      {"switch_status", r.switch_status, 0x5A},
      {"down force modes", r.down_force_control[0], 0x02 | 0x08 | (2 << 4) | 0x80},
      {"down force margin", r.down_force_control[1], 61},
      {"down force figure 1", r.down_force_control[2], 1},
      {"down force figure 4", r.down_force_control[5], 250},
      {"down force figure 5 capped", r.down_force_control[6], 255},
      {"down force figure 6 negative", r.down_force_control[7], 0},
      {"down force states", r.down_force_control[8] * 256 + r.down_force_control[9], 7 * 256 + 8},
      {"down force x10", r.down_force_control[10], 25},
      {"down force half", r.down_force_control[11], 50},
      {"down force settings 1", completion_read<int16_t>(&r.down_force_control[12]), 10},
      {"down force settings 2", completion_read<int16_t>(&r.down_force_control[14]), 11},
      {"down force settings 3", completion_read<int16_t>(&r.down_force_control[16]), -2},
      {"down force settings 4", completion_read<int16_t>(&r.down_force_control[18]), 1000},
      {"down force state", r.down_force_control[20], 9},
      {"down force third", r.down_force_control[21], 10},
      {"down force contact target", r.down_force_control[22], 95},
      {"down force x10 rounded", r.down_force_control[23], 44},
      {"down force trailing", r.down_force_control[24] * 256 + r.down_force_control[25], 10 * 256 + 11},
  };
  for (const Field& f : fields) EXPECT_EQ(f.got, f.want) << f.name;
  EXPECT_EQ(r.latitude, 41.25);
  EXPECT_EQ(r.longitude, -93.5);
}

TEST_F(RecordCompletionTest, CompletionKeepsTheBitsTheSeedAndStatePacketsSet) {
  struct Case {
    int16_t planting;
    float ground_speed;
    uint32_t map_state;
    uint32_t planting_bit;
  };
  // The planting bit needs a planting value other than zero and a ground speed above 0.6. Exactly
  // 0.6 is not enough, and a planting value of 2 counts like 1.
  const Case cases[] = {{1, 0.61f, 0, 1}, {1, 0.6f, 1, 0}, {0, 5.0f, 2, 0}, {2, 5.0f, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "planting " << c.planting << " speed " << c.ground_speed);
    // Starting from the opposite value proves that completion both sets and clears bit 0, while
    // the other 31 bits must come through unchanged.
    record_.planting_status = c.planting_bit == 0 ? 0xFFFFFFFFu : 0xFFFFFFFEu;  // bit 0 the opposite
    // Bits 2 and 3 must stay, and the low two start as the complement of the map state. For state
    // 1 the byte goes from 0x0E to 0x0D.
    record_.map_status = 0x0C | static_cast<uint8_t>(~c.map_state & 3);
    for (int row = 0; row < kLegacyRows; ++row) record_.row_status[row] = 0x7E;
    // Flag 0x04 of a row sets bit 0 of its status, so row 3 goes from 0x7E to 0x7F and row 0,
    // without the flag, keeps 0x7E.
    population_.row[3].flags = 0x04;
    info_.planting = c.planting;
    speed_.ground_speed = c.ground_speed;
    map_state_ = c.map_state;
    fill();
    EXPECT_EQ(record_.planting_status, 0xFFFFFFFEu | c.planting_bit);
    EXPECT_EQ(record_.map_status, 0x0C | c.map_state);
    EXPECT_EQ(record_.row_status[0], 0x7E);
    EXPECT_EQ(record_.row_status[3], 0x7F);
  }
}

TEST_F(RecordCompletionTest, GpsInfoCapsSatellitesAndMarksAFixOutsideTheNoFixStates) {
  struct Case {
    int32_t satellites;
    uint8_t gps_state;
    uint8_t data_mode;
    uint8_t info;
  };
  // The low three bits hold the data mode, the next four the satellite count limited to 0 to 15,
  // and the top bit marks a fix. 16 satellites with mode 0x7F in state 4 give 0x80 | 0x78 | 7 =
  // 0xFF. States 0, 1, 7 and 8 leave the top bit clear.
  const Case cases[] = {
      {16, 4, 0x7F, 0x80 | (15 << 3) | 7},
      {15, 0, 2, (15 << 3) | 2},
      {3, 1, 0, 3 << 3},
      {3, 7, 0, 3 << 3},
      {3, 8, 0, 3 << 3},
      {3, 9, 0, 0x80 | (3 << 3)},
      {-2, 2, 1, 0x80 | 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.satellites << " satellites, state " << int{c.gps_state});
    speed_.satellites = c.satellites;
    speed_.state = static_cast<int8_t>(c.gps_state);
    speed_.fix_mode = static_cast<int8_t>(c.data_mode);
    EXPECT_EQ(fill().gps_info, c.info);
    // Byte 12 of the sidedress record carries the same value, so both fills have to agree.
    EXPECT_EQ(fill_sidedress()[12], c.info);
  }
}

TEST_F(RecordCompletionTest, RowValuesAreBoundedAndRatesCoverOnlyTheConfiguredRows) {
  // Rates are held between 0 and ten million and lose their fraction: 1.5e7 gives 10,000,000, -1
  // gives 0 and 12345.9 gives 12345.
  const double rates[] = {1e7, 1.5e7, -1.0, 0.0, 12345.9, 33000.0, 1.0, 2.0};
  for (int row = 0; row < 8; ++row) population_.row[row].population = rates[row];
  // Row 8 lies just past the eight configured rows. Its rate must not be written, so the 77 preset
  // in the record stays.
  population_.row[8].population = 40000.0;
  population_.row[1].flags = 0x02;
  // The last row of the record, far beyond the configured eight, still gets its flags: 0x02 marks
  // it muted and 0x04 sets its status bit. Only the rates stop at the configured count.
  population_.row[53].flags = 0x06;
  record_.population[8] = 77;
  fill();
  const uint32_t want[] = {10'000'000, 10'000'000, 0, 0, 12345, 33000, 1, 2};
  for (int row = 0; row < 8; ++row) EXPECT_EQ(record_.population[row], want[row]) << row;
  EXPECT_EQ(record_.population[8], 77u);
  EXPECT_EQ(record_.row_muted[0], 0);
  EXPECT_EQ(record_.row_muted[1], 1);
  EXPECT_EQ(record_.row_muted[53], 1);
  EXPECT_EQ(record_.row_status[53], 1);
}

TEST_F(RecordCompletionTest, MoreThanFiftyFourConfiguredRowsStayInsideTheRecord) {
  // More rows than the record has room for. The rates must end at index 53, and the row count, a
  // single byte, stops at 255 and does not wrap to 44.
  config_.mutable_planter()->set_num_rows(300);
  for (auto& row : population_.row) row.population = 100.0;
  fill();
  EXPECT_EQ(record_.population[53], 100u);
  EXPECT_EQ(record_.row_count, 255);
}

TEST_F(RecordCompletionTest, FurtherHexShaftErrorsRoundAwayFromZeroOrMarkTheirAbsence) {
  struct Case {
    int32_t count;
    float second;
    float third;
    uint16_t error2;
    uint16_t error3;
  };
  // The drive count decides which errors exist, and 10000 marks a missing one even if the source
  // holds a figure. Present ones become tenths: -22.5 rounds to -23, and -0.4 to 0. At 4000 the
  // tenths, 40000, pass the signed 16-bit range and are held at 32767, or at -32768 below zero.
  const Case cases[] = {
      {1, 5.0f, 5.0f, 10000, 10000},
      {2, -2.25f, 5.0f, static_cast<uint16_t>(-23), 10000},
      {3, 2.25f, -0.04f, 23, 0},
      {3, 4000.0f, -4000.0f, 32767, static_cast<uint16_t>(-32768)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    hex_shaft_.drive_count = c.count;
    hex_shaft_.error_pct = {1.0f, c.second, c.third};
    fill();
    EXPECT_EQ(record_.hex_shaft_error2, c.error2);
    EXPECT_EQ(record_.hex_shaft_error3, c.error3);
  }
}

TEST_F(RecordCompletionTest, TessikConnectorVoltagesAreCopiedAndCurrentsLimitedToAByte) {
  // Each pair is a voltage and a current. Voltages are stored as floats four bytes apart, so slot
  // 3 starts at byte 12. Currents are stored in tenths within one byte: 12.34 gives 123, -1 gives
  // 0, and 25.6 would be 256 and stops at 255.
  sources_.tk = {TkVoltageReading{12.5f, 12.34f}, {13.0f, -1.0f}, {0.0f, 25.6f}, {-3.5f, 25.44f}};
  fill();
  EXPECT_EQ(completion_read<float>(&record_.tk_voltage[0]), 12.5f);
  EXPECT_EQ(completion_read<float>(&record_.tk_voltage[12]), -3.5f);
  EXPECT_EQ(record_.tk_current[0], 123);
  EXPECT_EQ(record_.tk_current[1], 0);
  EXPECT_EQ(record_.tk_current[2], 255);
  EXPECT_EQ(record_.tk_current[3], 254);
}

TEST_F(RecordCompletionTest, PlanterBarEndsAreConvertedAtTheRecordsZoom) {
  sources_.bar.left = {1'000'000'000u, 800'000'000u};
  sources_.bar.right = {1'000'100'000u, 800'050'000u};
  sources_.bar.zoom = 23;
  fill();
  // The expected ends come from the same conversion at the same zoom, so the doubles can be
  // compared exactly. Latitude takes the first eight bytes of each end and longitude the next
  // eight.
  const veltrin::mapping::LatLon left = veltrin::mapping::pixel_to_lat_lon(sources_.bar.left, 23);
  const veltrin::mapping::LatLon right = veltrin::mapping::pixel_to_lat_lon(sources_.bar.right, 23);
  EXPECT_EQ(completion_read<double>(&record_.planter_bar_left_end[0]), left.latitude);
  EXPECT_EQ(completion_read<double>(&record_.planter_bar_left_end[8]), left.longitude);
  EXPECT_EQ(completion_read<double>(&record_.planter_bar_right_end[0]), right.latitude);
  EXPECT_EQ(completion_read<double>(&record_.planter_bar_right_end[8]), right.longitude);
  // Were both ends to convert to one longitude, the checks above could not tell left from right.
  EXPECT_NE(left.longitude, right.longitude);
}

TEST_F(RecordCompletionTest, LintrelCountsFollowPresenceConfigurationAndDemo) {
  struct Case {
    const char* name;
    std::vector<bool> expected;
    LintrelPresence presence;
    bool demo;
    int blocks;
    int configured;
  };
  // The configured count is the position of the last true entry, not the number of true ones:
  // {false, true} counts 2 and {true, false} counts 1, while a third entry still gives 2. The
  // block count also depends on which modules are present, and demo mode raises both to 2 here
  // without any configuration.
  const Case cases[] = {
      {"none", {}, {false, false, false}, false, 0, 0},
      {"first present and configured", {true}, {true, false, false}, false, 1, 1},
      {"both present, second configured", {false, true}, {true, true, false}, false, 2, 2},
      {"both present, first configured", {true, false}, {true, true, false}, false, 1, 1},
      {"liquid system only", {true, true}, {false, true, true}, false, 1, 2},
      {"present but nothing configured", {}, {true, true, false}, false, 0, 0},
      {"demo raises the configured count", {}, {true, true, false}, true, 2, 2},
      {"three configured capped at two", {false, false, true}, {true, true, false}, false, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Entries are appended, so those of the previous case have to go first.
    config_.mutable_lintrel()->clear_expected();
    for (bool expected : c.expected) config_.mutable_lintrel()->add_expected(expected);
    sources_.lintrel = c.presence;
    sources_.lintrel_blocks_copied.clear();
    info_.flags = c.demo ? 1 : 0;
    record_.lintrel_status = 0xF0;
    fill();
    // Blocks take the low two bits and the configured count the next two, with the upper four
    // kept. Two blocks and two configured give 0xF0 | 2 | 8 = 0xFA.
    EXPECT_EQ(record_.lintrel_status, 0xF0 | c.blocks | (c.configured << 2));
    // The copy is asked for exactly once per fill, even with zero blocks.
    EXPECT_EQ(sources_.lintrel_blocks_copied, std::vector<int>{c.blocks});
  }
}

TEST_F(RecordCompletionTest, TheFirstLintrelBlockTakesTheControllerStateAndTheDriveValue) {
  config_.mutable_lintrel()->add_expected(true);
  sources_.lintrel.first_module = true;
  sources_.lintrel_controller_reading = {0x3C, 17.25f};
  sources_.vr_drive.value = 12.34f;
  for (bool electric : {false, true}) {
    SCOPED_TRACE(electric);
    electric_ = electric;
    fill();
    // The fake covers the whole block with 0xA0 when it is copied, so the controller's figures can
    // be seen only if they are written after the copy. The reverse order would lose them.
    EXPECT_EQ(record_.lintrel[0][113], 0x3C);
    EXPECT_EQ(completion_read<float>(&record_.lintrel[0][104]), 17.25f);
    // The drive value, in tenths, replaces the copied bytes only with electric drives: 12.34 gives
    // 123. Otherwise the fake's 0xA0 bytes remain.
    EXPECT_EQ(completion_read<int16_t>(&record_.lintrel[0][6]), electric ? 123 : int16_t{static_cast<int16_t>(0xA0A0)});
    EXPECT_EQ(record_.lintrel[0][0], 0xA0);
  }
  // Clears what the earlier fills left in the block, or the zero expected below would prove
  // nothing.
  record_ = planting_log_data_t{};
  sources_.lintrel.first_module = false;
  fill();
  EXPECT_EQ(record_.lintrel[0][113], 0);  // no block: nothing stored
}

TEST_F(RecordCompletionTest, CpmSamplesAreTakenOnlyWhenTheCpmIsReported) {
  // Without a reported CPM nothing is popped and the status stays as it is. Once it is reported,
  // the sample count replaces the low bits: with 2 samples 0xF3 becomes 0xF2.
  record_.wheel_force_status = 0xF3;
  fill();
  EXPECT_EQ(sources_.cpm_pops, 0);
  EXPECT_EQ(record_.wheel_force_status, 0xF3);
  sources_.cpm = true;
  sources_.cpm_samples = 2;
  fill();
  EXPECT_EQ(sources_.cpm_pops, 1);
  EXPECT_EQ(record_.wheel_weight[11], 0xC5);
  EXPECT_EQ(record_.wheel_force_status, 0xF2);
}

TEST_F(RecordCompletionTest, TheSidedressRecordTakesItsBytesAtTheirOffsets) {
  // Presets show which bits are shared. Byte 40 keeps its upper six and takes map state 3 in the
  // low two, giving 0xFF, and byte 136 gains only bit 0.
  sidedress_[40] = 0xFC;
  sidedress_[136] = 0xFE;
  sidedress_[164] = 0x11;  // the acres stay
  // The two doubles are narrowed to floats in the record, and these values survive that exactly.
  sources_.sidedress = {true, {12.5, 7.25}, {1.0f, 2.0f, 3.0f, 4.0f}};
  sources_.block.time_us = kCompletionNowUs - 1;
  sources_.block.bytes.fill(0x42);
  map_state_ = 3;
  const auto& s = fill_sidedress();
  EXPECT_EQ(completion_read<int32_t>(s, 8), 1234567);
  EXPECT_EQ(s[13], 9);
  EXPECT_EQ(completion_read<int16_t>(s, 14), 544);
  EXPECT_EQ(completion_read<float>(s, 16), 5.5f);
  EXPECT_EQ(completion_read<int16_t>(s, 20), 1234);
  EXPECT_EQ(completion_read<int16_t>(s, 22), 3013);
  EXPECT_EQ(completion_read<double>(s, 24), 41.25);
  EXPECT_EQ(completion_read<double>(s, 32), -93.5);
  EXPECT_EQ(s[40], 0xFF);
  EXPECT_EQ(s[41], 0x5A);
  EXPECT_EQ(s[42], 0x42);
  // The controller block reaches up to here; the next byte already belongs to a different value
  // and must not read 0x42.
  EXPECT_EQ(s[135], 0x42);
  EXPECT_EQ(s[136], 0xFF);
  EXPECT_EQ(completion_read<float>(s, 140), 12.5f);
  EXPECT_EQ(completion_read<float>(s, 144), 7.25f);
  EXPECT_EQ(completion_read<float>(s, 148), 1.0f);
  EXPECT_EQ(completion_read<float>(s, 160), 4.0f);
  EXPECT_EQ(s[164], 0x11);
}

TEST_F(RecordCompletionTest, TheSidedressControllerBlockIsCopiedOnlyWhenLessThanFiveSecondsOld) {
  struct Case {
    int64_t age_us;
    bool copied;
  };
  // The limit itself is too old: 5,000,000 microseconds is refused and 4,999,999 is accepted. A
  // block stamped three seconds ahead of the present time has a negative age and is copied as
  // well.
  for (const Case& c : {Case{5'000'000, false}, Case{4'999'999, true}, Case{0, true}, Case{-3'000'000, true}}) {
    SCOPED_TRACE(c.age_us);
    // Without this, bytes copied by an earlier case would let a later one pass though it copied
    // nothing.
    sidedress_.fill(0);
    sources_.block.time_us = kCompletionNowUs - c.age_us;
    sources_.block.bytes.fill(0x42);
    fill_sidedress();
    EXPECT_EQ(sidedress_[42], c.copied ? 0x42 : 0);
    EXPECT_EQ(sidedress_[135], c.copied ? 0x42 : 0);
  }
}

TEST_F(RecordCompletionTest, CompletingPublishesTheFilledRecord) {
  auto legacy = std::make_shared<veltrin::event::FieldMapLegacyDataEvent>();
  auto sidedress = std::make_shared<veltrin::event::FieldMapSidedressDataEvent>();
  complete_legacy_record(legacy, context(), sources_);
  complete_sidedress_record(sidedress, context(), sources_);
  ASSERT_EQ(sources_.published.size(), 2u);
  // Compares pointers: the very event handed in is published, not a copy, and the events arrive in
  // the order of the calls.
  EXPECT_EQ(sources_.published[0], legacy);
  EXPECT_EQ(legacy->record().gps_time, 1234567u);
  EXPECT_EQ(sources_.published[1], sidedress);
  EXPECT_EQ(sidedress->record()[41], 0x5A);
}
