#include "mapping/control/program_mapping_thread.h"

#include <gtest/gtest.h>

#include <string>

#include "dataproc/planter_control/planter_control_thread.h"
#include "dataproc/thread/mapping_thread_link.h"
#include "packets/mapping_control_packets.h"
#include "support/debug_log_lines.h"
#include "thread_comm/thread_inboxes.h"

namespace veltrin::mapping {
namespace {

void program_thread_drain_inbox() {
  while (void* packet = ThreadComm::mapping_control_in_pop()) release_mapping_control_packet(packet);
}

TEST(ProgramMappingThreadTest, StartedThreadHandlesPostedPacketsAndEndsOnStopClosingItsMaps) {
  program_thread_drain_inbox();
  planter_control_stop_flag().clear();
  take_log_lines();
  MappingThreadLink& link = program_mapping_thread_link();
  std::string error;
  ASSERT_TRUE(link.start(&error)) << error;
  for (int32_t type : {int32_t{MAPPING_CONTROL_IN_NOP}, int32_t{22}}) {
    auto* packet = static_cast<int32_t*>(ThreadComm::mapping_control_in_alloc(sizeof(int32_t)));
    *packet = type;
    ThreadComm::mapping_control_in_post(packet);
  }
  // The unknown type is the last packet; its line shows both were taken.
  for (bool seen = false; !seen;) {
    for (const std::string& line : take_log_line_texts()) {
      seen = seen || line.find("Unknown mapping control packet type:  22") != std::string::npos;
    }
  }
  link.request_stop();
  link.join();
  const std::vector<std::string> lines = take_log_line_texts();
  EXPECT_EQ(count_lines_containing(lines, "Closing mapping control thread"), 1);
  EXPECT_TRUE(planter_control_stop_flag().requested());
  EXPECT_EQ(ThreadComm::mapping_control_in_pop(), nullptr);
  planter_control_stop_flag().clear();
}

}  // namespace
}  // namespace veltrin::mapping
