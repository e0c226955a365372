// The event bus: subscriptions by type number on named queued dispatchers,
// removal of owners (also while their callback runs, and from inside it),
// delivery order and threads, and the shut-down.
#include "event/event_bus.h"

#include <gtest/gtest.h>

#include <chrono>

#include <atomic>
#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bus_test_support.h"
#include "event/dispatcher_provider.h"
#include "event/event_dispatcher_registry.h"
#include "event/event_subscription.h"
#include "event/subscriber.h"
#include "event/subscriber_handler.h"
#include "event/subscriber_helper.h"
#include "event/threaded_queue_dispatcher.h"
#include "logging/log_levels.h"
#include "logging/logging_properties.h"
#include "support/clean_bus.h"
#include "support/named_log_capture.h"
#include "support/numbered.h"

namespace veltrin::event {
namespace {

using testing::Counter;
using testing::CrossingRecord;
using testing::exit_when_crossing_ends;
using testing::Gate;
using testing::PingEvent;
using testing::PongEvent;

// Helpers, callbacks and destructors reach the bus through this one accessor, so subscribers carry
// no reference to it. The tests keep apart by dispatcher name, and the two that share bus-one-shot
// each end by checking that nothing is listed there any more.
EventBus& bus() { return EventBus::instance(); }

using EventBusTest = BusTest;
using DispatcherProviderTest = BusTest;
using EventBusDeathTest = BusTest;

// The first request for a name makes its dispatcher, so a mere check through listed can create one
// too. Later requests return the same pointer, which is why listings can be compared by pointer.
DispatcherPtr dispatcher(const std::string& name) { return DispatcherProvider::instance().getDispatcher(name); }

// True when the bus queues events of the type on the named dispatcher.
bool listed(uint32_t type, const std::string& name) { return bus().dispatchers().contains(type, dispatcher(name)); }

// Walks the list instead of asking contains, so a dispatcher entered twice for the type shows up
// as 2. A type without a list counts as 0.
int times_listed(uint32_t type, const std::string& name) {
  int count = 0;
  if (auto list = bus().dispatchers().find(type, false)) {
    const DispatcherPtr wanted = dispatcher(name);
    list->forEach([&](const DispatcherPtr& d) { count += d == wanted ? 1 : 0; });
  }
  return count;
}

// Counts its deliveries for the tests. The vector has no lock: it is written by the delivering
// thread and may be read only after a wait on pings.
class Listener : public Subscriber {
 public:
  // Subscriptions are looked up by owner address, so they are removed before that address can
  // belong to another object.
  ~Listener() override { bus().unsubscribeAll(this); }
  void onPing(PingEvent* event) {
    // Stored before the count is raised: a test woken by pings then sees the entry, because the
    // counter's mutex orders the write before the read.
    sequences.push_back(event->sequence);
    pings.add();
  }
  void onPong(PongEvent*) { pongs.add(); }

