// What the row quality block tests share: a planter configuration with one
// crop, row-calculation and row-unit packets built row by row, the
// population record's report flags, and the blocks the GUI inbox received.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/gui_block_inbox.h"
#include "dataproc/gui_feeds/row_quality_blocks.h"
#include "packets/comm_in_kv_packets.h"
#include "packets/dc_row_calc_packet.h"
#include "packets/dc_row_unit_packet.h"
#include "packets/gui_packets.h"
#include "packets/population_status.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace row_quality_fixture {

inline constexpr uint8_t kRqReporting = 0x04;
inline constexpr uint8_t kRqExcluded = 0x40;

// num_rows rows, all active, with the crop's limits at their defaults.
inline veltrin::config::PlanterConfig rq_planter(int num_rows) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(num_rows));
  for (int i = 0; i < num_rows; ++i) config.mutable_planter()->add_row_active(true);
  config.add_crop();
  return config;
}

// Every row reporting, none excluded.
inline population_status_t rq_reporting_rows() {
  population_status_t rows{};
  for (auto& row : rows.row) row.flags = kRqReporting;
  return rows;
}

// A row-calculation packet in which no row reports an SRI.
inline ThreadComm::DcRowCalcPacket rq_calc_packet() {
  ThreadComm::DcRowCalcPacket packet{};
  for (auto& entry : packet.entries) entry[5] = 255;
  return packet;
}

inline void rq_set_word(ThreadComm::DcRowCalcPacket& packet, int row, int skips_pm, int doubles_pm, int moderate_pm,
                        int severe_pm, int sri_half_units) {
  const uint64_t bits = static_cast<uint64_t>(skips_pm) | static_cast<uint64_t>(doubles_pm) << 10 |
                        static_cast<uint64_t>(moderate_pm) << 20 | static_cast<uint64_t>(severe_pm) << 30 |
                        static_cast<uint64_t>(sri_half_units) << 40;
  for (int i = 0; i < 6; ++i) packet.entries[row][i] = static_cast<uint8_t>(bits >> (8 * i));
}

inline std::size_t rq_block_size(int32_t type) {
  switch (type) {
    case GUI_DATA_IN_ROW_SINGULATION:
      return sizeof(SingulationBlock);
    case GUI_DATA_IN_ROW_SPACING:
      return sizeof(SpacingBlock);
    case GUI_DATA_IN_RIDE_QUALITY:
      return sizeof(RideQualityBlock);
    case GUI_DATA_IN_VACUUM:
      return sizeof(VacuumBlock);
    case GUI_DATA_IN_ECONOMIC_LOSS:
      return sizeof(YieldLossBlock);
    default:
      return 0;
  }
}

class RowQualityTest : public GuiBlockPostsTest {
 protected:
  RowQualityTest() : GuiBlockPostsTest(rq_block_size) {}

  // The ride-quality values sent to the down-force module since the last call.
  static std::vector<int32_t> ride_quality_commands() {
    std::vector<int32_t> values;
    for (const auto& ride : commands<ThreadComm::comm_in_kv_ride_quality_data_cmd>()) values.push_back(ride.value[0]);
    return values;
  }
};

}  // namespace row_quality_fixture
