// The request to delete the selected field's swath: the mapping control
// thread's packet first, then the event for the companion link.
#include "config_manager/swath_deletion.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "config/change_set/config_events.h"
#include "event/event_bus.h"
#include "packets/mapping_control_packets.h"
#include "support/clean_bus.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using veltrin::event::DeleteSwathEvent;

// The time stamps and tags of the DeleteSwathEvents received.
struct SwathDeletionEvents {
  // The lock keeps stamps and tags in step with each other and with the waiting test. The two tags
  // are joined with OR, so a stored 0 means that both were 0.
  void receive(DeleteSwathEvent* event) {
    std::lock_guard<std::mutex> lock(mutex);
    stamps.push_back(event->getTimestamp());
    tags.push_back(event->getTag1() | event->getTag2());
    arrived.notify_all();
  }
  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<int64_t> stamps;
  std::vector<int> tags;
};

class SwathDeletionTest : public BusTest {
 protected:
  void SetUp() override {
    while (void* packet = ThreadComm::mapping_control_in_pop()) release_mapping_control_packet(packet);
    // The bus is process-wide, so the subscription made here has to be ended in TearDown, which
    // names the subscriber by the address of the same events_ object.
    veltrin::event::EventBus::instance().subscribe<DeleteSwathEvent>(events_, &SwathDeletionEvents::receive,
                                                                     "swath-deletion-test");
  }
  void TearDown() override { veltrin::event::EventBus::instance().unsubscribeAll(events_.get()); }

  std::shared_ptr<SwathDeletionEvents> events_ = std::make_shared<SwathDeletionEvents>();
};

TEST_F(SwathDeletionTest, TheMappingThreadIsToldAndTheEventPublished) {
  delete_selected_swath();
  void* packet = ThreadComm::mapping_control_in_pop();
  ASSERT_NE(packet, nullptr);
  // Read as the mapping control thread reads it: value 0 deletes at once.
  const auto* request = static_cast<const MappingControlValuePacket*>(packet);
  EXPECT_EQ(request->type, MAPPING_CONTROL_IN_DELETE_SWATH_DATA);
  EXPECT_EQ(MAPPING_CONTROL_IN_DELETE_SWATH_DATA, 13);
  EXPECT_EQ(request->value, 0);
  release_mapping_control_packet(packet);
  // An empty inbox now shows that the request posted exactly one packet.
  EXPECT_EQ(ThreadComm::mapping_control_in_pop(), nullptr);

  std::unique_lock<std::mutex> lock(events_->mutex);
  // The predicate is tested before waiting, so an event that came earlier is not missed. On a
  // timeout the wait simply returns and the size check below fails. The lock is held again
  // afterwards, which the reads of stamps and tags need.
  events_->arrived.wait_for(lock, std::chrono::seconds(20), [this] { return !events_->stamps.empty(); });
  ASSERT_EQ(events_->stamps.size(), 1u);
  EXPECT_GT(events_->stamps[0], 0);
  EXPECT_EQ(events_->tags[0], 0);
  EXPECT_EQ(DeleteSwathEvent().getId(), 0xE0000009u);
}

}  // namespace
