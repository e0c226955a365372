// The planter control thread with its own rate control and swath control
// mode over the planted map of a tile file: a planted block ahead of a
// 16-row kRotor planter seeding at a manual rate, known from the start or
// drawn into the map while the planter approaches, turns the rows under it
// off at its near edge and on again at its far edge, with the stop shown
// ahead in the motor commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "dataproc/planter_control/control_port_objects.h"
#include "dataproc/planter_control/planter_control_setup.h"
#include "dataproc/planter_control/planter_control_thread.h"
#include "geo/cache/tile_write_cache.h"
#include "geo/map_point.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "geo/tiles/tile_data.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_map_packets.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "support/clean_bus.h"
#include "support/krotor_prescription_planter.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using veltrin::mapping::TilePoint;

constexpr int kCoverageRows = 16;  // row r lies (r - 7.5) x 2.5 ft east of the path
constexpr int kCoverageFirstRowUnder = 10;
constexpr int kCoverageFixes = 180;
constexpr int kCoverageWarmUp = 5;
constexpr int64_t kCoverageStepUs = 200'000;
constexpr double kCoverageSeeds = 34000.0;
constexpr int32_t kCoverageManualMode = 3;
// The planted map as the field keeps it: zoom 20, one bit a pixel.
constexpr uint16_t kCoverageZoom = 20;
constexpr uint16_t kCoverageBits = 1;
constexpr uint32_t kCoverageOrigin = 1u << 27;  // the equator at longitude 0, zoom 20
// The block, in feet east of the path and north of the equator: it covers
// the rows east of 5 ft for 60 ft.
constexpr double kBlockWestFt = 5.0;
constexpr double kBlockEastFt = 30.0;
constexpr double kBlockSouthFt = 200.0;
constexpr double kBlockNorthFt = 260.0;
// No edge within reach: the stop shown at 204.7 ft.
constexpr uint32_t kCoverageNoEdgeFtX100 = 20470;
// 5 mph for 0.2 s, and a map cell, in ft.
constexpr double kCoverageFixTravelFt = 5.0 * 5280.0 / 3600.0 * 0.2;
constexpr double kCoverageCellFt = 0.49;  // zoom 20 on the equator
// How far ahead the rows look for planted ground.
constexpr double kCoverageReachFt = 100.0;

double coverage_feet_per_pixel(uint32_t zoom) { return veltrin::mapping::ground_resolution(0.0, zoom); }

// The rows' commands and places at one fix.
struct CoverageFix {
  std::array<ThreadComm::MotorDriveRecord, kCoverageRows> drives{};
  std::array<double, kCoverageRows> north_ft{};
  bool block_drawn = false;  // before the fix
};

// Sets the block's pixels through a write cache over the map, as the mapping
// thread draws, and stores the tiles.
void draw_block(const std::shared_ptr<veltrin::mapping::TileMap>& map) {
  const double fpp = coverage_feet_per_pixel(kCoverageZoom);
  const auto x_of = [fpp](double east_ft) { return kCoverageOrigin + static_cast<uint32_t>(east_ft / fpp); };
  const auto y_of = [fpp](double north_ft) { return kCoverageOrigin - static_cast<uint32_t>(north_ft / fpp); };
  veltrin::mapping::TileWriteCache writer(map, 4);
  for (uint32_t y = y_of(kBlockNorthFt); y < y_of(kBlockSouthFt); ++y) {
    for (uint32_t x = x_of(kBlockWestFt); x < x_of(kBlockEastFt); ++x) {
      const std::shared_ptr<veltrin::mapping::TileData> data = writer.get_write_data(TilePoint{x >> 8, y >> 8});
      const uint32_t index = (y & 255u) * veltrin::mapping::kTileSide + (x & 255u);
      data->segment.data[index / 8] |= static_cast<uint8_t>(1u << (index % 8));
    }
  }
  writer.give_up_all();
}