  std::vector<int> sequences;
  Counter pings;
  Counter pongs;
};

// Publishes a pong and waits for the marker listener: every event published
// before it on the same dispatcher has been delivered by then.
void drain(Listener& marker) {
  // Read before publishing. Read afterwards, the count could already include the new pong, and the
  // wait would run on for another one until kHangLimit. A relative target also lets one marker be
  // drained more than once.
  const int before = marker.pongs.value();
  bus().publish(std::make_shared<PongEvent>());
  // A failed ASSERT here returns from drain only; the calling test is marked as failed but carries
  // on.
  ASSERT_TRUE(marker.pongs.waitFor(before + 1));
}

// The same member subscribed twice gives two callbacks under one listing, so one ping counts 2.
// Each way of unsubscribing must remove both at once.
TEST_F(EventBusTest, CallbackSubscribedTwiceRunsTwiceUntilItsOwnerUnsubscribes) {
  // The name labels the row and is its dispatcher's name as well, so no row sees what another one
  // left behind.
  struct Way {
    const char* name;
    void (*unsubscribe)(Listener*, const char* dispatcher_name);
    bool stays_listed;
  };
  // Unsubscribing by type, with a dispatcher name or with null for it, takes the listing away
  // along with the last callback. unsubscribeAll removes the callbacks but leaves the dispatcher
  // listed, hence true in the last row.
  const Way ways[] = {
      {"bus-twice-type", [](Listener* l, const char* n) { bus().unsubscribe(PingEvent::TYPE, l, n); }, false},
      {"bus-twice-any", [](Listener* l, const char*) { bus().unsubscribe(PingEvent::TYPE, l, nullptr); }, false},
      {"bus-twice-all", [](Listener* l, const char*) { bus().unsubscribeAll(l); }, true},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    auto listener = std::make_shared<Listener>();
    auto marker = std::make_shared<Listener>();
    bus().subscribe<PingEvent>(listener, &Listener::onPing, way.name);
    bus().subscribe<PingEvent>(listener, &Listener::onPing, way.name);
    // The marker must sit on the same dispatcher: only there does its pong queue behind the second
    // ping.
    bus().subscribe<PongEvent>(marker, &Listener::onPong, way.name);
    EXPECT_EQ(times_listed(PingEvent::TYPE, way.name), 1);

    bus().publish(std::make_shared<PingEvent>(1));
    ASSERT_TRUE(listener->pings.waitFor(2));

    way.unsubscribe(listener.get(), way.name);
    EXPECT_EQ(listed(PingEvent::TYPE, way.name), way.stays_listed);
    bus().publish(std::make_shared<PingEvent>(2));
    drain(*marker);
    // The marker's pong came after ping 2, so a callback still in place would have raised the
    // count to 3 or 4 by now.
    EXPECT_EQ(listener->pings.value(), 2);
  }
}

// The listing belongs to the type and dispatcher, not to one owner: removing the first of two
// owners must not cut off the second.
TEST_F(EventBusTest, DispatcherStaysListedWhileAnyCallbackForTheTypeRemains) {
  const char* name = "bus-shared-type";
  auto first = std::make_shared<Listener>();
  auto second = std::make_shared<Listener>();
  bus().subscribe<PingEvent>(first, &Listener::onPing, name);
  bus().subscribe<PingEvent>(second, &Listener::onPing, name);
  bus().unsubscribe(PingEvent::TYPE, first.get(), name);
  EXPECT_TRUE(listed(PingEvent::TYPE, name));
  bus().publish(std::make_shared<PingEvent>(7));
  ASSERT_TRUE(second->pings.waitFor(1));
  bus().unsubscribe(PingEvent::TYPE, second.get(), name);
  EXPECT_FALSE(listed(PingEvent::TYPE, name));
  // No drain is needed. Callbacks run in subscription order, so a leftover callback of first would
  // have run before the one of second that the test waited for.
  EXPECT_EQ(first->pings.value(), 0);
}

// Both callbacks share one dispatcher, so the calls must read a0, b0, a1, b1 and so on, 1000
// entries for the 500 events.
TEST_F(EventBusTest, OneDispatcherDeliversInPublishAndSubscriptionOrder) {
  const char* name = "bus-order";
  std::vector<std::string> calls;  // touched only by the dispatcher's thread
  Counter done;
  std::thread::id delivering;
  auto owner_a = std::make_shared<int>();
  auto owner_b = std::make_shared<int>();
  constexpr int kEvents = 500;
  bus().subscribe<PingEvent>(owner_a, std::function<void(PingEvent*)>([&](PingEvent* e) {
    calls.push_back("a" + std::to_string(e->sequence));
    delivering = std::this_thread::get_id();
  }),
                             name);
  bus().subscribe<PingEvent>(owner_b, std::function<void(PingEvent*)>([&](PingEvent* e) {
    calls.push_back("b" + std::to_string(e->sequence));
    // Only the second callback counts. It runs last for each event, so a count of 500 means that
    // the first callback has finished its 500 calls too, and calls and delivering can be read
    // without a lock.
    done.add();
  }),
                             name);
  for (int i = 0; i < kEvents; ++i) bus().publish(std::make_shared<PingEvent>(i));
  ASSERT_TRUE(done.waitFor(kEvents));
  // The callbacks refer to locals of this test, so they have to be off the bus before it returns.
  bus().unsubscribeAll(owner_a.get());
  bus().unsubscribeAll(owner_b.get());

  std::vector<std::string> expected;
  for (int i = 0; i < kEvents; ++i) {
    expected.push_back(numbered("a", i));
    expected.push_back(numbered("b", i));
  }
  EXPECT_EQ(calls, expected);
  EXPECT_NE(delivering, std::this_thread::get_id());
}

TEST_F(EventBusTest, TwoDispatchersDeliverOnTwoThreads) {
  Counter done;
  std::thread::id threads[2];
  // An owner may be any shared object; here it serves only as the lifetime and the key for
  // removal.
  const std::shared_ptr<int> owners[2] = {std::make_shared<int>(), std::make_shared<int>()};
  const char* names[2] = {"bus-thread-one", "bus-thread-two"};
  for (int i = 0; i < 2; ++i) {
    // The index is captured by value because the loop variable is gone when the callback runs.
    // Each callback writes only its own slot, and the wait on done comes before both are read.
    bus().subscribe<PongEvent>(owners[i], std::function<void(PongEvent*)>([&, i](PongEvent*) {
      threads[i] = std::this_thread::get_id();
      done.add();
    }),
                               names[i]);
  }
  bus().publish(std::make_shared<PongEvent>());
  ASSERT_TRUE(done.waitFor(2));
  for (const std::shared_ptr<int>& owner : owners) bus().unsubscribeAll(owner.get());
  EXPECT_NE(threads[0], threads[1]);
  EXPECT_NE(threads[0], std::this_thread::get_id());
  EXPECT_NE(threads[1], std::this_thread::get_id());
}

// What happens to a GatedListener, kept apart from it.
struct GatedRecord {
  // Counts the callbacks that got past the gate, not those that entered it; the gate counts the
  // entries itself.
  Counter calls;
  Counter destroyed;
  // Atomic because the dispatcher's thread sets it and the test's thread reads it.
  std::atomic<bool> called_after_destruction{false};
};

// Its callback waits at a gate.
class GatedListener : public Subscriber {
 public:
  // Both are kept by reference and used from the dispatcher's thread and in the destructor, so
  // they must outlive the listener. The test declares them first for that reason.
  GatedListener(Gate& gate, GatedRecord& record) : gate_(gate), record_(record) {}
  ~GatedListener() override {
    bus().unsubscribeAll(this);
    // Raised after the unsubscription, so a test woken by this count knows that the subscriptions
    // have been removed as well.
    record_.destroyed.add();
  }
  void onPing(PingEvent*) {
    gate_.pass();
    // Checked behind the gate, since the test releases the listener while the callback is held
    // there.
    if (record_.destroyed.value() > 0) record_.called_after_destruction = true;
    record_.calls.add();
  }

