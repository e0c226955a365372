/*
 * Here the real mapping control thread runs, once through its program link and once as a plain
 * std::thread, and is fed through the process-wide inboxes. The test plays planter control in the
 * meantime, because the thread waits for answers to its map releases. Progress is read from the
 * debug log: an unknown packet type posted last shows that the packets before it were taken, and
 * the closing line shows that the maps are done. Inboxes, log and planter control's stop flag are
 * shared by the whole process, so each test clears them before it starts.
 */
#include "mapping/control/program_mapping_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "dataproc/planter_control/planter_control_thread.h"
#include "dataproc/thread/program_links/mapping_thread_link.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "geo/tiles/tile_source.h"
#include "mapping/drawing/drawing_fixture.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_map_packets.h"
#include "packets/planter_control_packets.h"
#include "packets/planter_location_block.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"
#include "thread_comm/stop_flag.h"
#include "thread_comm/thread_inboxes.h"

namespace veltrin::mapping {
namespace {

constexpr char kProgramThreadFieldUuid[] = "6f1c2a4e-0000-4000-8000-00000000a31c";

// Packets left by an earlier test would otherwise be handled by the thread under test.
void program_thread_drain_inbox() {
  while (void* packet = ThreadComm::mapping_control_in_pop()) release_mapping_control_packet(packet);
}

// Plays planter control's part: answers each map release, drops the rest.
void program_thread_answer_planter_control() {
  while (void* packet = ThreadComm::planter_control_in_try_pop()) {
    if (*static_cast<const int32_t*>(packet) == PLANTER_CONTROL_IN_RESET_MAP) {
      // The answer is made from the packet's contents, so it has to come before the release below.
      answer_map_reset(*static_cast<const PlanterControlResetMapPacket*>(packet));
    }
    release_planter_control_packet(packet);
  }
}

TEST(ProgramMappingThreadTest, StartedThreadHandlesPostedPacketsAndEndsOnStopClosingItsMaps) {
  program_thread_drain_inbox();
  // The closing thread sets this flag, as checked below, so it is cleared before the run and again
  // afterwards for later tests.
  planter_control_stop_flag().clear();
  take_log_lines();
  MappingThreadLink& link = program_mapping_thread_link();
  std::string error;
  ASSERT_TRUE(link.start(&error)) << error;
  for (int32_t type : {int32_t{MAPPING_CONTROL_IN_NOP}, int32_t{22}}) {
    // The memory comes from the inbox and belongs to it again once posted; the test must not touch
    // the packet after that.
    auto* packet = static_cast<int32_t*>(ThreadComm::mapping_control_in_alloc(sizeof(int32_t)));
    *packet = type;
    ThreadComm::mapping_control_in_post(packet);
  }
  // The unknown type is the last packet; its line shows both were taken.
  for (bool seen = false; !seen;) {
    // Taking the lines removes them from the log, so seen has to keep its value from one round to
    // the next.
    for (const std::string& line : take_log_line_texts()) {
      seen = seen || line.find("Unknown mapping control packet type:  22") != std::string::npos;
    }
  }
  link.request_stop();
  // Closing releases the maps, which planter control answers.
  std::vector<std::string> lines;
  // Joining at once would leave the closing thread waiting for answers that only this loop gives.
  while (count_lines_containing(lines, "Closing mapping control thread") == 0) {
    program_thread_answer_planter_control();
    // The lines are kept because taking them empties the log, and the count below must cover the
    // whole closing.
    for (std::string& line : take_log_line_texts()) lines.push_back(std::move(line));
  }
  EXPECT_TRUE(link.join(std::chrono::seconds(30)));
  for (std::string& line : take_log_line_texts()) lines.push_back(std::move(line));
  EXPECT_EQ(count_lines_containing(lines, "Closing mapping control thread"), 1);
  EXPECT_TRUE(planter_control_stop_flag().requested());
  EXPECT_EQ(ThreadComm::mapping_control_in_pop(), nullptr);
  planter_control_stop_flag().clear();
}

void program_thread_post_location(const PlanterLocationBlock& block) {
  auto* packet = static_cast<MappingControlPlanterLocationPacket*>(
      ThreadComm::mapping_control_in_alloc(sizeof(MappingControlPlanterLocationPacket)));
  packet->type = MAPPING_CONTROL_IN_PLANTING_LOCATION;
  // The block is copied as raw bytes, and the length comes from the packet's array, so the block
  // must be at least that large.
  std::memcpy(packet->location.data(), &block, packet->location.size());
  ThreadComm::mapping_control_in_post(packet);
}

TEST(ProgramMappingThreadTest, RecordsAlongAPassThroughTheThreadLeaveAPlantedFileCoveringIt) {
  program_thread_drain_inbox();
  program_thread_answer_planter_control();
  planter_control_stop_flag().clear();
  TempDir folder;
  // The thread writes under the relative folder data, and the working directory belongs to the
  // whole process, so it is changed before the thread starts.
  ScopedWorkingDir working(folder.path());
  take_log_lines();
  StopFlag stop;
  std::thread thread([&stop] { run_mapping_control_thread(2026, stop); });

  // selected_field has to be constructed before its uuid can be set, hence the placement new into
  // the inbox's memory; the bare int32_t packets need none.
  auto* field =
      new (ThreadComm::mapping_control_in_alloc(sizeof(MappingControlFieldPacket))) MappingControlFieldPacket();
  field->type = MAPPING_CONTROL_IN_FIELD_CHANGED;
  field->selected_field.mutable_field()->set_uuid(kProgramThreadFieldUuid);
  ThreadComm::mapping_control_in_post(field);
  // The records run from 0 to 110 ft east, 10 ft and one second apart.
  for (int k = 0; k < 12; ++k) program_thread_post_location(testing::drawing_block(10.0 + k, 10.0 * k));
  auto* last = static_cast<int32_t*>(ThreadComm::mapping_control_in_alloc(sizeof(int32_t)));
  *last = 22;
  ThreadComm::mapping_control_in_post(last);
  for (bool seen = false; !seen;) {
    // Selecting a field can release maps too, so the releases are answered while waiting for the
    // marker.
    program_thread_answer_planter_control();
    for (const std::string& line : take_log_line_texts()) {
      seen = seen || line.find("Unknown mapping control packet type:  22") != std::string::npos;
    }
  }
  // Closing writes the cached tiles through the mapping I/O thread.
  stop.request();
  for (;;) {
    program_thread_answer_planter_control();
    if (count_lines_containing(take_log_line_texts(), "Closing mapping control thread") == 1) break;
  }
  thread.join();
  program_thread_answer_planter_control();
  planter_control_stop_flag().clear();

  // The file is opened only after the join, when the thread can write no more.
  const auto map = open_read_only_tile_map(folder.path() + "/data/" + kProgramThreadFieldUuid + "/planted.tm");
  ASSERT_NE(map, nullptr);
  // The drawing lags the newest samples, so the pass is covered to well past
  // its middle; nothing is drawn off the pass.
  for (double east = 5.0; east < 90.0; east += 10.0) {
    // The points run from 5 to 85 ft along the centre row, which stays 25 ft short of the last
    // record.
    EXPECT_TRUE(testing::drawing_planted(*map, east, 0.0)) << east;
  }
  // The outer rows stand 10 ft from the centre, so 100 ft north is well clear of the pass.
  EXPECT_FALSE(testing::drawing_planted(*map, 50.0, 100.0));
}

}  // namespace
}  // namespace veltrin::mapping