class CoverageControlInThreadTest : public ::testing::Test {
 protected:
  // One pass north over the block: drawn before the pass when draw_ahead_ft
  // is empty, else once the rows are that far from its near edge.
  std::vector<CoverageFix> run_pass(std::optional<double> draw_ahead_ft) {
    TempDir folder;
    const std::shared_ptr<veltrin::mapping::FileTileMap> planted =
        veltrin::mapping::open_file_tile_map(folder.file("planted.tm"), kCoverageZoom, kCoverageBits);
    EXPECT_NE(planted, nullptr);
    if (planted == nullptr) return {};
    const auto clone = [&planted] { return std::static_pointer_cast<veltrin::mapping::TileMap>(planted->clone()); };
    if (!draw_ahead_ft) draw_block(clone());

    ManualClock clock;
    PlanterControlThread thread(PlanterControlPorts{}, clock);
    ControlPortObjects ports(thread);
    apply_configuration(thread, krotor_prescription_planter_config(kCoverageRows));
    thread.mark_configured();
    thread.inputs.incab_reported = true;
    thread.inputs.lintrel_reported = true;
    thread.periodic();
    PlanterControlSeedingVrModePacket rates{};
    rates.type = PLANTER_CONTROL_IN_SEEDING_VR_MODE;
    rates.mode = kCoverageManualMode;
    for (auto& row : rates.manual_rates) row[0] = kCoverageSeeds;
    handle(thread, rates);
    handle(thread, PlanterControlSwathMapPacket{PLANTER_CONTROL_IN_INITIALIZE_MAP_SWATH, planted->clone()});

    std::vector<CoverageFix> pass;
    bool drawn = !draw_ahead_ft;
    for (int index = 0; index < kCoverageFixes; ++index) {
      if (!drawn && index > 0 && kBlockSouthFt - pass.back().north_ft[0] <= *draw_ahead_ft) {
        draw_block(clone());
        drawn = true;
      }
      clock.advance_us(kCoverageStepUs);
      handle(thread, Comm::make_planter_control_gps_packet(clock.monotonic_us(),
                                                           krotor_prescription_fix(clock.monotonic_us(), index)));
      thread.periodic();
      CoverageFix fix;
      fix.block_drawn = drawn;
      take_outputs(fix);
      for (int r = 0; r < kCoverageRows; ++r) {
        const auto& state = thread.record.rows[static_cast<std::size_t>(r)].state;
        fix.north_ft[static_cast<std::size_t>(r)] =
            (static_cast<double>(1u << 30) - state.map_y) * coverage_feet_per_pixel(23);
      }
      pass.push_back(fix);
    }
    return pass;
  }

  template <typename Packet>
  static void handle(PlanterControlThread& thread, const Packet& packet) {
    void* memory = ThreadComm::planter_control_in_alloc(sizeof(Packet));
    thread.handle_packet(new (memory) Packet(packet));
  }

  static void take_outputs(CoverageFix& fix) {
    while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) {
      if (const auto* motor = dynamic_cast<const ThreadComm::comm_in_srm_motor_control*>(command)) {
        std::copy_n(motor->drives.begin(), kCoverageRows, fix.drives.begin());
      }
      delete command;
    }
    while (void* packet = ThreadComm::data_comm_packet_pop()) release_packet(packet);
    while (void* packet = ThreadComm::mapping_control_in_pop()) release_mapping_control_packet(packet);
    while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
  }

  CleanBus bus_;
};

// One row's commands over the pass, from the first fix after the warm-up.
struct RowOutcome {
  int warned = -1;  // the first fix showing a stop ahead, at a distance within reach
  int off = -1;     // the first fix commanding no seed
  int on = -1;      // the first fix after it commanding seed again
};

RowOutcome row_outcome(const std::vector<CoverageFix>& pass, int row) {
  RowOutcome outcome;
  for (int f = kCoverageWarmUp; f < static_cast<int>(pass.size()); ++f) {
    const ThreadComm::MotorDriveRecord& drive = pass[static_cast<std::size_t>(f)].drives[static_cast<std::size_t>(row)];
    const ThreadComm::SrmTankCommand& tank = drive.tanks[0];
    if (outcome.warned < 0 && tank.command > 0 && tank.next_command == 0 &&
        drive.distance_ft_x100 < kCoverageNoEdgeFtX100) {
      outcome.warned = f;
    }
    if (outcome.off < 0 && tank.command == 0) outcome.off = f;
    if (outcome.off >= 0 && outcome.on < 0 && tank.command > 0) outcome.on = f;
  }
  return outcome;
}