 private:
  Gate& gate_;
  GatedRecord& record_;
};

// The delivery holds its own reference to the subscriber. Dropping the last outside one mid-call
// therefore neither waits for the call nor destroys the object under it, but it does keep further
// callbacks from starting.
TEST_F(EventBusTest, SubscriberReleasedWhileItsCallbackRunsLivesUntilTheCallEnds) {
  const char* name = "bus-released";
  Gate gate;
  GatedRecord record;
  auto marker = std::make_shared<Listener>();
  bus().subscribe<PongEvent>(marker, &Listener::onPong, name);
  auto listener = std::make_shared<GatedListener>(gate, record);
  bus().subscribe<PingEvent>(listener, &GatedListener::onPing, name);
  // The second subscription would be next in line for the same ping. With the listener released
  // during the first callback, it must be skipped.
  bus().subscribe<PingEvent>(listener, &GatedListener::onPing, name);
  bus().publish(std::make_shared<PingEvent>());
  // Without this wait the release could come before the callback started, and the test would not
  // cover a running call.
  ASSERT_TRUE(gate.entered.waitFor(1));

  // Released on another thread while its first callback runs: the release
  // returns at once, and the subscriber goes only when the call has ended.
  std::thread releasing([&] { listener.reset(); });
  // The gate is still shut here, so a release that waited for the call could return only once the
  // gate's own 20-second limit ran out.
  releasing.join();
  EXPECT_EQ(record.destroyed.value(), 0);
  gate.open();
  ASSERT_TRUE(record.destroyed.waitFor(1));
  EXPECT_FALSE(record.called_after_destruction);

  bus().publish(std::make_shared<PingEvent>());
  // The pong is queued behind the second ping, so the count below covers that ping as well.
  drain(*marker);
  EXPECT_EQ(record.calls.value(), 1);  // not even its second callback ran
}

// A string literal cannot be a template argument, whereas a named array with static storage can,
// so the name is spelled out here for the SubscriberHandler base.
constexpr char kOneShotDispatcher[] = "bus-one-shot";

// Drops the last reference to itself from inside its own callback.
class OneShot : public SubscriberHandler<PingEvent, kOneShotDispatcher> {
 public:
  // holder is the test's own pointer, taken by reference and still empty at this point. It is
  // filled when create returns, and only handle uses it.
  OneShot(Counter& handled, std::shared_ptr<OneShot>& holder) : handled_(handled), holder_(holder) {}
  void handle(PingEvent*) override {
    holder_.reset();
    handled_.add();  // the running call still holds this object
  }

