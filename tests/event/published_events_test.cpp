// The tests' PublishedEvents: a take() returns only once everything
// published before it has been delivered, also when a marker copy of an
// earlier call comes late.
#include "support/published_events.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "bus_test_support.h"
#include "event/event_bus.h"
#include "support/clean_bus.h"

namespace veltrin::event::published_events_test {
namespace {

using testing::Counter;
using testing::Gate;
using testing::PingEvent;

using PublishedEventsTest = BusTest;

EventBus& bus() { return EventBus::instance(); }

struct PingSequence {
  int operator()(PingEvent& event) const { return event.sequence; }
};

bool is_marker(const PingEvent& event) { return event.getTag1() != 0; }

// The first call's first marker waits until its second copy is out, so both
// arrive; the second copy arrives after that call has returned and before
// the next one starts; a real event published then is held until the next
// call's marker is out. The next call must still wait for that event.
TEST_F(PublishedEventsTest, ALateMarkerCopyOfTheLastCallDoesNotEndTheNextOne) {
  const char* queue = "published-events";
  // Shared with the callbacks, which may still run after the test body.
  struct Held {
    Gate first_copy;
    Gate second_copy;
    Gate event;
    Counter copies_delivered;
    Counter markers_out;  // of the first call, seen on another dispatcher
    int copies_held = 0;  // touched only by the queue's thread
  };
  auto held = std::make_shared<Held>();

  auto holder = std::make_shared<int>();
  bus().subscribe<PingEvent>(holder, std::function<void(PingEvent*)>([held](PingEvent* event) {
                               if (!is_marker(*event)) {
                                 held->event.pass();
                               } else if (event->getTag2() == 1) {
                                 ++held->copies_held;
                                 if (held->copies_held == 1) held->first_copy.pass();
                                 if (held->copies_held == 2) held->second_copy.pass();
                               }
                             }),
                             queue);
  PublishedEvents<PingEvent, PingSequence> published(queue);
  auto counter = std::make_shared<int>();
  bus().subscribe<PingEvent>(counter, std::function<void(PingEvent*)>([held](PingEvent* event) {
                               if (is_marker(*event) && event->getTag2() == 1) held->copies_delivered.add();
                             }),
                             queue);
  auto watcher = std::make_shared<int>();
  bus().subscribe<PingEvent>(watcher, std::function<void(PingEvent*)>([held](PingEvent* event) {
                               if (!is_marker(*event)) return;
                               if (event->getTag2() == 1) {
                                 held->markers_out.add();
                                 if (held->markers_out.value() == 2) held->first_copy.open();
                               } else {
                                 held->event.open();  // the next call's marker is out
                               }
                             }),
                             "published-events-watch");

  EXPECT_TRUE(published.take().empty());
  held->second_copy.open();
  ASSERT_TRUE(held->copies_delivered.waitFor(2));

  bus().publish(std::make_shared<PingEvent>(7));
  const std::vector<int> taken = published.take();
  held->event.open();
  EXPECT_EQ(taken, std::vector<int>{7});

  bus().unsubscribeAll(holder.get());
  bus().unsubscribeAll(counter.get());
  bus().unsubscribeAll(watcher.get());
}

}  // namespace
}  // namespace veltrin::event::published_events_test
