// The speed step: what a packet without a new GPS second still feeds, the
// completion of the matched location record, the two counters, which steps
// are accounted, the legacy and sidedress acres, the trace and the event.
#include "dataproc/location/speed_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "dataproc/events/data_proc_events.h"
#include "dataproc/field_map/field_map_members.h"
#include "dataproc/location/location_records.h"
#include "dataproc/location/recording_speed_services.h"
#include "dataproc/system_info/system_info_data.h"
#include "fieldmap/planting_log_data.h"
#include "options/options.h"
#include "packets/dc_speed_packets.h"
#include "packets/hex_shaft_error.h"
#include "packets/population_status.h"
#include "support/debug_log_lines.h"

using ThreadComm::DcSpeedDataPacket;
using veltrin::event::PlantingDataEvent;

namespace {

// Drives the speed step with one packet at a time against a queue of location records and checks
// what it changed. The fixture owns everything the step touches: context, counters, queue,
// services, the legacy record and the sidedress bytes. A test queues records for some GPS seconds,
// adjusts them or the context, sends a packet whose GPS time selects one of them, and then reads
// the results. Loops over cases clear the queue first, and the services too where calls are
// counted, because both carry over between steps.
constexpr int64_t kSpeedStepSecondUs = 1000000;
constexpr int64_t kSpeedStepNowUs = 77 * kSpeedStepSecondUs;
// Differs from the clock time and from the GPS seconds the tests use, so a mix-up of the three
// times shows in the checks.
constexpr int64_t kSpeedStepPacketTimeUs = 76 * kSpeedStepSecondUs;
constexpr uint8_t kSpeedStepNewSecond = ThreadComm::kSpeedFlagNewSecond;

}  // namespace

class SpeedStepTest : public ::testing::Test {
 protected:
  // Options and log lines are global and outlive a test, so both are reset before and after each
  // one. The context starts in planting mode with everything on that an accounted step needs;
  // tests switch parts off from there.
  void SetUp() override {
    reset_options_to_defaults();
    take_log_lines();
    context_.system_mode = 0;
    context_.seed_monitoring = true;
    context_.processed_format = true;
    context_.legacy_record = &legacy_;
  }
  void TearDown() override {
    reset_options_to_defaults();
    take_log_lines();
  }

  // Records of GPS seconds first..last, each valid and not planting.
  void queue_seconds(int64_t first, int64_t last, int32_t valid = 1) {
    for (int64_t second = first; second <= last; ++second) {
      LocationRecord record;
      record.key = second * kSpeedStepSecondUs;
      record.gps_seconds = static_cast<uint32_t>(second);
      record.seed_state = kSeedStateNoSpacing;
      record.valid = valid;
      push_location_record(queue_, record);
    }
  }

  // One second and 44 ft of travel per packet; the counter and area tests build their sums on
  // these two numbers. The default flags mark a new second without a valid position.
  static DcSpeedDataPacket packet_for_second(int64_t second, uint8_t flags = kSpeedStepNewSecond) {
    DcSpeedDataPacket packet{};
    packet.header.type = 31;
    packet.header.time = kSpeedStepPacketTimeUs;
    packet.flags = flags;
    packet.gps_time_us = second * kSpeedStepSecondUs;
    packet.change_interval_s = 1.0f;
    packet.change_distance_ft = 44.0f;
    packet.change_percent = 1.5f;
    packet.primary_raw_average_mph = 3.0f;
    packet.primary_corrected_average_mph = 2.9f;
    packet.filtered_primary_mph = 3.0f;
    return packet;
  }

  void step(const DcSpeedDataPacket& packet) {
    speed_step(packet, kSpeedStepNowUs, context_, state_, queue_, services_);
  }

  // The record must be in the queue: a miss gives -1, which is no valid index here. The reference
  // ends when the queue is cleared or filled again, so take it after queue_seconds.
  LocationRecord& record_of_second(int64_t second) {
    return queue_.records[find_location(queue_, second * kSpeedStepSecondUs)];
  }

