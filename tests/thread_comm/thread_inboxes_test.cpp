#include "thread_comm/thread_inboxes.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "thread_comm/message_pool.h"

namespace {

void inboxes_drain_mapping_control() {
  while (void* packet = ThreadComm::mapping_control_in_pop()) release_packet(packet);
}

TEST(ThreadInboxesTest, MappingControlWaitPopGivesPostedPacketsInOrderThenNull) {
  inboxes_drain_mapping_control();
  for (int32_t type : {5, 12}) {
    auto* packet = static_cast<int32_t*>(ThreadComm::mapping_control_in_alloc(sizeof(int32_t)));
    *packet = type;
    ThreadComm::mapping_control_in_post(packet);
  }
  for (int32_t type : {5, 12}) {
    auto* packet = static_cast<int32_t*>(ThreadComm::mapping_control_in_wait_pop(200));
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(*packet, type);
    release_packet(packet);
  }
  EXPECT_EQ(ThreadComm::mapping_control_in_wait_pop(0), nullptr);
}

}  // namespace
