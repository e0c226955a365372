// The peripheral statistics packets: which entry each module type fills
// with its log line, entries that name no module, the counter event and
// configuration resends, and what a firmware update sets off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dataproc/system_status/peripherals/peripheral_status.h"
#include "options/options.h"
#include "periph_test_support.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

// Builds packet bodies from short report lists, passes them to PeripheralStatus and checks what
// reaches the system information record, the log, the outputs and the hooks. basic() and rs485()
// are the two ways in, and both hand over field_map_stop_ by address so that a test can watch the
// handler set it. The record is the shared one behind system_info(), zeroed by the base fixture
// around each test, while status_ lives for one test. Many expectations concern changes of state,
// so several tests first send a packet that sets the starting point and then the one under test.
class PeriphStatsPacketTest : public PeriphTest {
 protected:
  void basic(const std::vector<PeriphReport>& reports, int64_t now_us = 1'000'000) {
    const std::vector<uint8_t> body = periph_stats_body(false, reports);
    status_.process_basic_periph_stats(body, &field_map_stop_, now_us);
  }
  void rs485(const std::vector<PeriphReport>& reports, int64_t now_us = 1'000'000) {
    const std::vector<uint8_t> body = periph_stats_body(true, reports);
    status_.process_rs485_periph_stats(body, &field_map_stop_, now_us);
  }
  int count_calls(const std::string& call) const {
    return static_cast<int>(std::count(outputs_.calls.begin(), outputs_.calls.end(), call));
  }

  // Holds references to members of the base fixture, which are constructed before this one and
  // destroyed after it.
  PeripheralStatus status_{record_, outputs_, hooks_};
  // The handler writes 1 here when an update has to stop the field map. A later packet does not
  // put it back to 0, so a test that watches for a second stop clears it itself.
  int32_t field_map_stop_ = 0;
};

struct PeriphTypeCase {
  const char* line;  // empty: the type logs nothing
  PeriphReport report;
  // Reads the one state byte the report should have changed. The lambdas in the table capture
  // nothing, so they convert to this plain function pointer.
  uint8_t (*state)(const system_info_data&);
};