  // Copies the bytes out because the float sits at an offset in a byte array, where reading it
  // through a cast pointer could break the alignment and aliasing rules.
  float sidedress_acres() const {
    float acres = 0.0f;
    std::memcpy(&acres, sidedress_.data() + kSidedressAcresOffset, sizeof(acres));
    return acres;
  }

  int count_calls(const std::string& name) const {
    return static_cast<int>(std::count(services_.calls.begin(), services_.calls.end(), name));
  }

  system_info_data info_;
  population_status_t population_{};
  hex_shaft_error_t hex_shaft_{};
  // Refers to the three members above, so a later change to info_ or population_ reaches the next
  // step without rebuilding the context.
  SpeedStepContext context_{info_, population_, hex_shaft_};
  SpeedStepState state_;
  LocationQueue queue_;
  RecordingSpeedServices services_;
  planting_log_data_t legacy_{};
  std::array<uint8_t, kSidedressRecordBytes> sidedress_{};
};

// Set up as an active sidedress pass whose record is in the queue, so that nothing but the missing
// new-second flag can hold back the counters, the record and the sidedress area.
TEST_F(SpeedStepTest, WithoutANewSecondOnlyTheMonitorsAreFed) {
  queue_seconds(1, 3);
  context_.system_mode = 2;
  info_.system_mode = 2;
  info_.sidedress_planting = 1;
  context_.sidedress_record = &sidedress_;
  // Values the step would change if it got that far: moving at 3 mph would set the ground speed
  // and clear the standstill time.
  state_ = {1.0f, 100.0f, 5.0f, {}};
  step(packet_for_second(3, ThreadComm::kSpeedFlagPositionValid));
  EXPECT_EQ(services_.calls, (std::vector<std::string>{"gps_monitor", "liquid_controller 0", "liquid_controller 1",
                                                       "lintrel_speed 5.00", "peak_sample 5.00 77000000"}));
  EXPECT_EQ(state_.ground_speed, 1.0f);
  EXPECT_EQ(state_.distance_without_seeds, 100.0f);
  EXPECT_EQ(state_.standstill_time_s, 5.0f);
  EXPECT_EQ(record_of_second(3).elapsed_s, 0.0f);
  EXPECT_EQ(sidedress_acres(), 0.0f);
}

// The packet is for second 3 while 4 is already queued, so the match comes from the GPS time and
// not from the newest record. The previous record is its neighbour in the queue, second 2. Liquid
// controllers are fed before the distance is added, and publishing comes last, once the figures
// are complete.
TEST_F(SpeedStepTest, AccountedStepRunsItsCallsInOrderAndPublishesOneEvent) {
  queue_seconds(1, 4);
  // Without this option the step sends no live data and that line is missing from the list.
  opt::send_companion_data = 1;
  const uint8_t flags =
      kSpeedStepNewSecond | ThreadComm::kSpeedFlagPositionValid | ThreadComm::kSpeedFlagCorrectionActive;
  step(packet_for_second(3, flags));
  EXPECT_EQ(services_.calls,
            (std::vector<std::string>{"gps_monitor", "liquid_controller 0", "liquid_controller 1", "lintrel_speed 5.00",
                                      "peak_sample 5.00 77000000", "peak_distance 44.0",
                                      "population_update 3000000 2000000", "step_area 3000000", "counters",
                                      "peak_population", "live_data", "lift_detection", "publish"}));
  EXPECT_EQ(services_.live_data_times, (std::vector<int64_t>{kSpeedStepNowUs, kSpeedStepPacketTimeUs}));
  const LocationRecord& match = record_of_second(3);
  EXPECT_EQ(match.elapsed_s, 1.0f);
  EXPECT_EQ(match.distance_ft, 44.0f);
  EXPECT_EQ(match.speed_b_mph, 2.9f);
  EXPECT_EQ(match.ground_speed, 3.0f);
  EXPECT_EQ(match.change_percent, 1.5f);
  EXPECT_EQ(match.flag_a, 1);
  EXPECT_EQ(match.flag_b, 1);
  // The newer record waits for its own packet.
  EXPECT_EQ(record_of_second(4).elapsed_s, 0.0f);
  EXPECT_EQ(state_.ground_speed, 3.0f);
  ASSERT_EQ(services_.published.size(), 1u);
  const auto* event = dynamic_cast<const PlantingDataEvent*>(services_.published[0].get());
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->timeUs(), kSpeedStepNowUs);
  EXPECT_EQ(event->gpsTimeUs(), 3 * kSpeedStepSecondUs);

  step(packet_for_second(4, kSpeedStepNewSecond));
  EXPECT_EQ(record_of_second(4).flag_a, 0);  // made with 1, completed from the packet
  EXPECT_EQ(services_.published.size(), 2u);
}

