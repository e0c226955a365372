// The Nimbrel health checks: starting and refusing, the steps each check
// runs packet by packet, the values taken at their counters, the result
// events with their texts in both unit systems, the popups, the completion
// time and the screens' progress line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dataproc/down_force/nimbrel_packet_builder.h"

namespace {

// These numbers are the type passed to check_.start. The accepted range is 0 to 4: the refusal
// test below expects -1 and 5 to be turned down, and progress_text turns down 5 as well.
constexpr int32_t kCompressor = 0;
constexpr int32_t kWiring = 1;
constexpr int32_t kLeak = 2;
constexpr int32_t kHealth = 3;
constexpr int32_t kTankDrain = 4;

// Drives one health check through the fixture's control_ and check_, feeding packets whose values
// depend on the counter and recording the counter that each one leaves.
class DownForceHealthCheckTest : public NimbrelPacketTest {
 protected:
  // One tick with module state 1 has to come before any start. With state 3 in the block the start
  // is refused as unavailable, as the refusal test shows.
  DownForceHealthCheckTest() {
    DownForceTickInputs tick;
    tick.nimbrel_module_state = 1;
    control_.tick(config_, tick);
  }

  // A failed ASSERT leaves this helper but not the calling test. run_check then ends at once,
  // because its loop needs health_state 1.
  void start(int32_t type) {
    check_.start(type, false, control_);
    ASSERT_EQ(control_.block().health_state, 1);
  }

  // Packets until the check is no longer active (at most 40).
  void run_check() {
    // The limit of 40 keeps a stuck check from looping forever. The longest check tested here
    // needs 23 packets.
    for (int i = 0; i < 40 && control_.block().health_state == 1; ++i) run_check_one();
  }

  // One packet with the values the module reports at the counter it brings.
  void run_check_one() {
    NimbrelPacketBuilder packet;
    // The packet raises the counter before its values are taken, so they are picked for the
    // counter to come. Where the drain check jumps from 14 to 24 this picks 15, which carries no
    // values.
    switch (control_.block().health_counter + 1) {
      case 5:
        // Times travel as whole seconds and the other figures as tenths: 700 is shown as 70.0 F
        // and 128 as 12.8 V.
        packet.check_values(42, 700, 1220, 128, 121);
        break;  // build 42 s, 70.0 F to 122.0 F
      case 13:
        packet.check_values(30);
        break;  // tank hold 30 s
      case 14:
        packet.check_values(100);
        break;  // tank decay 10.0 psi
      case 17:
        packet.check_values(31);
        break;
      case 18:
        // As an unsigned 16-bit value -25 becomes 65511, so the check must read it back as signed
        // to show -2.5 psi.
        packet.check_values(static_cast<uint16_t>(-25));
        break;  // down decay -2.5 psi
      case 21:
        packet.check_values(32);
        break;
      case 22:
        packet.check_values(5);
        break;
      case 27:
        packet.check_values(45);
        break;  // drain hold 45 s
      case 28:
      // Both counters bring the same pair, so these tests do not tell which of the two supplies
      // the figure in event 582.
      case 29:
        packet.check_values(12, static_cast<uint16_t>(-80));
        break;  // manifold change -8.0 psi
      default:
        break;
    }
    feed(packet);
    // Recorded after the feed, so the list shows the counters reached and its length is the number
    // of packets used.
    counters_.push_back(control_.block().health_counter);
  }

  std::vector<int32_t> event_codes() const {
    std::vector<int32_t> codes;
    for (const PostedDownForceEvent& e : outputs_.events) codes.push_back(e.code);
    return codes;
  }
  std::string event_text(int32_t code) const {
    // Returns the first event with the code. A test that runs a check twice must clear the events
    // in between, or it reads the earlier text again.
    for (const PostedDownForceEvent& e : outputs_.events) {
      if (e.code == code) return e.text;
    }
    return "(none)";
  }