TEST_F(PeriphStatsPacketTest, EachTypeFillsItsModulesEntryAndLogsTheChangeWithTheOption) {
  // Paired modules pack two numbers into one index: kRotor 109 is 54 * 2 + 1, so SRM 54 tank 1.
  // Liquid 57 is SRM 28 module 1, but its record entry is 55 + 28 = 83, because the module 1
  // entries follow the 55 of module 0; liquid 56 therefore lands in entry 28. Types 3 and 7 share
  // the LNM1 entry, and code 6 counts as active just as code 7 does. The NBM case sets byte 0 to 1
  // because its entry needs the active flag.
  const PeriphTypeCase cases[] = {
      {"system_info_data Periph TK2A state 0 -> 1",
       {.type = 0, .index = 2, .code = 7},
       [](const system_info_data& r) { return r.tk_slots[2].periph_state; }},
      {"system_info_data Periph NBM state 0 -> 1",
       {.type = 1, .code = 7, .byte0 = 1},
       [](const system_info_data& r) { return r.nbm.entry.periph_state; }},
      {"system_info_data Periph LNM1 state 0 -> 1",
       {.type = 3, .code = 7},
       [](const system_info_data& r) { return r.lnm[0].periph_state; }},
      {"system_info_data Periph LNM1 state 0 -> 1",
       {.type = 7, .code = 6},
       [](const system_info_data& r) { return r.lnm[0].periph_state; }},
      {"system_info_data Periph LNM2 state 0 -> 1",
       {.type = 4, .code = 7},
       [](const system_info_data& r) { return r.lnm[1].periph_state; }},
      {"", {.type = 8, .code = 7}, [](const system_info_data& r) { return r.test_stand.entry.periph_state; }},
      {"system_info_data Periph Incab state 0 -> 1",
       {.type = 9, .code = 7},
       [](const system_info_data& r) { return r.incab.entry.periph_state; }},
      {"system_info_data Periph CPM state 0 -> 1",
       {.type = 10, .code = 7},
       [](const system_info_data& r) { return r.cpm.periph_state; }},
      {"system_info_data Periph SRM 54 state 0 -> 1",
       {.type = 11, .index = 54, .code = 7},
       [](const system_info_data& r) { return r.srm[54].periph_state; }},
      {"system_info_data Periph kRotor 109 srm 54 tank 1 state 0 -> 1",
       {.type = 12, .index = 109, .code = 7},
       [](const system_info_data& r) { return r.krotor[109].periph_state; }},
      {"system_info_data Periph kRotor Insecticide 3 state 0 -> 1",
       {.type = 13, .index = 3, .code = 7},
       [](const system_info_data& r) { return r.insecticide[3].periph_state; }},
      {"system_info_data Periph Vellox 5 state 0 -> 1",
       {.type = 14, .index = 5, .code = 7},
       [](const system_info_data& r) { return r.vellox[5].periph_state; }},
      {"system_info_data Periph IC2 state 0 -> 1",
       {.type = 15, .code = 7},
       [](const system_info_data& r) { return r.ic2.periph_state; }},
      {"system_info_data Periph SDRM 0 state 0 -> 1",
       {.type = 16, .code = 7},
       [](const system_info_data& r) { return r.sdrm.periph_state; }},
      {"system_info_data Periph Liquid 57 srm 28 module 1 state 0 -> 1",
       {.type = 17, .index = 57, .code = 7},
       [](const system_info_data& r) { return r.liquid[55 + 28].periph_state; }},
      {"system_info_data Periph Liquid 56 srm 28 module 0 state 0 -> 1",
       {.type = 17, .index = 56, .code = 7},
       [](const system_info_data& r) { return r.liquid[28].periph_state; }},
      {"system_info_data Periph wPrism 6 state 0 -> 1",
       {.type = 18, .index = 6, .code = 7},
       [](const system_info_data& r) { return r.wprism[6].periph_state; }},
      {"system_info_data Periph TessikFirmer 7 state 0 -> 1",
       {.type = 19, .index = 7, .code = 7},
       [](const system_info_data& r) { return r.tessik_firmer[7].periph_state; }},
      {"system_info_data Periph Retrovel 8 state 0 -> 1",
       {.type = 20, .index = 8, .code = 7},
       [](const system_info_data& r) { return r.retrovel[8].periph_state; }},
  };
  for (const bool with_option : {true, false}) {
    for (const PeriphTypeCase& c : cases) {
      SCOPED_TRACE(std::string(c.line) + " type " + std::to_string(c.report.type) + (with_option ? " logged" : ""));
      // Without this the second LNM1 case, and the whole second pass, would find the state already
      // 1 and see no change to log.
      reset_system_info();
      ScopedOption option(opt::d_system_info, with_option ? 1 : 0);
      basic({c.report});
      EXPECT_EQ(c.state(record_), PERIPH_ACTIVE);
      const std::vector<std::string> lines = take_log_line_texts();
      // The state has to change in both passes; the option decides about the line alone. Type 8
      // has an empty line and stays silent even with the option on.
      if (with_option && *c.line != '\0') {
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
      } else {
        EXPECT_TRUE(lines.empty());
      }
    }
  }
}

// Bit 0 of byte 0 is the active flag, and for the NBM a clear flag makes the handler pass over the
// entry even though code 7 says running. The second packet sets the flag, so the state and the
// counters are both taken: 100 becomes the frame count, and an error share of 10.0 % gives
// communication quality 2.
TEST_F(PeriphStatsPacketTest, AnNbmEntryCountsOnlyWithItsValidBit) {
  basic({{.type = 1, .code = 7, .byte0 = 0}});
  EXPECT_EQ(record_.nbm.entry.periph_state, PERIPH_INACTIVE);
  rs485({{.type = 1, .code = 7, .byte0 = 1, .counters = {100, 50, 10, 0, 0}}});
  EXPECT_EQ(record_.nbm.entry.periph_state, PERIPH_ACTIVE);
  EXPECT_EQ(record_.nbm.frame_count, 100);
  EXPECT_FLOAT_EQ(record_.nbm.error_percent[0], 10.0f);
  EXPECT_EQ(record_.nbm.comm_quality, 2);
}