TEST_F(SpeedStepTest, CountersFollowSeedsAndSpeedUpToTheirCaps) {
  struct Case {
    const char* name;
    int32_t mode;
    int8_t seed_state;
    int16_t planting_now;
    float ground_speed;
    float start_distance;
    float start_standstill;
    float distance;
    float standstill;
  };
  const Case cases[] = {
      {"no spacing and slow: both grow", 0, kSeedStateNoSpacing, 0, 0.09f, 50, 2, 94, 3},
      {"spacing reported, 0.1 mph: both reset", 0, 3, 1, 0.1f, 50, 2, 0, 0},
      {"second configuration counts like normal mode", 1, kSeedStateNoSpacing, 1, 3.0f, 50, 2, 94, 0},
      {"distance stops at ten miles", 0, kSeedStateNoSpacing, 0, 0.0f, 52780, 0, 52800, 1},
      {"standstill stops at ten hours", 0, kSeedStateNoSpacing, 0, 0.0f, 0, 35999.5f, 44, 36000},
      {"sidedress planting grows the distance", 2, 0, 1, 3.0f, 50, 2, 94, 0},
      {"sidedress not planting resets it", 2, kSeedStateNoSpacing, 0, 3.0f, 50, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    queue_.clear();
    queue_seconds(1, 3);
    record_of_second(3).seed_state = c.seed_state;
    context_.system_mode = c.mode;
    // The mode lives in both the context and the system info, and the tests keep the two equal.
    info_.system_mode = static_cast<uint8_t>(c.mode);
    info_.planting = c.planting_now;
    info_.sidedress_planting = c.planting_now;
    state_ = {0.0f, c.start_distance, c.start_standstill, {}};
    DcSpeedDataPacket packet = packet_for_second(3);
    packet.filtered_primary_mph = c.ground_speed;
    step(packet);
    EXPECT_FLOAT_EQ(state_.distance_without_seeds, c.distance);
    EXPECT_FLOAT_EQ(state_.standstill_time_s, c.standstill);
  }
}

// A packet can miss its record in two ways: second 5 is older than all of them, and for 11.5 the
// search passes 12 and stops at 11. Either way the step leaves counters, records and lift
// detection alone and publishes nothing. The sidedress area needs no record, just the packet's
// distance, so it is still added: 1.0 + 2 x 0.25 = 1.5 acres.
TEST_F(SpeedStepTest, PacketWithoutItsRecordChangesNoCounterButAddsSidedressArea) {
  queue_seconds(10, 12);
  context_.system_mode = 2;
  info_.system_mode = 2;
  info_.sidedress_planting = 1;
  context_.sidedress_record = &sidedress_;
  const float stored = 1.0f;
  std::memcpy(sidedress_.data() + kSidedressAcresOffset, &stored, sizeof(stored));
  services_.sidedress_acres = 0.25;
  state_ = {1.0f, 100.0f, 5.0f, {}};
  for (int64_t second : {5, 11}) {  // older than every record; and gone (11.5 is not a record)
    DcSpeedDataPacket packet = packet_for_second(second);
    if (second == 11) packet.gps_time_us += kSpeedStepSecondUs / 2;
    step(packet);
  }
  EXPECT_EQ(count_calls("sidedress_area 44.0"), 2);
  EXPECT_EQ(count_calls("sidedress_counters 44.0"), 2);
  EXPECT_EQ(count_calls("lift_detection"), 0);
  EXPECT_EQ(count_calls("counters"), 0);
  EXPECT_TRUE(services_.published.empty());
  EXPECT_FLOAT_EQ(sidedress_acres(), 1.5f);
  EXPECT_EQ(state_.ground_speed, 1.0f);
  EXPECT_EQ(state_.distance_without_seeds, 100.0f);
  EXPECT_EQ(state_.standstill_time_s, 5.0f);
  for (const LocationRecord& record : queue_.records) EXPECT_EQ(record.elapsed_s, 0.0f);

  info_.sidedress_planting = 0;  // not applying: no sidedress area
  step(packet_for_second(5));
  EXPECT_EQ(count_calls("sidedress_area 44.0"), 2);
}

// A step is accounted when its record has at least two older ones in the queue, it and the one
// before it are valid, and seeds are monitored. The second record does have a predecessor and
// still does not count. Lift detection runs in every case, because finding the record is enough
// for it.
TEST_F(SpeedStepTest, OnlyAStepThatFollowsAValidRecordIsAccounted) {
  struct Case {
    const char* name;
    int64_t second;  // records are seconds 1..4
    int32_t previous_valid;
    int32_t match_valid;
    bool seed_monitoring;
    bool accounted;
  };
  const Case cases[] = {
      {"first record", 1, 1, 1, true, false},
      {"second record", 2, 1, 1, true, false},
      {"third record", 3, 1, 1, true, true},
      {"previous made while not ready", 3, 0, 1, true, false},
      {"record made while not ready", 4, 1, 0, true, false},
      {"no seed monitoring", 4, 1, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    queue_.clear();
    queue_seconds(1, 4);
    // Second 1 has no predecessor to mark; looking it up would use -1 as an index.
    if (c.second > 1) record_of_second(c.second - 1).valid = c.previous_valid;
    record_of_second(c.second).valid = c.match_valid;
    context_.seed_monitoring = c.seed_monitoring;
    services_ = RecordingSpeedServices{};
    services_.area.acres = 0.25;
    // Set again for each case, since an accounted step adds to it: 1.0 + 0.25 = 1.25.
    legacy_.acres = 1.0f;
    step(packet_for_second(c.second));
    EXPECT_EQ(count_calls("counters"), c.accounted ? 1 : 0);
    EXPECT_EQ(services_.published.size(), c.accounted ? 1u : 0u);
    EXPECT_EQ(legacy_.acres, c.accounted ? 1.25f : 1.0f);
    EXPECT_EQ(count_calls("lift_detection"), 1);
  }
}

// Without a pending record the step's acres are dropped from the legacy total, and the log says
// so, while the protobuf event gets them in either case. The legacy line comes first because the
// event is built later in the step. The quiet case still adds 0.25; the option governs the lines,
// not the sum.
TEST_F(SpeedStepTest, LegacyAcresGrowOnlyWithAPendingRecordAndAreLogged) {
  struct Case {
    const char* name;
    bool pending;
    int d_acres;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"pending record",
       true,
       1,
       {"Acres: legacy acres 1.500000 + 0.250000\n", "Acres: protobuf acres 0.000000 -> 0.250000\n"}},
      {"no pending record",
       false,
       1,
       {"Acres: discarded legacy acres 0.250000\n", "Acres: protobuf acres 0.000000 -> 0.250000\n"}},
      {"quiet", true, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    queue_.clear();
    queue_seconds(1, 3);
    opt::d_acres = c.d_acres;
    legacy_.acres = 1.5f;
    context_.legacy_record = c.pending ? &legacy_ : nullptr;
    services_.area.acres = 0.25;
    step(packet_for_second(3));
    EXPECT_EQ(take_log_lines(), c.lines);
    EXPECT_EQ(legacy_.acres, c.pending ? 1.75f : 1.5f);
  }
}

// Either option alone is enough, and the line is written once per step.
TEST_F(SpeedStepTest, TraceLineUnderEitherOption) {
  struct Case {
    int d_speed;
    int d_detailed_log;
    bool traced;
  };
  const Case cases[] = {{1, 0, true}, {0, 1, true}, {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.d_speed << c.d_detailed_log);
    queue_.clear();
    queue_seconds(1, 3);
    LocationRecord& match = record_of_second(3);
    match.latitude = 41.5;
    match.longitude = -93.25;
    match.mean_seed_count = 27.5f;
    match.population_trend = 250;
    match.seed_state = -2;
    match.planting = 1;
    state_ = {};
    opt::d_speed = c.d_speed;
    opt::d_detailed_log = c.d_detailed_log;
    // Keeps the event from being built, so the trace is the one line the log can hold.
    context_.processed_format = false;
    step(packet_for_second(3));
    // Tab-separated, with the record's own figures among those the packet brought. The 4.400
    // before the distance matches 3 mph in feet per second: 3 x 5280 / 3600.
    const std::vector<std::string> expected = {
        "Speed:\t3\t41.500000\t-93.250000\t4.400\t44.000\t2.900\t3.000\t1.5\t0\t0\t27.500\t250\t-2\t1\t1\t0\t0\n"};
    EXPECT_EQ(take_log_lines(), c.traced ? expected : std::vector<std::string>{});
  }
}

// Any one of the three settings is enough for an event. Live data depends on the companion option
// alone, so the call count equals that option's value in each case.
TEST_F(SpeedStepTest, EventOnlyWhenProcessedDataIsWanted) {
  struct Case {
    bool processed_format;
    int force_protobuf_field_map;
    int send_companion_data;
    bool published;
  };
  const Case cases[] = {{false, 0, 0, false}, {true, 0, 0, true}, {false, 1, 0, true}, {false, 0, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.processed_format << c.force_protobuf_field_map << c.send_companion_data);
    queue_.clear();
    queue_seconds(1, 3);
    services_ = RecordingSpeedServices{};
    context_.processed_format = c.processed_format;
    opt::force_protobuf_field_map = c.force_protobuf_field_map;
    opt::send_companion_data = c.send_companion_data;
    step(packet_for_second(3));
    EXPECT_EQ(services_.published.size(), c.published ? 1u : 0u);
    EXPECT_EQ(count_calls("live_data"), c.send_companion_data);
  }
}

// Key-value-only logging needs both the setting and a field map that is actively logging; while
// paused the flag stays off even if the setting is on. The other figures come from different
// places: pass count and acres from the services, the dashboard state from the context, and the
// rate from the first controller since the mode is planting, 12.34 sent as 123.
TEST_F(SpeedStepTest, EventCarriesTheStepFiguresAndKvOnlyLoggingWhileActivelyLogging) {
  struct Case {
    bool log_kv_only;
    int32_t field_map_state;
    bool kv_only;
  };
  const Case cases[] = {{true, ACTIVELY_LOGGING, true}, {true, PAUSED, false}, {false, ACTIVELY_LOGGING, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.log_kv_only << c.field_map_state);
    queue_.clear();
    queue_seconds(1, 3);
    services_ = RecordingSpeedServices{};
    services_.pass_count = 7;
    services_.area.acres = 0.5;
    services_.controllers[0].measured_rate = 12.34f;
    context_.log_kv_only = c.log_kv_only;
    context_.field_map_state = c.field_map_state;
    context_.dashboard_map_state = 3;
    step(packet_for_second(3));
    // Stops here if no event came, since the next line reads the first one.
    ASSERT_EQ(services_.published.size(), 1u);
    const auto& message = dynamic_cast<const PlantingDataEvent&>(*services_.published[0]).message();
    EXPECT_EQ(message.logging_kv_only(), c.kv_only);
    EXPECT_EQ(message.pass_count(), 7u);
    EXPECT_FLOAT_EQ(message.acres(), 0.5f);
    EXPECT_EQ(message.dashboard_map_state(), 3u);
    EXPECT_EQ(message.liquid_measured_rate_x10(), 123u);
  }
}
