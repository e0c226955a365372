// The replay of recorded planting data at each new position.
#include "dataproc/replay/field_map_replay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/gps/gps_fix.h"
#include "dataproc/location/seed_accumulators.h"
#include "dataproc/replay/replay_services.h"
#include "options/options.h"
#include "packets/dc_row_calc_packet.h"
#include "packets/dc_row_unit_packet.h"
#include "support/scoped_option.h"

namespace field_map_replay_test {
namespace {

// Records every call in order, with the arguments the tests look at.
class ReplayRecordingServices : public ReplayServices {
 public:
  // The call is logged before found is looked at, so a lookup that misses still shows as "replay".
  // On a miss the caller's record is left as it was; on a hit it becomes a full copy of recorded.
  bool field_map_index_replay(const Comm::GpsFix&, planting_log_data_t* record) override {
    calls.push_back("replay");
    if (!found) return false;
    *record = recorded;
    return true;
  }
  void population_set_points_update(const planting_log_data_t&, int32_t valid) override {
    calls.push_back("population");
    valid_seen = valid;
  }
  // The parameter is a reference to an array of fixed size, so the compiler checks the block
  // length. The first byte is enough to tell the blocks apart: the Lintrel test starts block 0
  // with 0x00 and block 1 with 0x80.
  void liquid_process_replay_product(int32_t index, const uint8_t (&block)[kLegacyLintrelBlockBytes]) override {
    calls.push_back("product " + std::to_string(index));
    product_first_bytes.push_back(block[0]);
  }
  void process_system_info_row_data(const ThreadComm::DcRowUnitPacket& packet) override {
    calls.push_back("row data");
    row_unit = packet;
  }
  void active_row_counter_step(const ThreadComm::DcRowCalcPacket& packet) override {
    calls.push_back("active rows");
    row_calc = packet;
  }
  // Answers through the unstable pointer with unstable_to_set, which lets a test follow that value
  // into the later spacing and yield loss calls.
  void update_singulation_block(const ThreadComm::DcRowCalcPacket&, int32_t* unstable, int32_t not_applicable,
                                int32_t pause) override {
    calls.push_back("singulation");
    not_applicable_seen = not_applicable;
    pause_seen = pause;
    *unstable = unstable_to_set;
  }
  void update_ride_quality_block(const ThreadComm::DcRowUnitPacket&) override { calls.push_back("ride quality"); }
  // Both arguments become part of the logged name, so one comparison of the call list checks the
  // order and the values together.
  void update_spacing_block(const ThreadComm::DcRowCalcPacket&, int32_t unstable, int32_t not_applicable) override {
    calls.push_back("spacing " + std::to_string(unstable) + " " + std::to_string(not_applicable));
  }
  void update_vacuum_block(const ThreadComm::DcRowUnitPacket&) override { calls.push_back("vacuum"); }
  void liquid_process_row_unit_data(float value, const ThreadComm::DcRowUnitPacket&) override {
    calls.push_back("liquid row unit");
    liquid_value = value;
  }
  void liquid_process_replay_record(const planting_log_data_t&) override { calls.push_back("liquid record"); }
  void lift_fill_from_module_data(const planting_log_data_t&) override { calls.push_back("lift"); }
  void send_lift_state_if_changed() override { calls.push_back("lift to GUI"); }
  void down_force_process_row_unit_data(const ThreadComm::DcRowUnitPacket&) override { calls.push_back("down force"); }
  void update_yield_loss_block(const ThreadComm::DcRowCalcPacket&, int32_t unstable, int32_t not_applicable) override {
    calls.push_back("yield loss " + std::to_string(unstable) + " " + std::to_string(not_applicable));
  }
  void post_replay_state(const ReplayState& state) override {
    calls.push_back("state " + std::to_string(state.kind));
    states.push_back(state);
  }
  // A missing time is stored as -1, which differs from the times used here. The check on forced
  // sits inside the call, so it holds for whichever test causes live data to be sent.
  void send_live_planting_data(bool forced, std::optional<int64_t> now_us,
                               std::optional<int64_t> record_time_us) override {
    calls.push_back("live data");
    EXPECT_TRUE(forced);
    live_times = {now_us.value_or(-1), record_time_us.value_or(-1)};
  }