TEST_F(PeriphStatsPacketTest, IgnoredTypesChangeNothingAndAnUnknownTypeIsAlwaysLogged) {
  basic({{.type = 2, .code = 7}, {.type = 5, .code = 7}, {.type = 6, .code = 7}, {.type = 21, .code = 7}});
  // The comparison runs over the whole record, so a stray write to any field by types 2, 5 or 6
  // fails the test, not just a changed state.
  const system_info_data zero{};
  EXPECT_EQ(std::memcmp(&record_, &zero, sizeof zero), 0);
  EXPECT_EQ(effects_.publications, 0);
  EXPECT_EQ(take_log_line_texts(),
            std::vector<std::string>{"process_system_info_periph_stats: unknown periph type 21"});
}

TEST_F(PeriphStatsPacketTest, AnIndexBeyondItsFamilySkipsTheEntryAndTheNextIsStillApplied) {
  // This option brings out the state change lines too, as the CPM's line at the end shows.
  ScopedOption option(opt::d_detailed_log, 1);
  // The first entries probe the edges: SRM 54 and kRotor 109 are accepted elsewhere in these
  // tests, while 55 and 110 are refused here. The valid CPM entry comes last to show that nine
  // refusals in a row do not end the loop over the packet.
  basic({{.type = 11, .index = 55, .code = 7},
         {.type = 12, .index = 110, .code = 7},
         {.type = 13, .index = 255, .code = 7},
         {.type = 14, .index = 55, .code = 7},
         {.type = 17, .index = 111, .code = 7},
         {.type = 18, .index = 55, .code = 7},
         {.type = 19, .index = 200, .code = 7},
         {.type = 20, .index = 55, .code = 7},
         {.type = 0, .index = 4, .code = 7},
         {.type = 10, .code = 7}});
  system_info_data expected{};
  expected.cpm.periph_state = PERIPH_ACTIVE;
  // An active report also marks the module as seen, so the expected record differs from a zeroed
  // one in these two fields.
  expected.cpm.seen = 1;
  EXPECT_EQ(std::memcmp(&record_, &expected, sizeof expected), 0) << "only the CPM's entry written";
  const std::vector<std::string> lines = take_log_line_texts();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "process_system_info_periph_stats: periph type 11 index 55 out of range");
  EXPECT_EQ(lines[4], "process_system_info_periph_stats: periph type 17 index 111 out of range");
  EXPECT_EQ(lines[8], "process_system_info_periph_stats: periph type 0 index 4 out of range");
  EXPECT_EQ(lines[9], "system_info_data Periph CPM state 0 -> 1");
}

TEST_F(PeriphStatsPacketTest, ACountBeyondTheBodyIsCutToTheEntriesItHolds) {
  ScopedOption option(opt::d_system_info, 1);
  // The override writes 255 as the count although one entry is filled in. The rest of the body
  // stays zero and is read as entries too.
  std::vector<uint8_t> body = periph_stats_body(false, {{.type = 10, .code = 7}}, 255);
  // Entries start at byte 20 and take 5 bytes, so entry 69 begins at 20 + 345 = 365. Its byte 1
  // carries the type shifted left by three, here 88, byte 2 the index and byte 3 the state code.
  // Finding SRM 9 active proves that the cut count still reaches the last entry.
  body[20 + 69 * 5 + 1] = 11 << 3;  // the last entry the body holds: SRM 9, running
  body[20 + 69 * 5 + 2] = 9;
  body[20 + 69 * 5 + 3] = 7;
  status_.process_basic_periph_stats(body, &field_map_stop_, 1'000'000);
  EXPECT_EQ(record_.cpm.periph_state, PERIPH_ACTIVE);
  EXPECT_EQ(record_.srm[9].periph_state, PERIPH_ACTIVE);
  std::vector<std::string> lines = take_log_line_texts();
  ASSERT_FALSE(lines.empty());
  // The complaint about the count comes before the entries are applied, so it is the first line;
  // the state changes are logged after it.
  EXPECT_EQ(lines[0], "process_system_info_periph_stats: count 255 out of range");

  // The override is a 64-bit value, so 0xFFFFFFFF is not negative there and is written as four
  // 0xFF bytes. The handler reads them as -1 and again falls back to the entries the body holds,
  // so the Incab entry is applied instead of the packet being dropped.
  const std::vector<uint8_t> rs485_body = periph_stats_body(true, {{.type = 9, .code = 7}}, 0xFFFFFFFF);
  status_.process_rs485_periph_stats(rs485_body, &field_map_stop_, 1'000'000);
  EXPECT_EQ(record_.incab.entry.periph_state, PERIPH_ACTIVE);
  lines = take_log_line_texts();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "process_system_info_periph_stats: count -1 out of range");

  // Eighteen bytes end in the middle of the count, which occupies bytes 16 to 19. Nothing is
  // asserted: the call just has to return, and a read past the end would show under a memory
  // checker.
  const std::vector<uint8_t> short_body(body.begin(), body.begin() + 18);
  status_.process_basic_periph_stats(short_body, &field_map_stop_, 1'000'000);  // no entries, no read past it
}