 private:
  Counter& handled_;
  std::shared_ptr<OneShot>& holder_;
};

// The first event makes the object drop its last outside reference; the second finds no
// subscriber, so handled stays at 1 and the listing is gone too.
TEST_F(EventBusTest, SubscriberMayReleaseItselfFromInsideItsOwnCallback) {
  Counter handled;
  auto marker = std::make_shared<Listener>();
  bus().subscribe<PongEvent>(marker, &Listener::onPong, kOneShotDispatcher);
  std::shared_ptr<OneShot> shot;
  // The same variable is passed by reference and assigned. That works because nothing is published
  // until the assignment is done, so handle finds the finished pointer in it.
  shot = OneShot::create<OneShot>(handled, shot);
  bus().publish(std::make_shared<PingEvent>());
  bus().publish(std::make_shared<PingEvent>());
  drain(*marker);
  EXPECT_EQ(handled.value(), 1);
  EXPECT_FALSE(listed(PingEvent::TYPE, kOneShotDispatcher));
}

// A helper-derived listener: every subscription goes to its own dispatcher.
class HelperListener : public SubscriberHelper, public std::enable_shared_from_this<HelperListener> {
 public:
  // The counter is raised in the destructor, which may run on the dispatcher's thread, so it has
  // to outlive the listener and not just the test's pointer to it.
  HelperListener(std::string dispatcher_name, Counter& destroyed)
      : SubscriberHelper(std::move(dispatcher_name)), destroyed_(destroyed) {}
  ~HelperListener() override {
    bus().unsubscribeAll(this);
    destroyed_.add();
  }
  // Separate from the constructor because shared_from_this has no owner to return until
  // make_shared is done. The call names neither type nor dispatcher: the type follows from the
  // PingEvent parameter, the name from the constructor.
  void listen() { subscribe(&HelperListener::onPing); }
  void onPing(PingEvent* event) {
    sequences.push_back(event->sequence);
    pings.add();
  }

  std::vector<int> sequences;
  Counter pings;

