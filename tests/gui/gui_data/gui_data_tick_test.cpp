// The model's tick: the clock and blink bits, the notification of the
// subscribers by window and masks, the drain without notification during a
// switch, and packets posted from another thread.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "gui/gui_data/gui_data_packets.h"
#include "gui_data_fixture.h"
#include "options/options.h"
#include "packets/gui_jump_packet.h"
#include "support/scoped_option.h"

namespace {

using Gui::kFastBlinkBit;
using Gui::kHalfSecondBit;
using Gui::kOneSecondBit;
using Gui::kSlowBlinkBit;
using Gui::kThirdSecondBit;
using Gui::kTickBit;
using Gui::kTwoSecondBit;

// Selects the clock's bits from change word 0, which also carries window, view and data bits, so
// the expected values can be compared exactly.
constexpr uint32_t kClockBits =
    kTickBit | kThirdSecondBit | kHalfSecondBit | kOneSecondBit | kTwoSecondBit | kSlowBlinkBit | kFastBlinkBit;

// One step of the clock and the clock bits that step alone should raise. The model's accumulators
// carry over between steps, so a case is only valid after those before it.
struct TickCase {
  int64_t step_us;
  uint32_t bits;  // of word 0
};

TEST_F(GuiDataTest, TicksSetThePeriodAndBlinkBitsAsTheirAccumulatorsPass) {
  start_clock();
  // What is left of a period is carried into the next step. At 800,000 us the half second has
  // passed with 300,000 over, so 400,000 more gives 700,000 and passes it again at 1.2 s;
  // restarting from zero would stop at 400,000. The fast blink goes off at 666,667 and on again at
  // 1,000,000, which is why its bit appears in the second and the third step.
  const TickCase cases[] = {
      {400'000, kTickBit | kThirdSecondBit},
      {400'000, kTickBit | kThirdSecondBit | kHalfSecondBit | kFastBlinkBit},  // fast blink goes off at 666,667
      {400'000, kTickBit | kThirdSecondBit | kHalfSecondBit | kOneSecondBit | kFastBlinkBit},
      {500'000, kTickBit | kThirdSecondBit | kHalfSecondBit | kSlowBlinkBit | kFastBlinkBit},  // slow off at 1,666,667
      {400'000, kClockBits},  // 2.1 s: every period passed, both blinks back on
      {6'000'000, 0},         // a stall: nothing counts
      {167'000, kTickBit},
  };
  int64_t elapsed = 0;
  for (const TickCase& c : cases) {
    elapsed += c.step_us;
    // Clearing before the tick makes the call count below belong to this step alone.
    all_.calls.clear();
    tick_after(c.step_us);
    EXPECT_EQ(all_.last(0) & kClockBits, c.bits) << "after " << elapsed << " us";
    // With no bit set, as after the stall, the subscriber must not be called at all.
    EXPECT_EQ(all_.calls.size(), c.bits != 0 ? 1u : 0u) << "after " << elapsed << " us";
  }
  EXPECT_EQ(model().blink_phase_slow(), 1);
  EXPECT_EQ(model().blink_phase(), 1);
}

TEST_F(GuiDataTest, TheBlinkPhasesFollowTheirPeriodsOverManyTicks) {
  start_clock();
  int slow_changes = 0;
  int fast_changes = 0;
  int seconds = 0;
  // The 119th tick ends at 19.873 s and the 120th at 20.04 s, so the twentieth second passes in
  // the last tick. Each blink phase changes twice per period, which gives 20 changes for the slow
  // one and 40 for the fast one.
  for (int i = 0; i < 120; ++i) {  // 20.04 s of 167 ms ticks
    all_.calls.clear();
    tick_after(167'000);
    slow_changes += (all_.last(0) & kSlowBlinkBit) != 0 ? 1 : 0;
    fast_changes += (all_.last(0) & kFastBlinkBit) != 0 ? 1 : 0;
    seconds += (all_.last(0) & kOneSecondBit) != 0 ? 1 : 0;
  }
  EXPECT_EQ(seconds, 20);
  EXPECT_EQ(slow_changes, 20);  // off and on again every 2 s
  EXPECT_EQ(fast_changes, 40);  // every 1 s
}

TEST_F(GuiDataTest, TheFirstTickOnlyRecordsTheTime) {
  // Registered by hand because start_clock, which the other tests use, would already have spent
  // the first tick. That tick has no earlier time to measure from, so it raises no bits.
  model().register_subscriber(&all_, -1, ~0u, ~0u, ~0u, ~0u);
  model().tick();
  EXPECT_TRUE(all_.calls.empty());
  tick_after(167'000);
  ASSERT_EQ(all_.calls.size(), 1u);
  EXPECT_EQ(all_.last(0), kTickBit);
}

TEST_F(GuiDataTest, AnEmptyInboxStillDeliversTheClockBits) {
  start_clock();
  RecordingSubscriber seconds;
  model().register_subscriber(&seconds, -1, kOneSecondBit, 0, 0, 0);
  // Six ticks make 1.002 s. The tick bit reaches the general subscriber six times, while the
  // one-second bit comes up once, in the sixth tick.
  for (int i = 0; i < 6; ++i) tick_after(167'000);
  EXPECT_EQ(all_.calls.size(), 6u);
  ASSERT_EQ(seconds.calls.size(), 1u);
  EXPECT_NE(seconds.last(0) & kOneSecondBit, 0u);
}

TEST_F(GuiDataTest, ASubscriberRegisteredTwiceKeepsOneEntryWithTheSecondMasks) {
  RecordingSubscriber twice;
  RecordingSubscriber other;
  model().register_subscriber(&twice, 3, 0x10, 0, 0, 0);
  model().register_subscriber(&other, 4, 0x2, 0, 0, 0);
  // Registering again replaces the window and all four masks in place. The entry keeps its
  // position before the other subscriber, and with it its turn in the walk.
  model().register_subscriber(&twice, 7, 0x2, 0x8, 0x20, 0x40);
  // A reference to the model's own list, so the size checks further down see the removal without
  // asking again.
  const auto& entries = model().subscribers();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].subscriber, &twice);
  EXPECT_EQ(entries[0].window, 7);
  EXPECT_EQ(entries[0].masks, (std::array<uint32_t, 4>{0x2, 0x8, 0x20, 0x40}));
  model().unregister_subscriber(&twice);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].subscriber, &other);
  // A null subscriber is ignored and adds no entry.
  model().register_subscriber(nullptr, -1, ~0u, 0, 0, 0);
  EXPECT_EQ(entries.size(), 1u);
}

TEST_F(GuiDataTest, ASubscriberOfAnotherWindowIsNotCalledAndTheBitsAreClearedAnyway) {
  start_clock();
  RecordingSubscriber of_five;
  model().register_subscriber(&of_five, 5, ~0u, ~0u, ~0u, ~0u);
  // A value of -1 leaves that part as it is, so only the window changes here.
  model().set_window(6, -1);
  post_value(GUI_DATA_IN_AUTOLOAD_STATUS, 1);
  tick_after(167'000);
  EXPECT_TRUE(of_five.calls.empty());
  EXPECT_EQ(all_.calls.size(), 1u);
  // The notifying pass clears the words even though a subscriber was skipped for its window. Bits
  // are not kept for it; it hears only of changes made while its window is current.
  for (int word = 0; word < Gui::kChangeWords; ++word) EXPECT_EQ(model().change_word(word), 0u) << word;
  model().set_window(5, -1);
  tick_after(167'000);
  EXPECT_EQ(of_five.calls.size(), 1u);
}

TEST_F(GuiDataTest, OnlySubscribersWhoseMasksMeetTheBitsAreCalled) {
  start_clock();
  RecordingSubscriber word2;
  RecordingSubscriber word3;
  // Each subscriber watches a single bit in a different word. The syslog count raises 0x8000 of
  // word 2, so a mask compared with the wrong word would call the wrong one of the two.
  model().register_subscriber(&word2, -1, 0, 0, 0x8000, 0);
  model().register_subscriber(&word3, -1, 0, 0, 0, 0x1);
  post_struct<GuiSyslogActiveEventsPacket>(GUI_DATA_IN_SYSLOG_COUNT, 1);
  tick_after(167'000);
  EXPECT_EQ(word2.calls.size(), 1u);
  EXPECT_TRUE(word3.calls.empty());
}

TEST_F(GuiDataTest, BitsOfAPassWithoutNotificationAreDeliveredByTheNextTick) {
  start_clock();
  post_value(GUI_DATA_IN_AUTOLOAD_STATUS, 3);
  // A window switch drains the inbox without notifying. The value is live at once, while its bit
  // waits beside the window and view bits for the next tick.
  model().set_window(12, 4);
  EXPECT_TRUE(all_.calls.empty());
  EXPECT_EQ(model().live().autoload_status, 3);
  tick_after(167'000);
  ASSERT_EQ(all_.calls.size(), 1u);
  EXPECT_EQ(all_.last(0) & (Gui::kWindowBit | Gui::kViewBit | 0x1000000u),
            Gui::kWindowBit | Gui::kViewBit | 0x1000000u);
}

TEST_F(GuiDataTest, SetWindowWithTheCurrentValuesChangesAndDrainsNothing) {
  model().set_window(12, 4);
  // This tick clears the bits of the first switch, so the zero check below speaks only of the two
  // calls that change nothing.
  model().tick();
  post_value(GUI_DATA_IN_AUTOLOAD_STATUS, 3);
  // Neither -1 for both nor the current pair counts as a change, so the waiting packet stays in
  // the inbox until the view really changes to 5.
  model().set_window(-1, -1);
  model().set_window(12, 4);
  EXPECT_EQ(model().live().autoload_status, 0);
  EXPECT_EQ(model().change_word(0), 0u);
  model().set_window(12, 5);
  EXPECT_EQ(model().view(), 5);
  EXPECT_EQ(model().window(), 12);
  EXPECT_EQ(model().change_word(0), Gui::kViewBit | 0x1000000u);  // the view, then the drained packet
  EXPECT_EQ(model().live().autoload_status, 3);
}

TEST_F(GuiDataTest, JumpsHeldDuringASwitchAreKeptInTheirOrder) {
  post_jump_to_window(20, 1, 2);
  post_value(GUI_DATA_IN_AUTOLOAD_STATUS, 7);
  post_jump_to_window(30, 3, 4);
  // The pass inside the switch applies the status packet between the jumps but must not carry out
  // the jumps. It leaves both in the inbox, with 20 still ahead of 30.
  model().set_window(11, -1);
  EXPECT_EQ(model().live().autoload_status, 7);
  std::vector<GuiJumpToWindowPacket> held;
  while (void* packet = ThreadComm::gui_in_pop()) {
    held.push_back(*static_cast<const GuiJumpToWindowPacket*>(packet));
    release_gui_packet(packet);
  }
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(held[0].window, 20);
  EXPECT_EQ(held[0].param1, 1);
  EXPECT_EQ(held[1].window, 30);
  EXPECT_EQ(held[1].param2, 4);
}

TEST_F(GuiDataTest, ANotifyingPassCarriesOutTheJumps) {
  post_jump_to_window(20, 1, 2);
  model().process_messages(false, false);
  model().tick();
  EXPECT_TRUE(take_gui_types().empty());
}

// Unregisters another subscriber from its callback.
class UnregisteringSubscriber : public RecordingSubscriber {
 public:
  // The call is recorded before the victim is removed, so the test can show that this callback ran
  // exactly once.
  void on_gui_data_changed(Gui::GuiData data) override {
    RecordingSubscriber::on_gui_data_changed(data);
    data->unregister_subscriber(victim);
  }
  // Not owned. It has to be set before the first tick that calls this subscriber.
  Gui::GuiDataSubscriber* victim = nullptr;
};

TEST_F(GuiDataTest, ASubscriberMayUnregisterAnotherDuringTheWalk) {
  start_clock();
  UnregisteringSubscriber first;
  RecordingSubscriber second;
  first.victim = &second;
  model().register_subscriber(&first, -1, kTickBit, 0, 0, 0);
  // The order of registration decides the outcome: the first subscriber runs and removes the
  // second before its turn comes. The walk must cope with a list that shrinks under it and must
  // not use the removed entry.
  model().register_subscriber(&second, -1, kTickBit, 0, 0, 0);
  tick_after(167'000);
  EXPECT_EQ(first.calls.size(), 1u);
  EXPECT_TRUE(second.calls.empty());
  EXPECT_EQ(all_.calls.size(), 1u);
}

TEST_F(GuiDataTest, PacketsOfAnotherThreadArriveInTheirOrder) {
  constexpr int kLines = 500;
  std::thread producer([] {
    for (int i = 0; i < kLines; ++i) {
      post_struct<GuiRawGpsTextPacket>(GUI_DATA_IN_TEXT_LINE, 0, "line " + std::to_string(i));
    }
  });
  std::string expected;
  for (int i = 0; i < kLines; ++i) expected += "line " + std::to_string(i) + "\n";
  // The number of passes is bounded so that a lost line ends in a failed comparison and not in an
  // endless loop. The tick runs while the producer is still posting, which is the case under test.
  for (int pass = 0; pass < 10'000 && model().text_log().size() < expected.size(); ++pass) {
    tick_after(167'000);
    std::this_thread::yield();
  }
  producer.join();
  // After the join nothing more can be posted, so this last tick takes any lines still waiting.
  tick_after(167'000);
  EXPECT_EQ(model().text_log(), expected);
}

TEST_F(GuiDataTest, WithTheProfileOptionAPassLogsItsMessagesAndCalls) {
  start_clock();
  ScopedOption profile(opt::profile, 1);
  post_value(GUI_DATA_IN_AUTOLOAD_STATUS, 1);
  post_value(GUI_DATA_IN_AUTOLOAD_STATUS, 2);
  tick_after(167'000);
  const std::vector<std::string> lines = take_log_line_texts();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Profile:  1.167  GuiData process_messages  Start");
  // Both status packets are counted as messages, but they set bits for a single walk, so the one
  // subscriber is called once. The times come from the test's clock, which lets the whole text be
  // compared.
  EXPECT_EQ(lines[1], "Profile:  1.167  GuiData process_messages END  0.000  2 messages, 1 subscribers");
}

TEST_F(GuiDataTest, TheTimerTickNeedsAModel) {
  EXPECT_EQ(Gui::gui_timer_tick(nullptr), 0);
  EXPECT_EQ(Gui::gui_timer_tick(Gui::gui_data().get()), 1);
}

TEST_F(GuiDataTest, AnUnknownTypeIsLoggedAndReleased) {
  // These are the three unassigned numbers inside the range, the first one past its end, zero and
  // a negative. An unchecked table lookup would go wrong on the last three. The valid packet
  // posted after them shows that the pass goes on.
  for (const int32_t type : {31, 32, 38, kLastGuiDataInType + 1, 0, -4}) post_bare(type);
  post_value(GUI_DATA_IN_AUTOLOAD_STATUS, 2);
  model().tick();
  const std::vector<std::string> lines = take_log_line_texts();
  EXPECT_EQ(lines, (std::vector<std::string>{"Unknown GUI data packet type:  31", "Unknown GUI data packet type:  32",
                                             "Unknown GUI data packet type:  38",
                                             "Unknown GUI data packet type:  " + std::to_string(kLastGuiDataInType + 1),
                                             "Unknown GUI data packet type:  0", "Unknown GUI data packet type:  -4"}));
  EXPECT_EQ(model().live().autoload_status, 2);
}

TEST_F(GuiDataTest, EveryAssignedTypeHasOneHandler) {
  // One slot more than the highest type lets a type be its own index; slot 0 stays unused. The
  // range checks in the loop must come before the array is indexed.
  std::array<int, kLastGuiDataInType + 1> handlers{};
  for (const Gui::GuiPacketHandler& handler : Gui::gui_packet_handlers()) {
    ASSERT_GE(handler.type, 1);
    ASSERT_LE(handler.type, kLastGuiDataInType);
    ASSERT_NE(handler.apply, nullptr);
    ++handlers[static_cast<std::size_t>(handler.type)];
  }
  for (int32_t type = 1; type <= kLastGuiDataInType; ++type) {
    // The three gaps must have no handler, because packets of those types are expected to be
    // logged as unknown.
    const int expected = type == 31 || type == 32 || type == 38 ? 0 : 1;
    EXPECT_EQ(handlers[static_cast<std::size_t>(type)], expected) << "type " << type;
  }
}

}  // namespace