TEST_F(PeriphStatsPacketTest, TheLintrelCounterEventFollowsItsRiseFromBelowTwo) {
  struct Case {
    int type;
    int from;
    int to;
    bool posted;
  };
  // The event needs a count below 2 before and of at least 2 after. 0 -> 9 qualifies although it
  // skips 2 itself, 2 -> 3 starts too high and 1 -> 1 never gets there. Type 4 reports as
  // component 1, type 3 as component 0.
  const Case cases[] = {{3, 1, 2, true}, {3, 0, 9, true}, {3, 2, 3, false}, {3, 1, 1, false}, {4, 1, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + ": " + std::to_string(c.from) + " -> " + std::to_string(c.to));
    reset_system_info();
    basic({{.type = c.type, .code = 7, .counter = c.from}});
    // The packet that sets the starting count can post the event itself: after the reset, a start
    // of 2 is a rise from 0. Dropping the recorded calls keeps that out of the count below.
    outputs_.calls.clear();
    basic({{.type = c.type, .code = 7, .counter = c.to}});
    const std::string event =
        "event 702 component " + std::to_string(c.type == 4 ? 1 : 0) + " active 1 popup 1 details ''";
    EXPECT_EQ(count_calls(event), c.posted ? 1 : 0);
  }
}

TEST_F(PeriphStatsPacketTest, ModulesBecomingActiveHaveTheirConfigurationGroupSentAgain) {
  // Code 5 is a running update, at 20 >> 1 = 10 percent, and code 0 is no module. Neither is
  // active, so nothing is sent yet.
  basic({{.type = 13, .index = 2, .code = 5, .byte0 = 20}, {.type = 17, .index = 10, .code = 0}});
  EXPECT_EQ(count_calls("resend group 42"), 0);
  basic({{.type = 13, .index = 2, .code = 7},
         {.type = 17, .index = 10, .code = 7},
         {.type = 17, .index = 11, .code = 6}});
  // The same packet again finds the modules already active, so the counts below stay at one.
  // Resending follows the change into the active state, not the state itself.
  basic({{.type = 13, .index = 2, .code = 7},
         {.type = 17, .index = 10, .code = 7},
         {.type = 17, .index = 11, .code = 6}});
  EXPECT_EQ(count_calls("resend group 42"), 1);
  // Liquid indexes 10 and 11 are modules 0 and 1 of SRM 5. They bring groups 38 and 39 once each,
  // and code 6 is enough to count as becoming active.
  EXPECT_EQ(count_calls("resend group 38"), 1);
  EXPECT_EQ(count_calls("resend group 39"), 1);
}

TEST_F(PeriphStatsPacketTest, AnLnm1BecomingActiveSendsTheLiquidStateAndItsGroup) {
  basic({{.type = 3, .code = 7}});
  // The three numbers are LNM1 active, any LNM active and NBM active, so the liquid state is
  // posted with the new LNM1 state already counted in.
  EXPECT_EQ(count_calls("lnm liquid 1 1 0"), 1);
  EXPECT_EQ(count_calls("resend group 15"), 1);
  basic({{.type = 3, .code = 7}});
  EXPECT_EQ(count_calls("resend group 15"), 1);
  EXPECT_EQ(record_.lnm1_active, 1);
  EXPECT_EQ(record_.lnm_any, 1);
}