 private:
  Counter& destroyed_;
};

TEST_F(EventBusTest, SubscriberHelperSubscribesTheObjectItselfOnItsNamedDispatcher) {
  Counter destroyed;
  auto listener = std::make_shared<HelperListener>("bus-helper", destroyed);
  listener->listen();
  EXPECT_TRUE(listed(PingEvent::TYPE, "bus-helper"));
  // The name given to the constructor replaces the default one; the subscription is not made on
  // both.
  EXPECT_FALSE(listed(PingEvent::TYPE, "vt-default"));
  bus().publish(std::make_shared<PingEvent>(4));
  ASSERT_TRUE(listener->pings.waitFor(1));
  EXPECT_EQ(listener->sequences, std::vector<int>{4});
  listener.reset();
  // The subscription does not keep the object alive: it goes once the
  // dispatcher has let go of the delivery's hold, on either thread.
  EXPECT_TRUE(destroyed.waitFor(1));
}

// Each subscription is traced before and after it is made, at trace level
// only; without the records it subscribes all the same.
TEST_F(EventBusTest, SubscriberHelperTracesEachSubscriptionAtTraceLevelOnly) {
  // level is the capture's level and logging_on the switch for all logging; records appear only if
  // both allow them.
  struct Case {
    const char* name;
    unsigned level;
    bool logging_on;
    bool traced;
  };
  const Case cases[] = {{"trace", logging::level::kTrace, true, true},
                        {"debug", logging::level::kDebug, true, false},
                        {"info", logging::level::kInfo, true, false},
                        {"trace with logging off", logging::level::kTrace, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NamedLogCapture log("com.veltrin.event.SubscriberHelper", c.level);
    logging::logging_properties().setEnabled(c.logging_on);
    Counter destroyed;
    auto listener = std::make_shared<HelperListener>("bus-traced", destroyed);
    listener->listen();
    // Switched back on before the first assertion, so a failing one cannot leave logging off for
    // later tests.
    logging::logging_properties().setEnabled(true);
    const std::vector<NamedLogCapture::Record> records = log.take_records();
    if (c.traced) {
      ASSERT_EQ(records.size(), 2u);
      // The event number appears in lower-case hexadecimal without a prefix: e2000001 is the
      // 0xE2000001 of PingEvent.
      EXPECT_EQ(records[0].message, "Begin subscribing bus-traced to event e2000001");
      EXPECT_EQ(records[1].message, "End subscribing bus-traced to event e2000001");
      for (const NamedLogCapture::Record& record : records)
        EXPECT_EQ(record.source, "common/event/include/veltrin/event/SubscriberHelper");
      EXPECT_EQ(records[0].line, 63);
      EXPECT_EQ(records[1].line, 65);
    } else {
      EXPECT_TRUE(records.empty());
    }
    EXPECT_TRUE(listed(PingEvent::TYPE, "bus-traced"));
    listener.reset();
    // destroyed is local to this row, so the listener that refers to it must be gone before the
    // row ends.
    EXPECT_TRUE(destroyed.waitFor(1));
  }
}

// An event of the wrong class is reported on standard output and dropped, and handle is not called
// with it.
TEST_F(EventBusTest, SubscriberHandlerReportsEventsOfAnotherClass) {
  Counter handled;
  std::shared_ptr<OneShot> handler;
  handler = OneShot::create<OneShot>(handled, handler);
  ::testing::internal::CaptureStdout();
  // Called directly instead of through the bus, so the message is printed on this thread and is
  // complete when the call returns.
  handler->processEvent(std::make_shared<PongEvent>());
  const std::string printed = ::testing::internal::GetCapturedStdout();
  // The expected type comes first, then the one that arrived, both in decimal.
  EXPECT_EQ(printed,
            "got invalid event for " + std::to_string(PingEvent::TYPE) + " " + std::to_string(PongEvent::TYPE) + "\n");
  EXPECT_EQ(handled.value(), 0);
  // Nothing was delivered through a dispatcher, so this is the last reference and the listing is
  // gone as soon as the call returns.
  handler.reset();
  EXPECT_FALSE(listed(PingEvent::TYPE, kOneShotDispatcher));
}

// One thread removes the last callback of the type while another adds one. The removal must not
// take the listing away from the newcomer, whichever runs first. Four meetings at the barrier
// split each round: both ready, both done, listing checked, joiner gone.
TEST_F(EventBusTest, RacingSubscribeAndUnsubscribeNeverLoseTheListing) {
  const char* name = "bus-race";
  const auto leaving = std::make_shared<int>();
  const auto joining = std::make_shared<int>();
  // Makes a fresh callback for each subscription; it does nothing, since the test looks at the
  // listing and publishes no event.
  auto callback_of = [](const std::shared_ptr<int>& owner) {
    return std::make_shared<EventCallbackImpl<PongEvent>>(owner, [](PongEvent*) {});
  };
  // The two calls overlap only by chance, so the race is repeated many times.
  constexpr int kRounds = 2000;
  std::barrier round(2);
  std::thread joiner([&] {
    for (int i = 0; i < kRounds; ++i) {
      round.arrive_and_wait();
      bus().subscribe(PongEvent::TYPE, callback_of(joining), name);
      round.arrive_and_wait();
      round.arrive_and_wait();  // checked
      bus().unsubscribeAll(joining.get());
      round.arrive_and_wait();
    }
  });
  // Losses are counted, not asserted in the loop: returning early would leave the joiner stuck at
  // the barrier and destroy a thread that was never joined, which ends the process.
  int lost = 0;
  for (int i = 0; i < kRounds; ++i) {
    bus().subscribe(PongEvent::TYPE, callback_of(leaving), name);
    round.arrive_and_wait();
    // Runs against the joiner's subscribe. Alone, it would find no callback left and unlist the
    // dispatcher.
    bus().unsubscribe(PongEvent::TYPE, leaving.get(), name);
    round.arrive_and_wait();
    // Both calls are over and joining is still subscribed, so a missing listing can only have been
    // lost in the race.
    if (!listed(PongEvent::TYPE, name)) ++lost;
    round.arrive_and_wait();
    round.arrive_and_wait();
    // unsubscribeAll leaves the dispatcher listed, as the bus-twice-all row shows, so the type is
    // unsubscribed by name too. A listing left over would hide a loss in the next round.
    bus().unsubscribe(PongEvent::TYPE, joining.get(), name);
  }
  joiner.join();
  EXPECT_EQ(lost, 0);
}

// One of two subscribers on two dispatchers: once both callbacks run, each
// unsubscribes the other and drops the test's reference to it.
class Crossing : public Subscriber {
 public:
  // other is the test's slot for the opposite side, taken by reference because it may still be
  // empty when the first side is built.
  Crossing(CrossingRecord& record, std::shared_ptr<Crossing>& other) : record_(record), other_(other) {}
  ~Crossing() override {
    bus().unsubscribeAll(this);
    // True here means that the object is going while its own callback is still between its first
    // and last step.
    if (running_) record_.destroyed_while_running = true;
    record_.destroyed.add();
  }
  void onPing(PingEvent*) {
    running_ = true;
    // Neither side goes on until both callbacks run, so each removal surely meets a running call
    // on the other dispatcher.
    record_.both_running.arrive_and_wait();
    // The slot is still filled here, because only this side empties it.
    bus().unsubscribeAll(other_.get());
    other_.reset();
    // By now the other side may have dropped the last outside reference to this object; the
    // delivery's hold keeps these last steps valid.
    running_ = false;
    record_.finished.add();
  }

 private:
  CrossingRecord& record_;
  std::shared_ptr<Crossing>& other_;
  // Atomic because the destructor that reads it may run on a different thread from the callback.
  std::atomic<bool> running_{false};
};

// Runs in a child process, which a deadlock would leave stuck for good: it
// reports one as a failed exit instead.
void unsubscribe_each_other() {
  CrossingRecord record;
  std::shared_ptr<Crossing> sides[2];
  const char* names[2] = {"crossing-one", "crossing-two"};
  for (int i = 0; i < 2; ++i) {
    // Side 0 refers to slot 1 before the slot is filled. The second pass fills it, and the publish
    // comes after both.
    sides[i] = std::make_shared<Crossing>(record, sides[1 - i]);
    bus().subscribe<PingEvent>(sides[i], &Crossing::onPing, names[i]);
  }
  bus().publish(std::make_shared<PingEvent>());
  // Leaves through _Exit, so the record and the sides on this stack are not destroyed while
  // dispatcher threads may still use them.
  exit_when_crossing_ends(record);
}

TEST_F(EventBusDeathTest, CallbacksOnTwoDispatchersMayUnsubscribeAndDropEachOther) {
  // In this style the child starts the test program afresh instead of continuing from a bare fork,
  // which would carry over locks but not the dispatcher threads that hold them.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(unsubscribe_each_other(), ::testing::ExitedWithCode(0), "");
}

// Eight threads meet at the latch and then ask at once, so requests for one shared name and for
// eight separate names overlap.
TEST_F(DispatcherProviderTest, FirstRequestsFromManyThreadsMakeOneDispatcherPerName) {
  constexpr int kThreads = 8;
  std::latch start(kThreads);
  std::vector<DispatcherPtr> shared(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      dispatcher("provider-own-" + std::to_string(i));
      // Each thread writes only its own element, and the vector is read after the joins, so no
      // lock is needed.
      shared[i] = dispatcher("provider-shared");
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int i = 1; i < kThreads; ++i) EXPECT_EQ(shared[i], shared[0]);
  EXPECT_EQ(dispatcher("provider-shared"), shared[0]);
  EXPECT_NE(dispatcher("provider-own-0"), dispatcher("provider-own-1"));
}

// Runs in a child process: the shut-down cannot be undone.
void shut_down_in_name_order() {
  // A check that fails in the child ends it with code 1, which the parent's expected code 0
  // rejects. It also avoids returning while threads are held at the gates.
  auto require = [](bool ok, const char* what) {
    if (!ok) {
      std::fprintf(stderr, "failed: %s\n", what);
      std::_Exit(1);
    }
  };
  const std::vector<std::string> names = {"order-c", "order-a", "order-b"};  // created out of order
  std::vector<std::shared_ptr<ThreadedQueueDispatcher>> dispatchers;
  // Held by pointer because a Gate cannot be moved, and because the callbacks keep its address
  // while the vector grows.
  std::vector<std::unique_ptr<Gate>> gates;
  Counter delivered;
  const auto owner = std::make_shared<int>();
  for (const std::string& name : names) {
    gates.push_back(std::make_unique<Gate>());
    Gate* gate = gates.back().get();
    bus().subscribe<PingEvent>(owner, std::function<void(PingEvent*)>([gate, &delivered](PingEvent*) {
      gate->pass();
      delivered.add();
    }),
                               name.c_str());
    dispatchers.push_back(std::dynamic_pointer_cast<ThreadedQueueDispatcher>(dispatcher(name)));
  }
  bus().publish(std::make_shared<PingEvent>(1));  // held at each gate
  bus().publish(std::make_shared<PingEvent>(2));  // waiting: dropped by the shut-down
  for (auto& gate : gates) require(gate->entered.waitFor(1), "first event in delivery");

  // Needs its own thread: the shut-down waits for the delivery held at each gate, and the gates
  // are opened by the loop below.
  std::thread stopping([] { bus().shutdown(); });
  // Ascending names: order-a (index 1), order-b (2), order-c (0).
  for (int index : {1, 2, 0}) {
    while (!dispatchers[index]->isStopped()) std::this_thread::yield();
    // While this dispatcher's gate is shut the shut-down cannot get past it, so any other one
    // still running must have a later name. With order-b stopping, only order-c may still run.
    for (const auto& other : dispatchers) {
      if (other != dispatchers[index] && !other->isStopped()) {
        require(other->getName() > dispatchers[index]->getName(), "a later name stopped first");
      }
    }
    // The stop flag is set just before the waiting events are dropped.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The event held at the gate still counts as queued, so the size falls from 2 to 1 here, not
    // to 0. The deadline turns a drop that never comes into a failed check.
    while (dispatchers[index]->queueSize() > 1 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
    require(dispatchers[index]->queueSize() <= 1, "waiting events dropped");
    // Lets the held event finish, and with it the shut-down move on to the next name.
    gates[index]->open();
  }
  stopping.join();
  // Event 1 completed on each of the three dispatchers, while event 2 was dropped from all of
  // them.
  require(delivered.value() == 3, "only the events in delivery completed");
  require(!bus().isEnabled(), "bus disabled");

  // Publishing delivers nothing; the serialised path still works.
  bus().publish(std::make_shared<PingEvent>(3));
  for (const auto& d : dispatchers) require(d->queueSize() == 0, "nothing queued after shut-down");
  EventSubscription subscription(EventInfo{}, kDefaultEventDispatcher, true);
  auto wrappers = std::make_shared<Counter>();
  // The counter is both owner and target. The callback takes the raw pointer, since a shared one
  // inside it would keep its own owner alive.
  subscription.add(wrappers, EventInfo{0xE2000100}, [counter = wrappers.get()](const WrapperPtr&) { counter->add(); });
  auto future = std::make_shared<EventFuture>();
  subscription.publish(0xE2000100, future);
  // waitFor returns true on a time-out, so false means that the wrapper was handled in time.
  require(!future->waitFor(20), "wrapper handled");
  require(wrappers->value() == 1, "wrapper delivered");
  std::_Exit(0);
}

TEST_F(EventBusDeathTest, ShutdownStopsDispatchersInNameOrderAndDropsWaitingEvents) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(shut_down_in_name_order(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace veltrin::event
