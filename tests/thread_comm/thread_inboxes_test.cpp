/*
 * Tests posting to and popping from the thread inboxes, whose packets and installed sharing link
 * live outside the tests. Each test therefore drains its inbox first, then posts known packets and
 * compares what comes out. The data comm test also installs a link around a single post and checks
 * both ends of the path: what the link was shown and what reached the inbox. Popped packets are
 * the test's to hand back through release_packet.
 */
#include "thread_comm/thread_inboxes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "thread_comm/data_comm_sharing.h"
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
  // Both packets have been popped by now, so a zero wait on the empty inbox must give null.
  EXPECT_EQ(ThreadComm::mapping_control_in_wait_pop(0), nullptr);
}

// A sharing link that views or shares as told and keeps what it was shown.
class RecordingSharing : public ThreadComm::DataCommSharing {
 public:
  explicit RecordingSharing(bool viewing) : viewing_(viewing) {}
  bool viewing() override { return viewing_; }
  void share(const void* record, std::size_t size) override {
    const auto* bytes = static_cast<const uint8_t*>(record);
    // Copies the bytes, so they can still be compared after the posted packet has been released.
    shared.emplace_back(bytes, bytes + size);
  }
  std::vector<std::vector<uint8_t>> shared;

 private:
  bool viewing_;
};

void inboxes_drain_data_comm() {
  while (void* packet = ThreadComm::data_comm_packet_pop()) release_packet(packet);
}

// Posts a 12-byte packet of a type.
void post_dc_packet(int32_t type) {
  uint8_t body[12] = {};
  std::memcpy(body, &type, sizeof type);
  void* packet = ThreadComm::alloc_data_comm_packet_body(sizeof body);
  std::memcpy(packet, body, sizeof body);
  ThreadComm::post_data_comm_packet(packet, sizeof body);
}

TEST(ThreadInboxesTest, DataCommPostsFollowTheSharingRole) {
  struct Case {
    const char* name;
    bool installed;
    bool viewing;
    bool reaches_inbox;
    bool shown_to_link;
  };
  const Case cases[] = {
      {"no link", false, false, true, false},
      {"sharer or idle link", true, false, true, true},
      {"viewer drops its own", true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    inboxes_drain_data_comm();
    RecordingSharing sharing(c.viewing);
    ThreadComm::set_data_comm_sharing(c.installed ? &sharing : nullptr);
    post_dc_packet(31);
    // The link lives for one pass of this loop, so it is taken out before it is destroyed;
    // otherwise the inboxes would keep a dangling pointer.
    ThreadComm::set_data_comm_sharing(nullptr);
    void* posted = ThreadComm::data_comm_packet_pop();
    EXPECT_EQ(posted != nullptr, c.reaches_inbox);
    if (posted != nullptr) {
      EXPECT_EQ(*static_cast<int32_t*>(posted), 31);
      release_packet(posted);
    }
    EXPECT_EQ(ThreadComm::data_comm_packet_pop(), nullptr);
    ASSERT_EQ(sharing.shared.size(), c.shown_to_link ? 1u : 0u);
    if (c.shown_to_link) {
      // Type 31 is stored low byte first on a little-endian machine, and the other eight bytes
      // come from the zeroed body.
      EXPECT_EQ(sharing.shared[0], (std::vector<uint8_t>{31, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    }
  }
}

}  // namespace
