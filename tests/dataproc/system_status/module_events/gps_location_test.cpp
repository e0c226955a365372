// GPS and location packets: the GPS clock and its jumps, the kept fix, the
// planter location, the simulation-file markers and the location status
// bits of the pending field-map record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "dataproc/system_status/module_events/gps_location_handlers.h"
#include "dataproc/system_status/module_events/module_event_fixture.h"
#include "options/options.h"
#include "packets/dc_speed_packets.h"
#include "packets/dc_status_packets.h"
#include "support/scoped_option.h"

namespace {

Comm::GpsFix gps_location_fix(int64_t seconds, uint8_t events = 0) {
  Comm::GpsFix fix;
  fix.gps_time = seconds * 1'000'000 + 999'999;
  fix.events = events;
  return fix;
}

class GpsLocationTest : public ModuleEventTest {};

struct GpsClockCase {
  int64_t last_s;
  int64_t new_s;
  std::vector<std::string> lines;
  int32_t row_reset;
  int32_t population_reset;
};

TEST_F(GpsLocationTest, GpsClockChangesAreJudgedInBothDirections) {
  const GpsClockCase cases[] = {
      {0, 5'000'000, {}, 0, 0},  // the first packet only records
      {100'000, 143'199, {}, 0, 0},
      {100'000, 143'200, {"GPS timestamp jumped from 100000 to 143200"}, 1, 1},
      {143'200, 100'000, {"GPS timestamp jumped from 143200 to 100000"}, 1, 1},
      {143'199, 100'000, {"GPS timestamp decreased from 143199 to 100000"}, 1, 0},
      {900, 5, {}, 1, 0},
      {1'000, 10, {}, 1, 0},
      {1'001, 5, {"GPS timestamp decreased from 1001 to 5"}, 1, 0},
      {1'000, 11, {"GPS timestamp decreased from 1000 to 11"}, 1, 0},
      {4'000'000'000, 4'000'000'001, {}, 0, 0},                      // beyond int32 seconds
      {50'000, -3, {"GPS timestamp jumped from 50000 to 0"}, 1, 1},  // before 1970 counts as 0
  };
  for (const GpsClockCase& c : cases) {
    members_ = ModuleEventMembers{};
    services_.calls.clear();
    members_.last_gps_time_s = static_cast<int32_t>(static_cast<uint32_t>(c.last_s));
    handle_gps_data(context(), gps_location_fix(c.new_s));
    const std::string label = std::to_string(c.last_s) + " -> " + std::to_string(c.new_s);
    EXPECT_EQ(take_log_line_texts(), c.lines) << label;
    EXPECT_EQ(members_.reset_row_data_pending, c.row_reset) << label;
    EXPECT_EQ(members_.reset_population_pending, c.population_reset) << label;
    EXPECT_EQ(static_cast<uint32_t>(members_.last_gps_time_s), static_cast<uint32_t>(std::max<int64_t>(0, c.new_s)))
        << label;
    const bool state_sent = std::count(services_.calls.begin(), services_.calls.end(), "gps time jump") == 1;
    EXPECT_EQ(state_sent, c.population_reset == 1) << label;
  }
}

// A replay that loops starts its recorded clock again: no clock fault.
TEST_F(GpsLocationTest, TheStartOfASimulationFileRestartsTheGpsClock) {
  members_.last_gps_time_s = 1'777'906'979;
  handle_gps_beginning_of_sim(context());
  EXPECT_EQ(members_.reset_row_data_pending, 1);
  members_.reset_row_data_pending = 0;
  handle_gps_data(context(), gps_location_fix(1'777'906'800));
  EXPECT_TRUE(take_log_line_texts().empty());
  EXPECT_EQ(members_.reset_row_data_pending, 0);
  EXPECT_EQ(members_.reset_population_pending, 0);
  EXPECT_EQ(members_.last_gps_time_s, 1'777'906'800);
}

TEST_F(GpsLocationTest, FixIsKeptOnlyWhenANewSecondBegan) {
  Comm::GpsFix fix = gps_location_fix(100);
  fix.latitude = 41.5;
  handle_gps_data(context(), fix);
  EXPECT_EQ(members_.new_position, 0);
  EXPECT_EQ(members_.position.latitude, 0.0);

  fix.events = Comm::kGpsEventNewSecond;
  handle_gps_data(context(), fix);
  EXPECT_EQ(members_.new_position, 1);
  EXPECT_EQ(std::memcmp(&members_.position, &fix, sizeof fix), 0);
}

TEST_F(GpsLocationTest, GpsMonitorCanStopLogging) {
  handle_gps_data(context(), gps_location_fix(10));
  EXPECT_EQ(members_.field_map_stop_request, 0);
  services_.stop_logging = true;
  handle_gps_data(context(), gps_location_fix(11));
  EXPECT_EQ(members_.field_map_stop_request, 1);
}

TEST_F(GpsLocationTest, GpsStateAndLoggingGoToTheGpsMonitor) {
  ThreadComm::DcGpsStatePacket state{};
  state.gps_status = 4;
  handle_gps_state(context(), state);
  handle_gps_logging(context(), true);
  handle_gps_logging(context(), false);
  EXPECT_EQ(services_.calls, (std::vector<std::string>{"gps state 4", "gps logging 1", "gps logging 0"}));
}

TEST_F(GpsLocationTest, PlanterLocationIsKeptAndReachesMappingOnlyInRemoteViewerMode) {
  ThreadComm::DcUpdatePlanterLocationPacket packet{};
  packet.location[0] = 77;
  const float heading = 123.5f;
  std::memcpy(packet.location + 24, &heading, sizeof heading);
  for (const int32_t mode : {0, 1, 2, 4}) {
    members_.system_mode = mode;
    handle_update_planter_location(context(), packet);
  }
  EXPECT_EQ(members_.planter_location[0], 77);
  EXPECT_EQ(std::count(services_.calls.begin(), services_.calls.end(), "heading 123.500000"), 4);
  EXPECT_EQ(std::count(services_.calls.begin(), services_.calls.end(), "mapping location 77"), 0);
  members_.system_mode = 3;
  handle_update_planter_location(context(), packet);
  EXPECT_EQ(services_.calls.back(), "mapping location 77");
}

TEST_F(GpsLocationTest, DeletePlantedMapPassesItsByte) {
  ThreadComm::DcDeletePlantedMapPacket packet{};
  packet.argument = 2;
  handle_delete_planted_map(context(), packet);
  EXPECT_EQ(services_.calls, std::vector<std::string>{"mapping 13 2"});
}

TEST_F(GpsLocationTest, SimulationMarkersFollowTheTwoOptions) {
  struct Case {
    int no_reset;
    int no_clear;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {0, 0, {"field change", "mapping 13 1"}},
      {1, 0, {}},
      {0, 1, {"field change"}},
      {1, 1, {}},
  };
  for (const Case& c : cases) {
    services_.calls.clear();
    ScopedOption no_reset{opt::disable_reset_after_gps_sim, c.no_reset};
    ScopedOption no_clear{opt::disable_clear_after_gps_sim, c.no_clear};
    handle_gps_end_of_sim(context());
    handle_gps_beginning_of_sim(context());
    EXPECT_EQ(services_.calls, c.calls) << c.no_reset << " " << c.no_clear;
  }
}

ThreadComm::DcSystemLocStatusPacket gps_location_status(uint8_t flags, float radius, int16_t acceleration = 0) {
  ThreadComm::DcSystemLocStatusPacket packet{};
  packet.flags = flags;
  packet.turn_radius_ft = radius;
  packet.forward_acceleration = acceleration;
  return packet;
}

TEST_F(GpsLocationTest, LocationStatusFillsFlagsRadiusAndCounter) {
  members_.legacy_record = std::make_shared<veltrin::event::FieldMapLegacyDataEvent>();
  planting_log_data_t& record = members_.legacy_record->record();
  handle_system_loc_status(context(), gps_location_status(0x03, -12.7f));
  EXPECT_EQ(record.planting_status & 0x3u, 0x3u);
  EXPECT_EQ((record.planting_status >> 2) & 0x7u, 1u);
  EXPECT_EQ(static_cast<int32_t>(record.planting_status) >> 8, -12);

  handle_system_loc_status(context(), gps_location_status(0x01, 250.9f));
  EXPECT_EQ(record.planting_status & 0x3u, 0x1u);
  EXPECT_EQ((record.planting_status >> 2) & 0x7u, 2u);
  EXPECT_EQ(static_cast<int32_t>(record.planting_status) >> 8, 250);
}

TEST_F(GpsLocationTest, TurnRadiusIsHeldToItsBits) {
  struct Case {
    float radius;
    int32_t bits;
  };
  const Case cases[] = {{-12.7f, -12},
                        {12.7f, 12},
                        {0.0f, 0},
                        {1e9f, 8'388'607},
                        {-1e9f, -8'388'608},
                        {std::numeric_limits<float>::quiet_NaN(), 0},
                        {8'388'607.0f, 8'388'607},
                        {std::numeric_limits<float>::infinity(), 8'388'607}};
  for (const Case& c : cases) {
    const uint32_t bits = turn_radius_status_bits(c.radius);
    EXPECT_EQ(bits & 0xFFu, 0u) << c.radius;
    EXPECT_EQ(static_cast<int32_t>(bits) >> 8, c.bits) << c.radius;
  }
}

TEST_F(GpsLocationTest, RowBitsFollowTheFixCounterAndWrap) {
  members_.legacy_record = std::make_shared<veltrin::event::FieldMapLegacyDataEvent>();
  planting_log_data_t& record = members_.legacy_record->record();
  ThreadComm::DcSystemLocStatusPacket packet = gps_location_status(0, 0.0f);
  packet.new_seeds[4] = 1;
  packet.new_seeds[53] = 0xFFFF;
  for (int fix = 0; fix < 9; ++fix) handle_system_loc_status(context(), packet);
  // Fixes 1 to 6 set bits 1 to 6; the 7th and 8th set nothing; the 9th sets bit 1 again.
  EXPECT_EQ(record.row_status[4], 0x7E);
  EXPECT_EQ(record.row_status[53], 0x7E);
  EXPECT_EQ(record.row_status[5], 0);
  EXPECT_EQ((record.planting_status >> 2) & 0x7u, 1u);

  std::memset(record.row_status, 0, sizeof record.row_status);
  for (int fix = 0; fix < 7; ++fix) handle_system_loc_status(context(), packet);  // counter 1 -> 0
  EXPECT_EQ(record.row_status[4], 0x7C);  // bits 2 to 6 from counters 1 to 5; 6 and 7 none
  handle_system_loc_status(context(), packet);
  EXPECT_EQ(record.row_status[4], 0x7E);
}

TEST_F(GpsLocationTest, ForwardAccelerationKeepsTheLargestMagnitude) {
  for (const int16_t value : {400, -500, 300, -32768, 32767}) {
    handle_system_loc_status(context(), gps_location_status(0, 0.0f, value));
  }
  EXPECT_EQ(members_.srm_forward_acceleration, -32768);
  members_.srm_forward_acceleration = 0;
  handle_system_loc_status(context(), gps_location_status(0, 0.0f, 400));
  handle_system_loc_status(context(), gps_location_status(0, 0.0f, -500));
  EXPECT_EQ(members_.srm_forward_acceleration, -500);
}

}  // namespace
