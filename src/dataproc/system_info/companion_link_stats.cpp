// The companion accessory link's statistics: from the event to the mailbox,
// from the mailbox to the record.
#include "dataproc/system_info/companion_link_stats.h"

#include <cstring>

#include "companion/accessory_link_events.h"
#include "event/event_bus.h"
#include "event/event_dispatcher_registry.h"
#include "platform/clock_source.h"

namespace {

constexpr uint16_t kLinkActiveBit = 0x01;
constexpr float kScale100 = 100.0f;
constexpr float kScale1000 = 1000.0f;

uint8_t low_byte(uint16_t value) { return static_cast<uint8_t>(value & 0xFFu); }
uint8_t high_byte(uint16_t value) { return static_cast<uint8_t>(value >> 8); }

}  // namespace

CompanionLinkStats companion_link_stats_of(const veltrin::mfi::event::MFIStatsResponseEvent& event) {
  CompanionLinkStats stats;
  // Bit 0 is connected without error, bit 1 is error, and flags[i] lands in bit i + 2: a connected
  // link with no error and just flags[0] set gives 1 + 4 = 5.
  uint16_t flags = (event.connected != 0 && event.error == 0) ? kLinkActiveBit : 0;
  if (event.error != 0) flags |= 1u << 1;
  for (size_t i = 0; i < event.flags.size(); ++i) {
    if (event.flags[i] != 0) flags = static_cast<uint16_t>(flags | (1u << (i + 2)));
  }
  stats.link_flags = flags;
  // A split value of 0x1234 is stored as 0x34 and 0x12.
  stats.split_a_low = low_byte(event.split[0]);
  stats.split_a_high = high_byte(event.split[0]);
  stats.byte_a = event.bytes[0];
  stats.split_b_low = low_byte(event.split[1]);
  stats.split_b_high = high_byte(event.split[1]);
  stats.byte_b = event.bytes[1];
  stats.connected = event.connected;
  stats.error = event.error;
  stats.first_pending = 0;
  // The float divisors keep the fraction: 1250 hundredths give 12.5 and 1500 thousandths give 1.5.
  stats.scaled = {event.scaled_x100 / kScale100, event.scaled_x1000[0] / kScale1000,
                  event.scaled_x1000[1] / kScale1000};
  stats.counters = {static_cast<float>(event.counters[0]), static_cast<float>(event.counters[1])};
  stats.value = static_cast<int32_t>(event.value);
  return stats;
}

// Holds one set: statistics not yet taken are replaced by the newer ones.
void CompanionLinkStatsMailbox::put(const CompanionLinkStats& stats) {
  const std::lock_guard<std::mutex> lock(mutex_);
  pending_ = stats;
}

std::optional<CompanionLinkStats> CompanionLinkStatsMailbox::take() {
  const std::lock_guard<std::mutex> lock(mutex_);
  std::optional<CompanionLinkStats> taken;
  // The swap empties the mailbox, so each set is handed out once at most.
  taken.swap(pending_);
  return taken;
}

// False means nothing was published: either no statistics waited or they equal the record's.
bool take_companion_stats(CompanionLinkStatsMailbox& mailbox) {
  const std::optional<CompanionLinkStats> stats = mailbox.take();
  if (!stats) return false;
  system_info_data& info = system_info();
  // Taken statistics have no first-pending mark, so a record still marked
  // differs once. The structure has no padding: a byte compare is exact.
  if (std::memcmp(&info.companion, &*stats, sizeof(CompanionLinkStats)) == 0) return false;
  info.companion = *stats;
  info.publish();
  return true;
}

namespace DataProc {

// Subscribing needs a shared_ptr to the object, which its constructor does not have yet, so
// creation goes through here; the constructor alone subscribes to nothing. The mailbox is held by
// reference and must outlive the subscriber.
std::shared_ptr<MFIStatsSubscriber> MFIStatsSubscriber::create(CompanionLinkStatsMailbox& mailbox, ClockSource& clock) {
  auto subscriber = std::make_shared<MFIStatsSubscriber>(mailbox, clock);
  veltrin::event::EventBus& bus = veltrin::event::EventBus::instance();
  const char* dispatcher = veltrin::event::kDefaultEventDispatcher;
  bus.subscribe<veltrin::mfi::event::MFIStatsResponseEvent>(subscriber, &MFIStatsSubscriber::processEvent, dispatcher);
  bus.subscribe<veltrin::mfi::event::CLMConnectEvent>(subscriber, &MFIStatsSubscriber::processEvent, dispatcher);
  return subscriber;
}

MFIStatsSubscriber::MFIStatsSubscriber(CompanionLinkStatsMailbox& mailbox, ClockSource& clock)
    : mailbox_(mailbox), clock_(clock) {}

// Takes the subscriptions made in create off the bus before the members are destroyed.
MFIStatsSubscriber::~MFIStatsSubscriber() { veltrin::event::EventBus::instance().unsubscribeAll(this); }

void MFIStatsSubscriber::processEvent(const std::shared_ptr<veltrin::event::EventObject>& event) {
  const auto* stats = dynamic_cast<const veltrin::mfi::event::MFIStatsResponseEvent*>(event.get());
  // CLMConnectEvent is subscribed to this method as well; whatever is not a statistics event
  // changes neither the mailbox nor the update time.
  if (stats == nullptr) return;
  mailbox_.put(companion_link_stats_of(*stats));
  // put has released the mailbox's lock by now, so the two locks are not held together here. This
  // one guards the time against a last_update_us call on another thread.
  const std::lock_guard<std::mutex> lock(mutex_);
  last_update_us_ = clock_.monotonic_us();
}

int64_t MFIStatsSubscriber::last_update_us() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return last_update_us_;
}

}  // namespace DataProc
