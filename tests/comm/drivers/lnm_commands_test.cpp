// The commands the display sends a Lintrel module: the variable-rate and GPS
// message, the swath message and the six configuration blocks, byte by byte.
#include "comm/drivers/lnm_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/record_bytes.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

using namespace Comm;
using ThreadComm::comm_in_sv_events;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Lintrel;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

// Checks the byte layout of the Lintrel commands by building them from hand-made display commands
// and comparing words at fixed offsets. The fixture holds the state a module record would own:
// build_vr_gps_data drains queue_, folds it into one 36-byte message and leaves the newest command
// in pending_, which build_swath_data then consumes. The order therefore matters, because a swath
// message can be built only after a variable-rate message or after a test fills pending_ itself.
// The configuration tests skip that path and call lnm_config_blocks on config_ directly. Expected
// values sit at the edges of rounding, saturation and integer range.
constexpr int64_t kNowUs = 100'000'000;

std::vector<uint8_t> bytes_of(std::span<const uint8_t> data) { return {data.begin(), data.end()}; }

// Reads a little-endian word, low byte first, so 0xD2 followed by 0x04 gives 1234. The caller must
// keep offset + 1 inside the data. Taking a span lets a test pass the vector returned by vr_gps()
// directly, since the temporary lives until the full expression ends.
uint16_t word_at(std::span<const uint8_t> data, std::size_t offset) {
  return static_cast<uint16_t>(data[offset] | data[offset + 1] << 8);
}

// A command stamped exactly at kNowUs has age 0, so a test that leaves the time alone gets 0 in
// the time-since-GPS field.
std::unique_ptr<comm_in_sv_events> events(uint32_t distance = 0) {
  auto command = std::make_unique<comm_in_sv_events>();
  command->distance = distance;
  command->time_us = kNowUs;
  return command;
}

// The record's state is public: the case tables set it.
class LnmCommandsTest : public ::testing::Test {
 public:
  // Drops log lines left by earlier tests, so the log tests can compare the complete list of
  // lines.
  LnmCommandsTest() { take_log_lines(); }

  // Built anew for each message, so changes a test makes to the fixture beforehand are picked up.
  // The builder's update of the last GPS fix must reach last_gps_fix_us_ itself;
  // GpsFreshCommandsSetTheLastFix reads it back from the fixture.
  LnmCommandContext context(int index = 0) {
    return {index, name_, logging_, quick_start_, demo_flow_, now_us_, last_gps_fix_us_, config_};
  }

  // Builds the message of module index from the queued commands.
  std::vector<uint8_t> vr_gps(int index = 0) {
    std::array<uint8_t, kLnmVrGpsBytes> out{};
    // The 0xAA fill makes an unwritten byte visible: fields without data must be written as 0, not
    // left as they were in the caller's buffer.
    out.fill(0xAA);
    LnmCommandContext built = context(index);
    EXPECT_EQ(build_vr_gps_data(built, queue_, pending_, out), static_cast<int>(kLnmVrGpsBytes));
    EXPECT_TRUE(queue_.empty());
    return bytes_of(out);
  }

  std::vector<uint8_t> swath(int index) {
    std::array<uint8_t, kLnmSwathCommandBytes> out{};
    // The swath message uses up the pending command, so pending_ must be filled again before each
    // call.
    EXPECT_EQ(build_swath_data(index, name_, pending_, out), static_cast<int>(kLnmSwathCommandBytes));
    EXPECT_EQ(pending_, nullptr);
    return bytes_of(out);
  }

  // One queued command, changed by edit, through the message of module 0.
  std::vector<uint8_t> vr_gps_of(const std::function<void(comm_in_sv_events&)>& edit) {
    auto command = events();
    edit(*command);
    queue_.push_back(std::move(command));
    return vr_gps();
  }

  std::string name_ = "LNM #1";
  int logging_ = 0;
  int quick_start_ = 0;
  bool demo_flow_ = false;
  int64_t now_us_ = kNowUs;
  int64_t last_gps_fix_us_ = kNowUs;
  PlanterConfig config_;
  SvEventsQueue queue_;
  std::unique_ptr<comm_in_sv_events> pending_;
};

// --- variable rate and GPS ---

TEST_F(LnmCommandsTest, EmptyQueueBuildsNothing) {
  std::array<uint8_t, kLnmVrGpsBytes> out{};
  out.fill(0xAA);
  LnmCommandContext built = context();
  // With nothing queued the builder returns 0 and creates no pending command. The first byte still
  // holds the fill value, which shows that a return of 0 does not come with a cleared buffer.
  EXPECT_EQ(build_vr_gps_data(built, queue_, pending_, out), 0);
  EXPECT_EQ(pending_, nullptr);
  EXPECT_EQ(out[0], 0xAA);
}