  std::vector<int32_t> counters_;
};

TEST_F(DownForceHealthCheckTest, ACompressorCheckReportsItsBuildAtCounterFiveAndCompletes) {
  start(kCompressor);
  EXPECT_EQ(control_.block().health_step, 1);
  EXPECT_EQ(control_.block().health_counter, 1);
  // Starting opens window 80, once; a refused start opens none.
  EXPECT_EQ(outputs_.windows, std::vector<int32_t>{80});
  ASSERT_FALSE(outputs_.controls.empty());
  EXPECT_EQ(outputs_.controls.back().health_state, 1) << "the start is posted";
  run_check();
  // The start sets the counter to 1 and each packet adds one, so four packets reach 5, where the
  // values are taken and the check ends.
  EXPECT_EQ(counters_, (std::vector<int32_t>{2, 3, 4, 5}));
  EXPECT_EQ(event_codes(), std::vector<int32_t>{576});
  EXPECT_EQ(event_text(576),
            "Build Time:  42 sec\nStart Temperature:  70.0 F\nEnd Temperature:  122.0 F\nStart Voltage:  12.8 "
            "V\nEnd Voltage:  12.1 V");
  EXPECT_EQ(control_.block().health_state, 2);
  // The step goes back to 0 on completion, as it does on a cancel. Only the state tells the two
  // apart: 2 for complete, 4 for cancelled.
  EXPECT_EQ(control_.block().health_step, 0);
  // The completion time is stored once, in whole seconds; the integer division drops the
  // microseconds.
  EXPECT_EQ(outputs_.timestamps, std::vector<uint32_t>{static_cast<uint32_t>(clock_.wall_us() / 1'000'000)});
  EXPECT_EQ(outputs_.popups, std::vector<std::string>{"Compressor Check Complete"});
  EXPECT_EQ(outputs_.controls.back().health_state, 2);
}

TEST_F(DownForceHealthCheckTest, EachCheckRunsItsStepsAndReportsItsParts) {
  struct Case {
    int32_t type;
    std::vector<int32_t> events;
    std::size_t packets;
  };
  // The packet count is the number of counters passed. The drain check skips 15 to 23, so it needs
  // 13 packets for 2 to 14, one for 24 and five for 25 to 29, 19 in all.
  const Case cases[] = {
      {kCompressor, {576}, 4},
      {kWiring, {578}, 5},                     // counters 7 to 11
      {kLeak, {580}, 12},                      // 13 to 24
      {kHealth, {576, 578, 580}, 23},          // 2 to 24
      {kTankDrain, {576, 578, 580, 582}, 19},  // 2 to 14, 24, 25 to 29
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The fixture carries over from case to case, so the records are emptied first. Each later
    // start also shows that a check may follow a completed one in state 2.
    outputs_.events.clear();
    counters_.clear();
    start(c.type);
    run_check();
    EXPECT_EQ(event_codes(), c.events);
    EXPECT_EQ(counters_.size(), c.packets);
    EXPECT_EQ(control_.block().health_state, 2);
  }
}

TEST_F(DownForceHealthCheckTest, TheLeakFiguresAreShownInPsiOrKilopascals) {
  start(kLeak);
  run_check();
  EXPECT_EQ(event_text(580),
            "Tank Decay Time:  30 sec\nTank Pressure Decay:  10.0 psi\nDown Decay Time:  31 sec\nDown Pressure "
            "Decay:  -2.5 psi\nLift Decay Time:  32 sec\nLift Pressure Decay:  0.5 psi");
  outputs_.events.clear();
  // The same tenths of psi are reported again and only the text is converted, at about 6.895 kPa
  // to the psi: 10.0 gives 68.9, -2.5 gives -17.2 and 0.5 gives 3.4.
  data_in_.metric = true;
  start(kLeak);
  run_check();
  EXPECT_EQ(event_text(580),
            "Tank Decay Time:  30 sec\nTank Pressure Decay:  68.9 kPa\nDown Decay Time:  31 sec\nDown Pressure "
            "Decay:  -17.2 kPa\nLift Decay Time:  32 sec\nLift Pressure Decay:  3.4 kPa");
}

TEST_F(DownForceHealthCheckTest, TheTankDrainCheckSkipsTheCircuitHoldsAndAsksTheOperatorOnce) {
  data_in_.metric = true;
  start(kTankDrain);
  std::vector<std::string> texts;
  // The loop of run_check is written out here so that the progress text can be read before each
  // packet changes the counter.
  for (int i = 0; i < 40 && control_.block().health_state == 1; ++i) {
    std::string text;
    ASSERT_EQ(DownForceHealthCheck::progress_text(control_.block(), &text), 1);
    texts.push_back(text);
    // Taken before the packet, so that the popup at counter 4 can be shown to come from that
    // packet and to be the only one it brings.
    const std::size_t popups = outputs_.popups.size();
    run_check_one();
    if (control_.block().health_counter == 4) {
      EXPECT_EQ(outputs_.popups.size(), popups + 1);
      EXPECT_EQ(outputs_.popups.back(), "Check for compressor line leaks.");
    }
    if (control_.block().health_counter == 26) {
      EXPECT_EQ(outputs_.popups.back(), "Please vent the tank to < 10 psi.");
    }
  }
  for (const std::string& text : texts) {
    EXPECT_EQ(text.find("Building Down Circuit Pressure to 100 psi"), std::string::npos) << text;
    EXPECT_EQ(text.find("Holding Lift Pressure"), std::string::npos) << text;
  }
  EXPECT_EQ(texts.front(), " Step 1 of 9\nSetting up Compressor Test (State 1)");
  // Counters 17 to 22 are skipped, so the leak event holds the tank's two lines and leaves out
  // those for the down and lift circuits.
  EXPECT_EQ(event_text(580), "Tank Decay Time:  30 sec\nTank Pressure Decay:  68.9 kPa");
  EXPECT_EQ(event_text(582), "Tank Drain Time:  45 sec\nManifold Pressure Change:  -55.2 kPa");
  // In metric units the temperatures are converted as well: (70.0 - 32) x 5 / 9 is 21.1 C and
  // 122.0 F is 50.0 C. Seconds and volts stay as they are.
  EXPECT_EQ(event_text(576),
            "Build Time:  42 sec\nStart Temperature:  21.1 C\nEnd Temperature:  50.0 C\nStart Voltage:  12.8 "
            "V\nEnd Voltage:  12.1 V");
  ASSERT_FALSE(outputs_.popups.empty());
  EXPECT_EQ(outputs_.popups.back(),
            " Complete\nCompressor Build Time:  42 sec\nTemperature:  21.1 C to 50.0 C\nVoltage:  12.8 V to 12.1 "
            "V\nTank Pressure Change:  68.9 kPa\nManifold Pressure Change:  -55.2 kPa");
  // The three are the prompt at counter 4, the vent request and the completion text, so neither
  // prompt is repeated on later packets.
  EXPECT_EQ(outputs_.popups.size(), 3u);
}

TEST_F(DownForceHealthCheckTest, StartingIsRefusedWithTheRefusalTextOrTheGeneralOne) {
  start(kHealth);
  // Drops the window opened by the accepted start, so that a window opened by a refused one would
  // show.
  outputs_.windows.clear();
  struct Case {
    const char* name;
    int32_t type;
    int32_t module_state;
    const char* popup;
  };
  const Case cases[] = {
      {"a check is active", kLeak, 1, "Error starting health check."},
      {"no such check", 5, 1, "Error starting health check."},
      {"below the first check", -1, 1, "Error starting health check."},
      {"the module missing", kLeak, 3,
       "The Nimbrel Module is not currently available.  Refer to the Nimbrel Diagnostics screen for more "
       "details."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    outputs_.popups.clear();
    // Written straight into the block, since no tick runs between the cases. In the last case a
    // check is active too, so the module's refusal text takes precedence over the general one.
    control_.block().module_state = c.module_state;
    check_.start(c.type, false, control_);
    EXPECT_EQ(outputs_.popups, std::vector<std::string>{c.popup});
    EXPECT_EQ(control_.block().health_type, kHealth) << "the running check goes on";
    EXPECT_TRUE(outputs_.windows.empty());
  }
}

TEST_F(DownForceHealthCheckTest, ACancelledCheckStopsAndTheNextPacketSaysSo) {
  start(kHealth);
  // Three packets take the counter from 1 to 4.
  feed(NimbrelPacketBuilder(), 3);
  check_.cancel(control_);
  EXPECT_EQ(control_.block().health_state, 4);
  EXPECT_EQ(control_.block().health_step, 0);
  EXPECT_EQ(outputs_.controls.back().health_state, 4);
  // A null text pointer is allowed when just the return value is wanted, both here and for an
  // active check.
  EXPECT_EQ(DownForceHealthCheck::progress_text(control_.block(), nullptr), 0);
  feed(NimbrelPacketBuilder());
  // The list holds this one text, so the health check does not raise the compressor line prompt
  // that the drain check shows at counter 4.
  EXPECT_EQ(outputs_.popups, std::vector<std::string>{"Health Check Cancelled"});
  EXPECT_EQ(control_.block().health_counter, 4) << "the counter stands";
  feed(NimbrelPacketBuilder());
  EXPECT_EQ(outputs_.popups.size(), 1u);
  // A cancelled check stores no completion time.
  EXPECT_TRUE(outputs_.timestamps.empty());

  // A new check may start after a cancelled one.
  check_.start(kCompressor, false, control_);
  EXPECT_EQ(control_.block().health_state, 1);
}

TEST_F(DownForceHealthCheckTest, TheProgressLineNamesTheStepAndTheHoldTime) {
  // progress_text reads nothing but the block it is given, so a block filled in by hand is enough.
  DownForceControlState block{};
  block.health_state = 1;
  block.health_type = kLeak;
  block.health_step = 4;
  block.health_counter = 13;
  // The hold time is appended to the counter 13 text, which is where the 30 at its end comes from.
  block.health_results[kHealthTankHoldTime] = 30.0f;
  std::string text;
  EXPECT_EQ(DownForceHealthCheck::progress_text(block, nullptr), 1);
  EXPECT_EQ(DownForceHealthCheck::progress_text(block, &text), 1);
  EXPECT_EQ(text, "Leak Check Step 1 of 4\nHolding Tank Pressure - 30");
  block.health_type = kHealth;
  block.health_counter = 7;
  DownForceHealthCheck::progress_text(block, &text);
  // health_step is still 4 here. The number shown depends on the check as well: the leak check
  // showed 1 of 4, the health check shows 3 of 8.
  EXPECT_EQ(text, "Health Check Step 3 of 8\nChecking Down Circuit ");

  struct Case {
    const char* name;
    int32_t state, type, step, counter;
  };
  // Each case puts one value out of range and keeps the others valid, so a refusal can be traced
  // to that value.
  const Case refused[] = {
      {"not active", 2, kLeak, 4, 13},       {"type above 4", 1, 5, 4, 13},         {"step above 8", 1, kLeak, 9, 13},
      {"counter above 30", 1, kLeak, 4, 31}, {"negative counter", 1, kLeak, 4, -1},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    block.health_state = c.state;
    block.health_type = c.type;
    block.health_step = c.step;
    block.health_counter = c.counter;
    // Preset so that a refused call is seen to leave the caller's text untouched.
    text = "kept";
    EXPECT_EQ(DownForceHealthCheck::progress_text(block, &text), 0);
    EXPECT_EQ(text, "kept");
  }
}

TEST_F(DownForceHealthCheckTest, InSystemModeOneTheBlockStartsAfreshAndNoCheckAdvances) {
  start(kCompressor);
  data_in_.system_mode = 1;
  // Four packets would complete a compressor check, so five without an event show that it did not
  // advance. The state is 0 rather than 4, and no cancel popup appears.
  feed(NimbrelPacketBuilder(), 5);
  EXPECT_EQ(control_.block().health_state, 0);
  EXPECT_TRUE(outputs_.events.empty());
  EXPECT_TRUE(outputs_.popups.empty());
}

}  // namespace