  bool found = true;
  planting_log_data_t recorded{};
  int32_t unstable_to_set = 0;
  std::vector<std::string> calls;
  std::vector<ReplayState> states;
  std::vector<uint8_t> product_first_bytes;
  ThreadComm::DcRowCalcPacket row_calc{};
  ThreadComm::DcRowUnitPacket row_unit{};
  // The flags start at -1 so that a call that was not made cannot be mistaken for an answer of 0
  // or 1.
  int32_t valid_seen = -1;
  int32_t not_applicable_seen = -1;
  int32_t pause_seen = -1;
  float liquid_value = 0.0f;
  std::pair<int64_t, int64_t> live_times{-1, -1};
};

// 100 s in microseconds, the unit of now_us.
constexpr int64_t kReplayNowUs = 100'000'000;

class FieldMapReplayTest : public testing::Test {
 protected:
  // Sets up a case that passes: six rows with row 2 inactive, which makes five active rows, a
  // position flagged valid, and a record that counts as planting. Its time, 1700 s and 250 us,
  // comes out as 1'700'000'250 us in the tests.
  FieldMapReplayTest() {
    config_.mutable_planter()->set_num_rows(6);
    for (int row = 0; row < 6; ++row) config_.mutable_planter()->add_row_active(row != 2);
    config_.mutable_population()->add_set_point(32000.0);
    config_.add_crop();
    position_.events = Comm::kGpsEventValidPosition;
    planting_log_data_t& r = services_.recorded;
    r.time_sec = 1700;
    r.time_usec = 250;
    r.gps_time = 1234567;
    r.latitude = 41.5;
    r.longitude = -93.25;
    r.speed = 5.5f;
    r.nominal_spacing = 100;
    r.planting_status = 1;
  }

  // Runs one step that meets the lookup conditions as long as position_.events allows it. The
  // seeds, flags, state and last hit time live in the fixture, so repeated calls act as successive
  // cycles of one replay.
  void run(int64_t now_us = kReplayNowUs, int32_t system_mode = 0) {
    ReplayCycle cycle;
    cycle.replay_lookup = 1;
    cycle.new_position = true;
    cycle.now_us = now_us;
    cycle.system_mode = system_mode;
    replay_.step(cycle, position_, config_, {seeds_, not_applicable_, unstable_, state_, last_hit_us_});
  }