TEST_F(PeriphStatsPacketTest, AConnectorUpdateSetsTheStatusLeavesTestStandModeAndStopsTheFieldMapOnce) {
  ASSERT_TRUE(record_.set_system_mode(4));
  // Entering mode 4 has itself been recorded, so it is dropped; the list then holds just the mode
  // change the update causes.
  effects_.modes.clear();
  basic({{.type = 0, .index = 1, .code = 5, .byte0 = 40}});
  EXPECT_EQ(record_.system_status, 1);
  // Byte 0 is the percentage doubled plus the active flag, so 40 stands for 20 percent.
  EXPECT_EQ(record_.tk_slots[1].progress, 20);
  EXPECT_EQ(effects_.modes, std::vector<int>{0});
  EXPECT_EQ(field_map_stop_, 1);
  EXPECT_EQ(system_info_shared_copy().system_status, 1) << "published";

  field_map_stop_ = 0;
  basic({{.type = 0, .index = 1, .code = 5, .byte0 = 60}});
  EXPECT_EQ(field_map_stop_, 0) << "the update had begun before";
  // No report has ended the connector's update, yet the SRM's start sets the flag again. The stop
  // depends on a module entering its update, not on the system status, which is already 1.
  basic({{.type = 11, .index = 3, .code = 5}});
  EXPECT_EQ(field_map_stop_, 1) << "an SRM update begins";
}

TEST_F(PeriphStatsPacketTest, UpdatesOfOtherFamiliesNeitherSetTheStatusNorStopTheFieldMap) {
  basic({{.type = 14, .index = 1, .code = 5}, {.type = 3, .code = 5}, {.type = 1, .code = 5, .byte0 = 1}});
  EXPECT_EQ(record_.system_status, 0);
  EXPECT_EQ(field_map_stop_, 0);
  // Three modules begin updating in one packet, but the status window is asked for once. The jump
  // also happens for families that leave the system status at 0.
  EXPECT_EQ(count_calls("system status window"), 1);
}

TEST_F(PeriphStatsPacketTest, ATestStandUpdateEntersTestStandModeAndClearsTheConnectorAndSrmInformation) {
  record_.tk_slots[0].periph_state = PERIPH_ACTIVE;
  // The two tables are inverses: SRM 0 sits on row 4 and row 4 holds SRM 0. Both directions have
  // to be cleared, or one would still point at the other. The cleared value is 0xFF because 0 is a
  // valid number in either table.
  record_.srm_row[0] = 4;
  record_.row_srm[4] = 0;
  rs485({{.type = 8, .code = 5, .byte0 = 10}});
  EXPECT_EQ(effects_.modes, std::vector<int>{4});
  EXPECT_EQ(record_.system_status, 1);
  EXPECT_EQ(record_.tk_slots[0].periph_state, PERIPH_LOST);
  EXPECT_EQ(record_.srm_row[0], 0xFF);
  EXPECT_EQ(record_.row_srm[4], 0xFF);
  // The record started zeroed, so 0xFF here shows that the firmware bytes were overwritten even
  // for slot 3, which never reported anything.
  EXPECT_EQ(record_.tk_firmware[3][15], 0xFF);
  EXPECT_EQ(hooks_.calls, std::vector<std::string>{"tk slot changed"});
}

TEST_F(PeriphStatsPacketTest, ALongUpdateJumpsOnceAndAgainOnlyAfterMoreThanTenSecondsWithoutIt) {
  ScopedOption option(opt::d_window, 1);
  const PeriphReport updating{.type = 10, .code = 5, .byte0 = 100};
  const PeriphReport running{.type = 10, .code = 7};
  int64_t now = 1'000'000;
  for (int i = 0; i < 120; ++i, now += 1'000'000) basic({updating}, now);  // two minutes
  EXPECT_EQ(count_calls("system status window"), 1);
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"system_info_data::jump_to_diag_page_if_needed calling "
                                                            "Gui::show_system_status_window"});
  // The loop has already moved the time on, so the last update packet was one second earlier, at
  // 120 s.
  const int64_t last_flagged = now - 1'000'000;
  basic({running}, last_flagged + 5'000'000);
  // This comes at 130 s, exactly 10 s after the last update packet, and does not count as a new
  // update. It also restarts the measurement, so the next limit is 140 s.
  basic({updating}, last_flagged + 10'000'000);
  EXPECT_EQ(count_calls("system status window"), 1) << "10 s exactly is no pause";
  basic({running}, last_flagged + 15'000'000);
  // At 140.000001 s the pause is one microsecond over 10 s, which is enough for a second jump.
  basic({updating}, last_flagged + 20'000'001);
  EXPECT_EQ(count_calls("system status window"), 2);
}

}  // namespace