// Distances add up over the queue, then stop at 32767: 100 + 200 + 32700 = 33000 is sent as 32767,
// while 100 + 200 + 300 = 600 goes out unchanged. Taking the sum matters because the commands
// before the newest are dropped once the message is built, and their travel would be lost with
// them.
TEST_F(LnmCommandsTest, DistanceTravelledSumsEveryQueuedCommandAndIsCapped) {
  struct Case {
    std::vector<uint32_t> distances;
    uint16_t expected;
  };
  const Case cases[] = {
      {{100, 200, 32700}, 32767},
      {{100, 200, 300}, 600},
      {{5}, 5},
      {{0xFFFFFFFF, 0xFFFFFFFF}, 32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    for (uint32_t distance : c.distances) queue_.push_back(events(distance));
    // The raw pointer is kept for an identity check: the newest command itself must move into
    // pending_, not a copy. The pending command of the previous case is still alive while this one
    // is allocated, so the two cannot share an address.
    const comm_in_sv_events* newest = queue_.back().get();
    EXPECT_EQ(word_at(vr_gps(), 26), c.expected);
    EXPECT_EQ(pending_.get(), newest);
  }
}

// Module k takes drives 3k to 3k + 2 and serial drives 2k and 2k + 1. A drive uses six bytes
// (distance to event, current and event motor distance) and a serial drive four (distance, current
// and event rate). The older command has a different speed and drive distance, neither of which
// may appear; it contributes just its 10 to the travelled distance, giving 10 + 20 = 30.
TEST_F(LnmCommandsTest, TheNewestCommandFillsTheMessageOfEachModule) {
  comm_in_sv_events older;
  older.distance = 10;
  older.gps_speed_mph = 1;
  older.drives[0].distance_to_event = 5000;
  auto newest = events(20);
  // The product is truncated rather than rounded, so the field holds 1466 and not 1467.
  newest->gps_speed_mph = 10;  // 10 * 1.4666666 * 100 = 1466.67
  newest->radar_primary = 1;
  // Together with radar_primary this sets the two top bits of the time word, hence 250 | 0xC000.
  // The age has the remaining 14 bits, which is why it is capped at 16383 elsewhere.
  newest->gps_invalid = 1;
  newest->time_us = kNowUs - 250'000;
  // The low 15 bits, 0x0123, are the speed. Bit 15 of the field comes from creep_enabled, so a
  // stray top bit in the speed has to be masked off or it would switch creep on by itself.
  newest->creep_speed = 0x8123;  // bit 15 is not the creep flag
  newest->creep_enabled = 1;
  for (int drive = 0; drive < ThreadComm::kSvDrives; ++drive) {
    newest->drives[drive] = {static_cast<uint16_t>(100 + drive), static_cast<uint16_t>(200 + drive),
                             static_cast<uint32_t>(1000 * (drive + 1) + 4), 0};
  }
  for (int serial = 0; serial < ThreadComm::kSvSerialDrives; ++serial) {
    // Distances of 15, 25, 35 and 45 divide to 1.5, 2.5, 3.5 and 4.5 and must become 2, 3, 4 and
    // 5. Rounding halves to even would give 2, 2, 4 and 4.
    newest->serials[serial] = {static_cast<uint32_t>(10 * serial + 15), static_cast<uint8_t>(30 + serial),
                               static_cast<uint8_t>(40 + serial)};
  }
  // The queue takes ownership of what is pushed and the builder empties it, so each module's case
  // needs its own copy of both commands.
  const comm_in_sv_events copy = *newest;

  struct Case {
    int index;
    std::vector<uint8_t> expected;
  };
  const Case cases[] = {
      {0, RecordBytes(36)
              .u16(0, 100)
              .u16(2, 100)
              .u16(4, 200)  // drive 0: 1004 -> 100.4 -> 100
              .u16(6, 200)
              .u16(8, 101)
              .u16(10, 201)  // drive 1
              .u16(12, 300)
              .u16(14, 102)
              .u16(16, 202)
              .u16(18, 2)
              .u8(20, 30)
              .u8(21, 40)  // serial 0: 15 -> 1.5 -> 2
              .u16(22, 3)
              .u8(24, 31)
              .u8(25, 41)  // serial 1: 25 -> 3
              .u16(26, 30)
              .u16(28, 250 | 0xC000)
              .u16(30, 1466)
              .u16(32, 0x0123 | 0x8000)
              .bytes()},
      {1, RecordBytes(36)
              .u16(0, 400)
              .u16(2, 103)
              .u16(4, 203)  // drives 3, 4, 5
              .u16(6, 500)
              .u16(8, 104)
              .u16(10, 204)
              .u16(12, 600)
              .u16(14, 105)
              .u16(16, 205)
              .u16(18, 4)
              .u8(20, 32)
              .u8(21, 42)  // serials 2, 3
              .u16(22, 5)
              .u8(24, 33)
              .u8(25, 43)
              .u16(26, 30)
              .u16(28, 250 | 0xC000)
              .u16(30, 1466)
              .u16(32, 0x0123 | 0x8000)
              .bytes()},
      {2, RecordBytes(36)  // no drives or serial drives beyond the tables
              .u16(26, 30)
              .u16(28, 250 | 0xC000)
              .u16(30, 1466)
              .u16(32, 0x0123 | 0x8000)
              .bytes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    queue_.push_back(std::make_unique<comm_in_sv_events>(older));
    queue_.push_back(std::make_unique<comm_in_sv_events>(copy));
    EXPECT_EQ(vr_gps(c.index), c.expected);
  }
}

// Distances are divided by ten, rounded half up and limited to 14 bits. 163834 gives 16383.4 and
// so 16383; 163835 would round to 16384 and is clamped. The largest input guards the rounding
// step: adding 5 to 0xFFFFFFFF in 32 bits wraps to 4, which would send 0, an event due now, in
// place of the farthest distance.
TEST_F(LnmCommandsTest, RateEventDistancesAreRoundedTenthsClampedTo16383) {
  const std::pair<uint32_t, uint16_t> cases[] = {
      {0, 0},
      {14, 1},
      {15, 2},
      {163830, 16383},
      {163834, 16383},
      {163835, 16383},
      {1'000'000, 16383},
      {0xFFFFFFFF, 16383},
  };
  for (const auto& [distance, expected] : cases) {
    SCOPED_TRACE(distance);
    const auto data = vr_gps_of([distance = distance](comm_in_sv_events& command) {
      command.drives[1].distance_to_event = distance;
      command.serials[0].distance_to_event = distance;
    });
    // Offset 6 is the distance of drive 1 and offset 18 that of serial drive 0, so both kinds of
    // drive are held to the same conversion.
    EXPECT_EQ(word_at(data, 6), expected);
    EXPECT_EQ(word_at(data, 18), expected);
  }
}

// The field carries the age of the command's own stamp in milliseconds, between 0 and 16383. The
// age of the last fix just decides whether that number is believed: at 5 s it still is, at 6 s the
// field goes to 16383 unless creep is on. With creep on, the 6 s old stamp is sent as 6000.
TEST_F(LnmCommandsTest, TimeSinceGpsFollowsTheFixAgeAndCreep) {
  struct Case {
    const char* what;
    int64_t fix_age_us;   // of the record's last GPS fix
    int64_t data_age_us;  // of the command's time stamp
    uint8_t creep;
    uint16_t expected;
  };
  const Case cases[] = {
      {"recent fix", 100'000, 250'000, 0, 250},
      {"fix 5 s old is still recent", 5'000'000, 5'000'000, 0, 5000},
      {"fix 6 s old, creep off", 6'000'000, 6'000'000, 0, 16383},
      {"fix 6 s old, creep on", 6'000'000, 6'000'000, 1, 6000},
      {"20 s old with creep stays at the cap", 20'000'000, 20'000'000, 1, 16383},
      {"16.383 s is the largest age", 16'383'000, 16'383'999, 1, 16383},
      {"time stamp ahead of now", 0, -3'000'000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The queued command is not marked fresh, so the builder leaves this fix time as set here.
    last_gps_fix_us_ = kNowUs - c.fix_age_us;
    const auto data = vr_gps_of([&c](comm_in_sv_events& command) {
      command.time_us = kNowUs - c.data_age_us;
      command.creep_enabled = c.creep;
    });
    EXPECT_EQ(word_at(data, 28), c.expected);
  }
}

// A command's stamps are its own: any value, against any reading of now,
// gives the age the field can hold.
TEST_F(LnmCommandsTest, TimeSinceGpsHoldsForStampsAtTheLimitsOfTheirRange) {
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  struct Case {
    const char* what;
    int64_t now_us;
    int64_t fix_us;    // the record's last GPS fix
    int64_t stamp_us;  // the command's time stamp
    uint8_t creep;
    uint16_t expected;
  };
  // Ordinary ages are cut to whole milliseconds, so 1'234'567 us becomes 1234. The rows near
  // either end of the range, such as 3 s past the oldest giving 3000, make sure that saturation
  // does not disturb differences that do fit.
  const Case cases[] = {
      {"ordinary age", kNowUs, kNowUs - 100'000, kNowUs - 1'234'567, 0, 1234},
      {"ordinary stamp just ahead", kNowUs, kNowUs, kNowUs + 1, 0, 0},
      {"stamp at the oldest", kNowUs, kNowUs, kMin, 0, 16383},
      {"stamp at the newest", kNowUs, kNowUs, kMax, 0, 0},
      {"now at the newest, stamp at the oldest", kMax, kMax, kMin, 0, 16383},
      {"now at the oldest, stamp at the newest", kMin, kMin, kMax, 0, 0},
      {"now 3 s past the oldest, stamp at the oldest", kMin + 3'000'000, kMin, kMin, 1, 3000},
      {"now 2 s before the newest", kMax, kMax, kMax - 2'000'000, 0, 2000},
      {"fix at the oldest, creep off", kNowUs, kMin, kNowUs - 250'000, 0, 16383},
      {"fix at the oldest, creep on", kNowUs, kMin, kNowUs - 250'000, 1, 250},
      {"fix at the newest is not stale", kNowUs, kMax, kNowUs - 250'000, 0, 250},
      {"now at the oldest, fix at the newest", kMin, kMax, kMin, 0, 0},
      {"now at the newest, fix at the oldest, creep off", kMax, kMin, kMax, 0, 16383},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    now_us_ = c.now_us;
    last_gps_fix_us_ = c.fix_us;
    const auto data = vr_gps_of([&c](comm_in_sv_events& command) {
      command.time_us = c.stamp_us;
      command.creep_enabled = c.creep;
    });
    EXPECT_EQ(word_at(data, 28), c.expected);
  }
}

TEST_F(LnmCommandsTest, GpsFreshCommandsSetTheLastFix) {
  // A fix at 0 is 100 s old at kNowUs and would force 16383. The 100 expected below therefore
  // shows that fresh commands are applied to the fix before its age is judged.
  last_gps_fix_us_ = 0;
  auto fresh_older = events();
  fresh_older->gps_fresh = 1;
  fresh_older->time_us = kNowUs - 300'000;
  auto fresh_newer = events();
  fresh_newer->gps_fresh = 1;
  fresh_newer->time_us = kNowUs - 200'000;
  auto stale = events();
  stale->time_us = kNowUs - 100'000;
  queue_.push_back(std::move(fresh_older));
  queue_.push_back(std::move(fresh_newer));
  queue_.push_back(std::move(stale));

  // 100 ms is the age of the newest command, which is not fresh. The stored fix is 200 ms old,
  // from the last fresh command, so the two times are kept apart.
  EXPECT_EQ(word_at(vr_gps(), 28), 100);
  EXPECT_EQ(last_gps_fix_us_, kNowUs - 200'000);

  queue_.push_back(events());  // not fresh: the fix stays
  vr_gps();
  EXPECT_EQ(last_gps_fix_us_, kNowUs - 200'000);
}

// Miles per hour times 146.67, truncated and held to 16 bits: 1 mph gives 146, and 500 mph would
// give 73333 and is sent as 65535. NaN and negative speeds must be caught before the conversion,
// because casting an out-of-range float to an integer is undefined in C++.
TEST_F(LnmCommandsTest, GpsVelocityIsHundredthsOfFeetPerSecondSaturated) {
  const std::pair<float, uint16_t> cases[] = {
      {0.0F, 0},
      {10.0F, 1466},
      {1.0F, 146},
      {-5.0F, 0},
      {500.0F, 65535},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {std::numeric_limits<float>::infinity(), 65535},
  };
  for (const auto& [mph, expected] : cases) {
    SCOPED_TRACE(mph);
    const auto data = vr_gps_of([mph = mph](comm_in_sv_events& command) { command.gps_speed_mph = mph; });
    EXPECT_EQ(word_at(data, 30), expected);
  }
}

// In byte 34, bit 0 is logging, bit 1 the lift, bits 3 to 5 the module's configured drives, bit 6
// startup PWM and bit 7 quick start. In byte 35, bit 0 is the health check, bits 1 to 3 maximum
// PWM per drive, bit 4 sensor disable and bit 7 demo flow. Setting one source at a time shows that
// none leaks into another bit.
TEST_F(LnmCommandsTest, FlagBytesCarryTheCommandRecordAndConfiguration) {
  struct Case {
    const char* what;
    std::function<void(LnmCommandsTest&, comm_in_sv_events&)> set;
    uint8_t mode_flags;  // byte 34
    uint8_t test_flags;  // byte 35
  };
  // Grows the list with default sections up to the wanted drive, because Mutable on a repeated
  // field needs an index that exists.
  auto enable_drive = [](PlanterConfig& config, int drive, DriveSection::State state) {
    auto* sections = config.mutable_variable_rate()->mutable_planting_drive_section();
    while (sections->size() <= drive) sections->Add();
    sections->Mutable(drive)->set_state(state);
  };
  const Case cases[] = {
      {"nothing", [](LnmCommandsTest&, comm_in_sv_events&) {}, 0x00, 0x00},
      {"logging", [](LnmCommandsTest& t, comm_in_sv_events&) { t.logging_ = 1; }, 0x01, 0x00},
      {"lift lowered",
       [](LnmCommandsTest& t, comm_in_sv_events&) {
         t.config_.mutable_sensors()->mutable_lift()->set_lowered_percentage(0.5F);
       },
       0x02, 0x00},
      {"lift lifted",
       [](LnmCommandsTest& t, comm_in_sv_events&) {
         t.config_.mutable_sensors()->mutable_lift()->set_lifted_percentage(80);
       },
       0x02, 0x00},
      {"lift planting",
       [](LnmCommandsTest& t, comm_in_sv_events&) {
         // A lift counts as configured when a percentage differs from zero; -1 qualifies just as
         // 0.5 does, so neither a sign test nor a cast to integer would do.
         t.config_.mutable_sensors()->mutable_lift()->set_planting_percentage(-1);
       },
       0x02, 0x00},
      {"drives 0 and 2 configured, drive 1 disabled",
       [&](LnmCommandsTest& t, comm_in_sv_events&) {
         enable_drive(t.config_, 0, DriveSection::VR_DRIVE_STATE_SEEDING);
         enable_drive(t.config_, 1, DriveSection::VR_DRIVE_STATE_DISABLED);
         enable_drive(t.config_, 2, DriveSection::VR_DRIVE_STATE_FLUID);
       },
       0x28, 0x00},
      {"sidedress list in sidedress mode",
       [](LnmCommandsTest& t, comm_in_sv_events&) {
         auto* rate = t.config_.mutable_variable_rate();
         rate->set_config_mode(veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
         rate->add_planting_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
         // This first sidedress section keeps its default state and must not count as configured.
         // The second one sets bit 4, giving 0x10; the seeding drive in the planting list would
         // have added bit 3 if the wrong list were read.
         rate->add_sidedress_drive_section();
         rate->add_sidedress_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_GRANULAR);
       },
       0x10, 0x00},
      {"startup pwm", [](LnmCommandsTest&, comm_in_sv_events& c) { c.startup_pwm = 1; }, 0x40, 0x00},
      {"quick start", [](LnmCommandsTest& t, comm_in_sv_events&) { t.quick_start_ = 1; }, 0x80, 0x00},
      {"health check", [](LnmCommandsTest&, comm_in_sv_events& c) { c.health_check = 1; }, 0x00, 0x01},
      {"max pwm of drives 0 and 2 (of 6)",
       [](LnmCommandsTest&, comm_in_sv_events& c) { c.max_pwm = {1, 0, 1, 1, 1, 1}; }, 0x00, 0x0A},
      {"disable sensor", [](LnmCommandsTest&, comm_in_sv_events& c) { c.disable_sensor = 1; }, 0x00, 0x10},
      {"demo flow", [](LnmCommandsTest& t, comm_in_sv_events&) { t.demo_flow_ = true; }, 0x00, 0x80},
      {"swath calibration is not a flag here", [](LnmCommandsTest&, comm_in_sv_events& c) { c.swath_calibration = 1; },
       0x00, 0x00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture lives through the whole table, so whatever the previous case set has to be
    // undone here.
    config_.Clear();
    logging_ = 0;
    quick_start_ = 0;
    demo_flow_ = false;
    const auto data = vr_gps_of([&](comm_in_sv_events& command) { c.set(*this, command); });
    EXPECT_EQ(data[34], c.mode_flags);
    EXPECT_EQ(data[35], c.test_flags);
  }
}

// Flag positions are relative to the module: drives 3, 4 and 5 use the same bits as drives 0, 1
// and 2 do for module 0. With drive 4 disabled, bits 3 and 5 give 0x28, and maximum PWM on drives
// 3 and 5 gives bits 1 and 3, 0x0A.
TEST_F(LnmCommandsTest, SecondModuleReadsDrivesThreeToFive) {
  for (int drive = 0; drive < 6; ++drive) {
    config_.mutable_variable_rate()->add_planting_drive_section()->set_state(
        drive == 4 ? DriveSection::VR_DRIVE_STATE_DISABLED : DriveSection::VR_DRIVE_STATE_SEEDING);
  }
  const auto data = vr_gps_of([](comm_in_sv_events& command) { command.max_pwm = {0, 0, 0, 1, 0, 1}; });
  EXPECT_EQ(data[34], 0x38);  // module 0: drives 0-2 configured
  queue_.push_back(events());
  queue_.back()->max_pwm = {0, 0, 0, 1, 0, 1};
  const auto second = vr_gps(1);
  EXPECT_EQ(second[34], 0x28);  // drives 3 and 5
  EXPECT_EQ(second[35], 0x0A);
}

// The lines show the values as sent, not as received. The speed prints as 14.66 because 1466 was
// sent, the drive distance 1004 prints as 10.00 after becoming 100 tenths, and the serial distance
// 255 prints as 2.60 after rounding to 26.
TEST_F(LnmCommandsTest, VrLogLinesFollowTheMessage) {
  ScopedOption vr(opt::d_lnm_vr, 1);
  const auto data = vr_gps_of([](comm_in_sv_events& command) {
    command.distance = 1234;
    command.time_us = kNowUs - 1500'000;
    command.radar_primary = 1;
    command.gps_speed_mph = 10;
    command.creep_enabled = 1;
    command.creep_speed = 250;
    command.startup_pwm = 1;
    command.max_pwm = {0, 1, 0, 0, 0, 0};
    command.drives[2] = {150, 275, 1004, 0};
    command.serials[1] = {255, 7, 9};
  });
  // 1234 is 0x04D2, so the low byte of the travelled distance is 0xD2.
  ASSERT_EQ(data[26], 0xD2);
  const std::vector<std::string> expected = {
      "LNM #1: Send VR data:\n",
      " distanced travelled = 12.34 ft.\n",
      " time since gps = 1.5000 secs\n",
      " radar_is_primary, gps_invalid = 1 0\n",
      " GPS Velocity = 14.6600 ft/sec\n",
      " creep enabled, rev/sec = 1 2.50\n",
      " lift, height, VR0, VR1, VR2 configured = 0 0 0 0 0\n",
      " startup pwm, health check, disable sensor = 1 0 0\n",
      " VR0, VR1, VR2 max pwm = 0 1 0\n",
      " vr[x]: dte, current_motor_distance, event_motor_distance\n",
      " vr[0]: 0.00, 0.00, 0.00\n",
      " vr[1]: 0.00, 0.00, 0.00\n",
      " vr[2]: 10.00, 1.50, 2.75\n",
      " serial[x]: dte, current_rate, event_rate\n",
      " serial[0]: 0.00, 0, 0\n",
      " serial[1]: 2.60, 7, 9\n",
  };
  EXPECT_EQ(take_log_lines(), expected);
}

// The detailed log prints the same lines less the two column headings, 14 in place of 16, which
// moves vr[0] to index 9 and serial[0] to index 12. The inner scope ends the option, and the next
// message must then log nothing.
TEST_F(LnmCommandsTest, VrLogHeadingsOnlyWithTheirOwnOption) {
  {
    ScopedOption detailed(opt::d_detailed_log, 1);
    vr_gps_of([](comm_in_sv_events&) {});
  }
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[9], " vr[0]: 0.00, 0.00, 0.00\n");
  EXPECT_EQ(lines[12], " serial[0]: 0.00, 0, 0\n");

  vr_gps_of([](comm_in_sv_events&) {});
  EXPECT_TRUE(take_log_lines().empty());
}

// --- swath ---

TEST_F(LnmCommandsTest, SwathEntriesHoldDistanceStateAndCalibrationOfTheModulesRows) {
  auto command = events();
  for (int row = 0; row < ThreadComm::kSvRows; ++row) {
    // Row r (0-based): distance r + 1 plus bits above bit 10 that must go,
    // the state bit on every third row.
    command->rows[row] = static_cast<uint16_t>((row + 1) | 0x7800 | (row % 3 == 0 ? 0x8000 : 0));
  }
  const comm_in_sv_events copy = *command;

  for (const uint8_t calibration : {uint8_t{0}, uint8_t{1}}) {
    for (int index = 0; index < 3; ++index) {
      SCOPED_TRACE(testing::Message() << "module " << index << " calibration " << int{calibration});
      pending_ = std::make_unique<comm_in_sv_events>(copy);
      pending_->swath_calibration = calibration;
      const auto data = swath(index);
      RecordBytes expected(48);
      for (int i = 0; i < 24; ++i) {
        const int row = 24 * index + i;  // row 24k + i + 1, 1-based
        // Entries past the last row stay zero even while calibrating: the calibration bit belongs
        // to rows that exist, not to the message as a whole.
        if (row >= ThreadComm::kSvRows) continue;
        expected.u16(2 * i, static_cast<uint16_t>((row + 1) | (row % 3 == 0 ? 1 << 11 : 0) | calibration << 12));
      }
      EXPECT_EQ(data, expected.bytes());
    }
  }
}

TEST_F(LnmCommandsTest, SwathWithoutPendingCommandBuildsNothing) {
  std::array<uint8_t, kLnmSwathCommandBytes> out{};
  EXPECT_EQ(build_swath_data(0, name_, pending_, out), 0);
}

TEST_F(LnmCommandsTest, PendingCommandOfTheVrMessageFeedsTheNextSwathMessage) {
  auto command = events();
  // Row 24 is the first entry of module 1. Its state bit and distance 5 come out as 0x0800 | 5 =
  // 0x0805.
  command->rows[24] = 0x8005;
  queue_.push_back(std::move(command));
  vr_gps(1);
  ASSERT_NE(pending_, nullptr);
  EXPECT_EQ(word_at(swath(1), 0), 0x0805);
}

// Neighbouring rows with the same distance, state and calibration share one line. Rows 0 and 1
// have equal distances but differ in state, so the run starts at row 1 and reads [1-2]. With the
// detailed log alone the heading is left out, and 24 idle rows shrink to a single line.
TEST_F(LnmCommandsTest, SwathLogGroupsEqualEntriesIntoRuns) {
  ScopedOption option(opt::d_lnm_swath, 1);
  pending_ = events();
  pending_->swath_calibration = 1;
  pending_->rows[0] = 25;
  pending_->rows[1] = 0x8000 | 25;
  pending_->rows[2] = 0x8000 | 25;
  pending_->rows[3] = 7;
  swath(0);
  const std::vector<std::string> expected = {
      "LNM #1: swath[x]: dte, event, cal\n", "LNM #1: swath[0]: 2.50, 0, 1\n",    "LNM #1: swath[1-2]: 2.50, 1, 1\n",
      "LNM #1: swath[3]: 0.70, 0, 1\n",      "LNM #1: swath[4-23]: 0.00, 0, 1\n",
  };
  EXPECT_EQ(take_log_lines(), expected);

  ScopedOption detailed(opt::d_detailed_log, 1);
  ScopedOption off(opt::d_lnm_swath, 0);
  pending_ = events();
  swath(0);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"LNM #1: swath[0-23]: 0.00, 0, 0\n"});
}

// --- configuration blocks ---

using Blocks = std::array<std::array<uint8_t, kLnmEepromBytes>, kLnmConfigBlocks>;

// Block numbers count from 1, as in the number stored in byte 32 of the block, while the array
// counts from 0.
std::vector<uint8_t> block_bytes(const Blocks& blocks, int number) {
  return bytes_of(blocks[static_cast<std::size_t>(number - 1)]);
}

TEST_F(LnmCommandsTest, ConfigBlocksOfTheDefaultConfiguration) {
  auto* rate = config_.mutable_variable_rate();
  for (int drive = 0; drive < 6; ++drive) {
    auto* section = rate->add_planting_drive_section();
    section->set_encoder_pulses_per_rev(0x12345 + drive);  // low 16 bits
    section->set_gear_ratio(2.5F + drive);
  }
  config_.mutable_sensors()->mutable_radar()->set_pulses_per_foot(2.5F);
  const Blocks blocks = lnm_config_blocks(1, config_);

  for (int number = 1; number <= 6; ++number) EXPECT_EQ(blocks[number - 1][32], number);
  EXPECT_EQ(block_bytes(blocks, 1),
            RecordBytes(33).u16(0, 0x2348).u16(2, 150).u16(4, 30).u16(6, 550).u16(8, 50).u16(10, 50).u8(32, 1).bytes());
  EXPECT_EQ(block_bytes(blocks, 3),
            RecordBytes(33).u16(0, 0x234A).u16(2, 150).u16(4, 30).u16(6, 750).u16(8, 50).u16(10, 50).u8(32, 3).bytes());
  EXPECT_EQ(block_bytes(blocks, 4), RecordBytes(33)
                                        .u16(0, 50)
                                        .u16(2, 50)  // swath delays 0.5 s
                                        .u16(4, 0)
                                        .u16(6, 0)
                                        .u16(8, 0)  // lift
                                        .u16(10, 4000)
                                        .u16(12, 10)  // radar 10000 / 2.5, 0.1 ft/s
                                        .u16(14, 150)
                                        .u16(16, 70)
                                        .u16(18, 20)
                                        .u16(20, 400)
                                        .u16(22, 200)
                                        .u16(24, 100)
                                        .u16(26, 1)
                                        .u16(28, 40)
                                        .u16(30, 40)
                                        .u8(32, 4)
                                        .bytes());
  EXPECT_EQ(block_bytes(blocks, 5), RecordBytes(33)
                                        .u16(0, 110)
                                        .u16(2, 80)
                                        .u16(4, 25)
                                        .u16(6, 850)
                                        .u16(8, 1500)
                                        .u16(10, 9000)
                                        .u16(12, 300)
                                        .u16(14, 100)
                                        .u16(16, 75)  // x1000
                                        .u16(18, 50)
                                        .u16(20, 60)
                                        .u16(22, 300)
                                        .u16(24, 100)
                                        .u16(26, 150)
                                        .u16(28, 450)
                                        .u16(30, 500)
                                        .u8(32, 5)
                                        .bytes());
  EXPECT_EQ(block_bytes(blocks, 6), RecordBytes(33).u16(0, 5050).u8(32, 6).bytes());
}

// A missing section yields a block of zeros with just its number, not the defaults an added empty
// section would give. Module 1 starts at index 3, the last of the four sidedress sections, so its
// first block has 203 and its second has nothing to read.
TEST_F(LnmCommandsTest, DriveBlocksTakeTheModulesSectionsOfTheActiveList) {
  auto* rate = config_.mutable_variable_rate();
  rate->add_planting_drive_section()->set_pwm_frequency(111);
  for (int drive = 0; drive < 4; ++drive) rate->add_sidedress_drive_section()->set_pwm_frequency(200 + drive);

  const Blocks planting = lnm_config_blocks(0, config_);
  EXPECT_EQ(word_at(planting[0], 2), 111);
  EXPECT_EQ(block_bytes(planting, 2), RecordBytes(33).u8(32, 2).bytes());  // no such section: zeros

  rate->set_config_mode(veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  const Blocks sidedress = lnm_config_blocks(1, config_);
  EXPECT_EQ(word_at(sidedress[0], 2), 203);
  EXPECT_EQ(block_bytes(sidedress, 2), RecordBytes(33).u8(32, 2).bytes());
}

// Several orientations share a code, so the mapping cannot be reversed. Left and right trade
// places when the module faces down: 4 and 3 facing up become 3 and 4. An undefined orientation is
// sent as 1.
TEST_F(LnmCommandsTest, OrientationCodes) {
  const std::pair<PlanterConfig_Lintrel::ModuleOrientation, uint16_t> cases[] = {
      {PlanterConfig_Lintrel::LNM_ORIENTATION_UNDEFINED, 1},
      {PlanterConfig_Lintrel::LNM_ORIENTATION_HORZ_UP_LEFT, 4},
      {PlanterConfig_Lintrel::LNM_ORIENTATION_HORZ_UP_RIGHT, 3},
      {PlanterConfig_Lintrel::LNM_ORIENTATION_HORZ_UP_FRONT, 2},
      {PlanterConfig_Lintrel::LNM_ORIENTATION_HORZ_UP_REAR, 1},
      {PlanterConfig_Lintrel::LNM_ORIENTATION_HORZ_DOWN_LEFT, 3},
      {PlanterConfig_Lintrel::LNM_ORIENTATION_HORZ_DOWN_RIGHT, 4},
      {PlanterConfig_Lintrel::LNM_ORIENTATION_HORZ_DOWN_FRONT, 2},
      {PlanterConfig_Lintrel::LNM_ORIENTATION_HORZ_DOWN_REAR, 1},
      {PlanterConfig_Lintrel::LNM_ORIENTATION_VERT_FRONT, 5},
      {PlanterConfig_Lintrel::LNM_ORIENTATION_VERT_REAR, 6},
      {PlanterConfig_Lintrel::LNM_ORIENTATION_VERT_LEFT, 4},
      {PlanterConfig_Lintrel::LNM_ORIENTATION_VERT_RIGHT, 3},
  };
  for (const auto& [orientation, code] : cases) {
    SCOPED_TRACE(orientation);
    config_.mutable_lintrel()->set_orientation(orientation);
    EXPECT_EQ(word_at(lnm_config_blocks(0, config_)[3], 26), code);
  }
}

// The field is 10000 divided by the pulses per foot, truncated: 3.0 gives 3333. Zero pulses need
// their own check, since the division would give infinity and saturate to 65535 where 0 is
// expected.
TEST_F(LnmCommandsTest, RadarFieldWithoutPulsesIsZero) {
  const std::pair<float, uint16_t> cases[] = {
      {0.0F, 0},
      {-2.0F, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {2.5F, 4000},
      {3.0F, 3333},
      {0.1F, 65535},  // 100000 saturates
      {std::numeric_limits<float>::infinity(), 0},
  };
  for (const auto& [pulses, expected] : cases) {
    SCOPED_TRACE(pulses);
    config_.mutable_sensors()->mutable_radar()->set_pulses_per_foot(pulses);
    EXPECT_EQ(word_at(lnm_config_blocks(0, config_)[3], 10), expected);
  }
}

// One input goes through three scales. 0.0625 gives 6.25, sent as 6, at x100 but 62.5, sent as 63,
// at x1000. The 0.145 row ties the product to float arithmetic: the stored float lies slightly
// below 0.145, so multiplying in double stays under 14.5 and would round to 14.
TEST_F(LnmCommandsTest, ScaledFieldsRoundHalfUpAndSaturate) {
  struct Case {
    float value;
    uint16_t x100;   // gear ratio of block 1
    uint16_t x1000;  // proportional constant of block 5
    uint16_t plain;  // clutch duty cycle of block 4
  };
  const Case cases[] = {
      {0.125F, 13, 125, 0},
      {0.0625F, 6, 63, 0},
      {0.145F, 15, 145, 0},  // 14.5 in float, as entered
      {2.5F, 250, 2500, 3},
      {-0.004F, 0, 0, 0},  // round(-0.4) = trunc(0.1) = 0
      {-3.0F, 0, 0, 0},
      {700.0F, 65535, 65535, 700},
      {1e30F, 65535, 65535, 65535},
      {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0},
      {-std::numeric_limits<float>::infinity(), 0, 0, 0},
  };
  // Without a section, block 1 would be zeros and the gear ratio could not be observed.
  config_.mutable_variable_rate()->add_planting_drive_section();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    config_.mutable_variable_rate()->mutable_planting_drive_section(0)->set_gear_ratio(c.value);
    config_.mutable_lintrel()->set_proportional_constant(c.value);
    config_.mutable_lintrel()->set_clutch_active_duty_cycle(c.value);
    const Blocks blocks = lnm_config_blocks(0, config_);
    EXPECT_EQ(word_at(blocks[0], 6), c.x100);
    EXPECT_EQ(word_at(blocks[4], 12), c.x1000);
    EXPECT_EQ(word_at(blocks[3], 24), c.plain);
  }
}

// The offset lets a signed threshold travel in an unsigned word: -50 becomes 4950, and anything
// below -5000 is sent as 0. Adding 5000 to the largest int32_t would overflow in 32 bits, so the
// sum has to be taken wider or limited first.
TEST_F(LnmCommandsTest, AccelThresholdIsOffsetBy5000AndSaturated) {
  const std::pair<int32_t, uint16_t> cases[] = {
      {-50, 4950},
      {0, 5000},
      {-5000, 0},
      {-6000, 0},
      {60535, 65535},
      {70000, 65535},
      {std::numeric_limits<int32_t>::min(), 0},
      {std::numeric_limits<int32_t>::max(), 65535},
  };
  for (const auto& [threshold, expected] : cases) {
    SCOPED_TRACE(threshold);
    config_.mutable_lintrel()->set_accel_integral_threshold(threshold);
    EXPECT_EQ(word_at(lnm_config_blocks(0, config_)[5], 0), expected);
  }
}

}  // namespace