  veltrin::config::PlanterConfig config_;
  Comm::GpsFix position_;
  ReplayRecordingServices services_;
  // Must stay declared after services_, because members are constructed in declaration order and
  // the replay is built on it.
  FieldMapReplay replay_{services_};
  SeedAccumulators seeds_;
  int32_t not_applicable_ = -1;
  int32_t unstable_ = 0;
  ReplayState state_;
  int64_t last_hit_us_ = 0;
};

// A lookup needs a replay mode, a new position, and a GPS event saying either valid position or
// fabricated tick.
TEST_F(FieldMapReplayTest, OnlyANewPositionThatMovedInAReplayModeIsLookedUp) {
  struct Case {
    const char* name;
    int32_t replay_lookup;
    bool new_position;
    uint8_t events;
    bool looked_up;
  };
  // Each rejected case breaks a single condition and leaves the other two met, so a failure points
  // at the condition that was lost.
  const Case cases[] = {
      {"valid position", 1, true, Comm::kGpsEventValidPosition, true},
      {"speed or heading update", 1, true, Comm::kGpsEventFabricatedTick, true},
      {"neither flag", 1, true, Comm::kGpsEventNewPosition | Comm::kGpsEventNewSecond, false},
      {"live mode", 0, true, Comm::kGpsEventValidPosition, false},
      {"no new position", 1, false, Comm::kGpsEventValidPosition, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one recorder, so an earlier "replay" entry would otherwise count for this
    // case.
    services_.calls.clear();
    position_.events = c.events;
    ReplayCycle cycle;
    cycle.replay_lookup = c.replay_lookup;
    cycle.new_position = c.new_position;
    cycle.now_us = kReplayNowUs;
    replay_.step(cycle, position_, config_, {seeds_, not_applicable_, unstable_, state_, last_hit_us_});
    // The emptiness test must come first, since front() on an empty vector is undefined.
    EXPECT_EQ(!services_.calls.empty() && services_.calls.front() == "replay", c.looked_up);
  }
}

TEST_F(FieldMapReplayTest, ARecordFeedsEveryMonitorAsIfLiveInOrder) {
  ScopedOption companion(opt::send_companion_data, 1);
  // The low two bits and the next two bits both say 1, so exactly one product is handed on, logged
  // as "product 0".
  services_.recorded.lintrel_status = 0b0101;
  services_.unstable_to_set = 1;
  run();
  // The order matters: singulation sets the unstable flag that spacing and yield loss receive
  // afterwards. In "spacing 1 0" the 1 is that flag and the 0 is the not applicable flag.
  const std::vector<std::string> expected = {
      "replay",       "population",  "product 0",      "row data",        "active rows",   "singulation",
      "ride quality", "spacing 1 0", "vacuum",         "liquid row unit", "liquid record", "lift",
      "lift to GUI",  "down force",  "yield loss 1 0", "state 2",         "live data"};
  EXPECT_EQ(services_.calls, expected);
  EXPECT_EQ(unstable_, 1);
  // Live data gets two clocks: the cycle's own time and the time of the record, 1700 * 1'000'000 +
  // 250.
  EXPECT_EQ(services_.live_times, std::make_pair(kReplayNowUs, int64_t{1'700'000'250}));

  ASSERT_EQ(services_.states.size(), 1u);
  const ReplayState& state = services_.states[0];  // packed: compare copies
  // The braces make a temporary. EXPECT_EQ takes its arguments by reference, and a reference to a
  // packed field could be misaligned.
  EXPECT_EQ(int32_t{state.gps_seconds}, 1234567);
  EXPECT_EQ(double{state.latitude}, 41.5);
  EXPECT_EQ(double{state.longitude}, -93.25);
  EXPECT_EQ(float{state.ground_speed}, 5.5f);
  EXPECT_EQ(int16_t{state.nominal_seed_time_ms}, 100);
  // The hit is stamped with the time of the cycle and not with that of the record; the five
  // seconds without a record are counted from here.
  EXPECT_EQ(last_hit_us_, kReplayNowUs);
  EXPECT_EQ(int32_t{state_.kind}, kReplayRecordFound);
}

// Two switches are tested in one run: system mode 2 drops both lift calls, and the option at 0
// drops live data. The posted state then becomes the last call.
TEST_F(FieldMapReplayTest, SidedressModeLeavesTheLiftAloneAndNoCompanionMeansNoLiveData) {
  ScopedOption companion(opt::send_companion_data, 0);
  run(kReplayNowUs, 2);
  for (const std::string& call : services_.calls) {
    EXPECT_NE(call, "lift");
    EXPECT_NE(call, "lift to GUI");
    EXPECT_NE(call, "live data");
  }
  EXPECT_EQ(services_.calls.back(), "state 2");
}

TEST_F(FieldMapReplayTest, TheRecordedBlocksBecomeTheRowPackets) {
  planting_log_data_t& r = services_.recorded;
  // The patterns make neighbouring bytes and rows differ, so a shifted or transposed copy is
  // noticed. Row 2, byte 3 of row_calc holds 2 * 8 + 3 = 19, and row 5 of row_calc2 holds 1005.
  for (int row = 0; row < kLegacyRows; ++row) {
    for (int b = 0; b < kLegacyRowCalcBytes; ++b) r.row_calc[row][b] = static_cast<uint8_t>(row * 8 + b);
    for (int b = 0; b < kLegacyRumEntryBytes; ++b) r.rum[row][b] = static_cast<uint8_t>(row + b * 3);
    r.row_calc2[row] = static_cast<uint16_t>(1000 + row);
  }
  run();
  const ThreadComm::DcRowCalcPacket& calc = services_.row_calc;
  EXPECT_EQ(calc.header.type, ThreadComm::DC_PACKET_TYPE_ROW_CALC);
  EXPECT_EQ(calc.header.time, 1'700'000'250);
  // The comparison is bytewise with sizes taken from the record, so the packet's entries must keep
  // the recorded layout exactly.
  EXPECT_EQ(std::memcmp(calc.entries, r.row_calc, sizeof r.row_calc), 0);
  EXPECT_EQ(std::memcmp(calc.block_counts, r.row_calc2, sizeof r.row_calc2), 0);
  EXPECT_EQ(calc.block_duration_ms[3], 0);
  const ThreadComm::DcRowUnitPacket& unit = services_.row_unit;
  // Unlike the row calculation packet, the row unit packet is expected with type 0 in its header.
  EXPECT_EQ(unit.header.type, 0);
  EXPECT_EQ(std::memcmp(static_cast<const void*>(unit.entries), r.rum, sizeof r.rum), 0);
  EXPECT_EQ(unit.average_lbs[0], 0.0f);
}

// The sums start with nonzero values, so a zero afterwards proves that the step wrote it.
TEST_F(FieldMapReplayTest, AFoundRecordClearsTheRowSumsAndCountsTheActiveRows) {
  seeds_.row_seed_counts.fill(7);
  seeds_.row_weighted_counts.fill(2.0f);
  seeds_.row_population_sums.fill(9);
  seeds_.row_population_samples.fill(3);
  seeds_.total_seeds = 40;
  seeds_.total_area = 1.5f;
  run();
  // Six configured rows less the inactive row 2.
  EXPECT_EQ(seeds_.active_row_count, 5);
  EXPECT_EQ(seeds_.total_seeds, 0);
  EXPECT_EQ(seeds_.total_area, 0.0f);
  // Row 53 lies far beyond the six configured rows: clearing must cover the array and not stop at
  // the planter's row count.
  EXPECT_EQ(seeds_.row_seed_counts[53], 0);
  EXPECT_EQ(seeds_.row_weighted_counts[0], 0.0f);
  EXPECT_EQ(seeds_.row_population_sums[10], 0);
  EXPECT_EQ(seeds_.row_population_samples[20], 0);
}

// Nothing recorded here: the sums start over, and the GUI learns it once,
// when more than 5 s have passed since the last record found.
TEST_F(FieldMapReplayTest, NothingRecordedIsShownOnceAfterFiveSecondsWithoutARecord) {
  // This hit sets the last hit time, from which the five seconds run.
  run(kReplayNowUs);
  services_.found = false;
  services_.states.clear();
  // Filled again to show that a miss clears the sums too, even in a cycle that posts no state.
  seeds_.total_seeds = 12;
  seeds_.active_row_count = 5;
  seeds_.row_seed_counts.fill(4);

  // Exactly 5 s is not yet more than 5 s, so nothing is posted, while the sums are cleared at
  // once.
  run(kReplayNowUs + 5'000'000);
  EXPECT_TRUE(services_.states.empty());
  EXPECT_EQ(seeds_.total_seeds, 0);
  EXPECT_EQ(seeds_.active_row_count, 0);
  EXPECT_EQ(seeds_.row_seed_counts[0], 0);

  // One microsecond later the limit is passed. The posted state carries zeros for time and
  // position, not the values of the last record.
  run(kReplayNowUs + 5'000'001);
  ASSERT_EQ(services_.states.size(), 1u);
  EXPECT_EQ(int32_t{services_.states[0].kind}, kReplayNothingRecorded);
  EXPECT_EQ(int32_t{services_.states[0].gps_seconds}, 0);
  EXPECT_EQ(double{services_.states[0].latitude}, 0.0);
  // Still without a record after 9 s, but the GUI has been told, so the lookup is the last call.
  run(kReplayNowUs + 9'000'000);
  EXPECT_EQ(services_.states.size(), 1u);
  EXPECT_EQ(services_.calls.back(), "replay");
}

TEST_F(FieldMapReplayTest, TheRecordedSeedTimeDecidesValidityAndTheSpacingJudgement) {
  struct Case {
    const char* name;
    int16_t seed_time_ms;
    uint32_t planting_status;
    double set_point;
    float row_spacing;
    bool electric;
    int32_t valid;
    int32_t judgement;
    int32_t not_applicable;
  };
  // A seed time of t ms means 1000 / t seeds per second: 25 gives 40, which passes, 24 gives 41.7,
  // which passes with electric drives alone, and 22 gives 45.5, which fails there too. Seed times
  // 0 and 1500 are invalid, 1499 is valid. Status 0x0F counts as planting and 2 does not. In each
  // row, not applicable is 1 when the record is invalid or the judgement is 1.
  const Case cases[] = {
      {"judged", 100, 1, 32000.0, 30.0f, false, 1, 0, 0},
      {"40 seeds per second", 25, 1, 32000.0, 30.0f, false, 1, 0, 0},
      {"over 40 seeds per second", 24, 0x0F, 32000.0, 30.0f, false, 1, 1, 1},
      {"electric drives take 41.7", 24, 1, 32000.0, 30.0f, true, 1, 0, 0},
      {"electric drives over 45", 22, 1, 32000.0, 30.0f, true, 1, 1, 1},
      {"spacing below the severe threshold", 100, 1, 200000.0, 30.0f, false, 1, 1, 1},
      {"no set point", 100, 1, 0.0, 30.0f, false, 1, 0, 0},
      {"no row spacing", 100, 1, 32000.0, 0.0f, false, 1, 0, 0},
      {"no seed time", 0, 1, 32000.0, 30.0f, false, 0, 0, 1},
      {"seed time 1499", 1499, 1, 32000.0, 30.0f, false, 1, 0, 0},
      {"seed time 1500", 1500, 1, 32000.0, 30.0f, false, 0, 0, 1},
      {"not planting", 100, 2, 32000.0, 30.0f, false, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services_.recorded.nominal_spacing = c.seed_time_ms;
    services_.recorded.planting_status = c.planting_status;
    // Overwrites the set point added in the constructor; a repeated field needs the element to
    // exist before it is set by index.
    config_.mutable_population()->set_set_point(0, c.set_point);
    config_.mutable_planter()->set_effective_row_spacing(c.row_spacing);
    // The cycle is built by hand because run() has no parameter for the electric drives.
    ReplayCycle cycle;
    cycle.replay_lookup = 1;
    cycle.new_position = true;
    cycle.now_us = kReplayNowUs;
    cycle.electric_drives = c.electric;
    replay_.step(cycle, position_, config_, {seeds_, not_applicable_, unstable_, state_, last_hit_us_});
    EXPECT_EQ(services_.valid_seen, c.valid);
    EXPECT_EQ(services_.pause_seen, c.judgement);
    EXPECT_EQ(services_.not_applicable_seen, c.not_applicable);
    // The flag passed to the services must also be written back to the caller's variable.
    EXPECT_EQ(not_applicable_, c.not_applicable);
  }
}

// The Lintrel blocks are read where the record keeps them, and the float of
// the first block is passed on as stored.
TEST_F(FieldMapReplayTest, LintrelBlocksAndTheirFloatComeFromTheirRecordedPlaces) {
  planting_log_data_t& r = services_.recorded;
  r.lintrel_status = 0b1010;
  for (int n = 0; n < kLegacyLintrelSlots; ++n) {
    // Block n starts at n * 0x80, so the blocks begin with 0x00 and 0x80 and cannot be confused.
    for (int k = 0; k < kLegacyLintrelBlockBytes; ++k) r.lintrel[n][k] = static_cast<uint8_t>(n * 0x80 + k);
  }
  const float stored = 12.5f;
  // Must follow the fill loop, which would overwrite bytes 104 to 107. memcpy is used because the
  // place in the byte block need not be aligned for a float.
  std::memcpy(&r.lintrel[0][104], &stored, sizeof stored);
  run();
  EXPECT_EQ(services_.product_first_bytes, (std::vector<uint8_t>{0x00, 0x80}));  // each from its start
  EXPECT_EQ(services_.liquid_value, 12.5f);
}

// The two 2-bit counts may say 3; the record holds two blocks.
TEST_F(FieldMapReplayTest, RecordedProductsAreTheLesserCountAndNeverMoreThanTwo) {
  struct Case {
    uint8_t status;
    std::size_t products;
  };
  // The low two bits are one count and the next two the other. 0b1001 holds 1 and 2, giving 1;
  // 0b1011 holds 3 and 2, giving 2; 0b1111 holds 3 twice and is cut to 2.
  const Case cases[] = {{0b0000, 0}, {0b0101, 1}, {0b1001, 1}, {0b0110, 1}, {0b1010, 2}, {0b1011, 2}, {0b1111, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status));
    services_.recorded.lintrel_status = c.status;
    services_.product_first_bytes.clear();
    run();
    EXPECT_EQ(services_.product_first_bytes.size(), c.products);
  }
}

}  // namespace
}  // namespace field_map_replay_test