// Checks what the rows under the block and beside it were commanded, and
// gives the outcome of the first row under it.
RowOutcome check_pass(const std::vector<CoverageFix>& pass) {
  EXPECT_EQ(pass.size(), static_cast<std::size_t>(kCoverageFixes));
  if (pass.size() != static_cast<std::size_t>(kCoverageFixes)) return {};
  for (int r = 0; r < kCoverageFirstRowUnder; ++r) {
    int stopped = -1;
    for (int f = kCoverageWarmUp; f < kCoverageFixes && stopped < 0; ++f) {
      const ThreadComm::MotorDriveRecord& drive = pass[static_cast<std::size_t>(f)].drives[static_cast<std::size_t>(r)];
      if (drive.tanks[0].command == 0 || drive.distance_ft_x100 != kCoverageNoEdgeFtX100) stopped = f;
    }
    EXPECT_EQ(stopped, -1) << "row " << r << " beside the block stopped or was shown a stop";
  }
  const RowOutcome first = row_outcome(pass, kCoverageFirstRowUnder);
  for (int r = kCoverageFirstRowUnder; r < kCoverageRows; ++r) {
    SCOPED_TRACE(testing::Message() << "row " << r << " under the block");
    const RowOutcome outcome = row_outcome(pass, r);
    EXPECT_LE(std::abs(outcome.off - first.off), 1);
    EXPECT_LE(std::abs(outcome.on - first.on), 1);
    if (outcome.warned < 0 || outcome.off <= outcome.warned || outcome.on <= outcome.off) {
      ADD_FAILURE() << "warned at " << outcome.warned << ", off at " << outcome.off << ", on at " << outcome.on;
      continue;
    }
    const auto drive = [&pass, r](int f) {
      return pass[static_cast<std::size_t>(f)].drives[static_cast<std::size_t>(r)];
    };
    const auto north = [&pass, r](int f) {
      return pass[static_cast<std::size_t>(f)].north_ft[static_cast<std::size_t>(r)];
    };
    // Before the near edge: seeding, with the stop ahead coming nearer.
    for (int f = outcome.warned + 1; f < outcome.off; ++f) {
      EXPECT_GT(drive(f).tanks[0].command, 0) << "fix " << f;
      EXPECT_EQ(drive(f).tanks[0].next_command, 0) << "fix " << f;
      EXPECT_LT(drive(f).distance_ft_x100, drive(f - 1).distance_ft_x100) << "fix " << f;
    }
    EXPECT_LE(drive(outcome.off - 1).distance_ft_x100 / 100.0, kCoverageFixTravelFt) << "within a fix of the edge";
    // Inside: no seed, the start shown ahead at the far edge.
    for (int f = outcome.off; f < outcome.on; ++f) {
      EXPECT_EQ(drive(f).tanks[0].command, 0) << "fix " << f;
      EXPECT_GT(drive(f).tanks[0].next_command, 0) << "fix " << f;
    }
    EXPECT_NEAR(drive(outcome.off).distance_ft_x100 / 100.0, kBlockNorthFt - north(outcome.off), kCoverageCellFt);
    // Each change at the first fix past its edge.
    EXPECT_GE(north(outcome.off), kBlockSouthFt - kCoverageCellFt);
    EXPECT_LE(north(outcome.off), kBlockSouthFt + kCoverageFixTravelFt + kCoverageCellFt);
    EXPECT_GE(north(outcome.on), kBlockNorthFt - kCoverageCellFt);
    EXPECT_LE(north(outcome.on), kBlockNorthFt + kCoverageFixTravelFt + kCoverageCellFt);
    // Past the block the row seeds on to the end of the pass.
    for (int f = outcome.on; f < kCoverageFixes; ++f) EXPECT_GT(drive(f).tanks[0].command, 0) << "fix " << f;
  }
  return first;
}

// The distance of the stop a row was first shown, ft.
double warned_distance_ft(const std::vector<CoverageFix>& pass, const RowOutcome& outcome) {
  if (outcome.warned < 0) return -1.0;
  return pass[static_cast<std::size_t>(outcome.warned)].drives[kCoverageFirstRowUnder].distance_ft_x100 / 100.0;
}

TEST_F(CoverageControlInThreadTest, APlantedBlockKnownFromTheStartTurnsTheRowsUnderItOffAcrossIt) {
  const std::vector<CoverageFix> pass = run_pass(std::nullopt);
  const RowOutcome known = check_pass(pass);
  EXPECT_NEAR(warned_distance_ft(pass, known), kCoverageReachFt, 2.5) << "shown once within reach";
}

struct DrawnBlockCase {
  const char* name;
  double ahead_ft;
};

TEST_F(CoverageControlInThreadTest, ABlockDrawnWhileThePlanterApproachesTurnsTheRowsOffAsOneKnownFromTheStart) {
  const RowOutcome known = row_outcome(run_pass(std::nullopt), kCoverageFirstRowUnder);
  const DrawnBlockCase cases[] = {{"drawn 150 ft ahead", 150.0}, {"drawn 80 ft ahead", 80.0}};
  for (const DrawnBlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<CoverageFix> pass = run_pass(c.ahead_ft);
    const RowOutcome drawn = check_pass(pass);
    EXPECT_LE(std::abs(drawn.off - known.off), 1);
    EXPECT_LE(std::abs(drawn.on - known.on), 1);
    if (c.ahead_ft > kCoverageReachFt) {
      EXPECT_LE(std::abs(drawn.warned - known.warned), 1) << "shown once within reach";
    } else {
      ASSERT_GT(drawn.warned, 0);
      EXPECT_TRUE(pass[static_cast<std::size_t>(drawn.warned)].block_drawn);
      EXPECT_FALSE(pass[static_cast<std::size_t>(drawn.warned - 1)].block_drawn) << "shown at once";
      EXPECT_NEAR(warned_distance_ft(pass, drawn), c.ahead_ft, kCoverageFixTravelFt + 2 * kCoverageCellFt);
    }
  }
}

}  // namespace
