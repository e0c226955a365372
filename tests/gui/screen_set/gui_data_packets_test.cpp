// What the packets with more than a copy do: the configurations and what is
// compared before their copy, the summary and the result queues, the test
// log and print preview, the text log, the periph tables, the screenshot
// tour, the swath transfer ends and the test packets' debug lines.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "SummaryData.pb.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/boundary_recording/boundary_recorder.h"
#include "gui/gui_data/commit_verdicts.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/screen_set/screenshot_tour.h"
#include "gui/window/data_jobs.h"
#include "options/options.h"
#include "packets/gui_test_records.h"
#include "packets/mapping_control_packets.h"
#include "support/posted_popups.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"
#include "support/test_display.h"

namespace {

using veltrin::config::PlanterConfig;

// A snapshot of a planter with these rows and active flags.
ThreadComm::ConfigData config_with_rows(uint32_t rows, const std::vector<bool>& active) {
  // The row count and the flag list are set independently, so a case can give fewer or more flags
  // than rows.
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(rows);
  for (const bool flag : active) config.mutable_planter()->add_row_active(flag);
  ThreadComm::ConfigData data;
  data.config = veltrin::config::ConfigRef(std::make_shared<PlanterConfig>(config),
                                           std::make_shared<veltrin::config::CTDependencyList>());
  return data;
}

void post_config(const ThreadComm::ConfigData& data) { post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data); }

// The packet is constructed in place in memory from gui_in_alloc, and gui_in_post then hands it to
// the queue. Nothing touches it here after that.
void post_system_info(uint8_t mode, uint32_t version = 0, uint8_t flags = 0) {
  void* memory = ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket));
  auto* packet = new (memory) GuiSystemInfoPacket{};
  packet->type = GUI_DATA_IN_SYSTEM_INFO;
  packet->record.system_mode = mode;
  packet->record.flags = flags;
  packet->record.hardware_version = version;
  ThreadComm::gui_in_post(packet);
}

// Empties the mapping thread's queue and returns the packet types in posting order. A packet
// begins with its type as a 32-bit word, which is read before release_packet gives the memory
// back.
std::vector<int32_t> mapping_types() {
  std::vector<int32_t> types;
  while (void* packet = ThreadComm::mapping_control_in_pop()) {
    types.push_back(*static_cast<const int32_t*>(packet));
    release_packet(packet);
  }
  return types;
}

// In change word 0, bit 0x400 is set for each configuration that arrives, while 0x20000 needs a
// difference in the row flags. The difference can be seen only if the comparison runs before the
// copy overwrites the held flags.
TEST_F(GuiDataTest, AConfigurationIsCopiedAndComparedRowByRowFirst) {
  start_clock();
  post_config(config_with_rows(4, {true, true, false, true}));
  tick_after(167'000);
  EXPECT_NE(all_.last(0) & 0x400, 0u);
  EXPECT_NE(all_.last(0) & 0x20000, 0u) << "the held list was empty";
  EXPECT_EQ(model().config_received(), 1);
  EXPECT_EQ(model().config().config.config().planter().num_rows(), 4u);

  struct Case {
    const char* what;
    uint32_t rows;
    std::vector<bool> active;
    bool changed;
  };
  std::vector<bool> sixty_on(60, true);
  // Rows are compared up to index 53. A change at 55 is therefore passed over, while one at 53
  // counts, which the last two cases show from either side of the limit.
  std::vector<bool> sixty_changed_late = sixty_on;
  sixty_changed_late[55] = false;
  std::vector<bool> sixty_changed_early = sixty_on;
  sixty_changed_early[53] = false;
  // The order of the cases matters, since each is compared with the configuration the one before
  // it left, even when that one reported no change. "A longer list" follows {true, false, true,
  // true} and repeats those four flags, so the fifth entry alone makes the difference. In the case
  // before it, index 2 changes, but with two rows that lies past the end.
  const Case cases[] = {
      {"same layout", 4, {true, true, false, true}, false},
      {"a flag differs", 4, {true, false, false, true}, true},
      {"only the row count grows", 3, {true, false, false, true}, false},
      {"a flag beyond the row count", 2, {true, false, true, true}, false},
      {"a longer list", 4, {true, false, true, true, true}, true},
      {"sixty rows", 60, sixty_on, true},
      {"a flag beyond row 53", 60, sixty_changed_late, false},
      {"row 53", 60, sixty_changed_early, true},
  };
  for (const Case& c : cases) {
    post_config(config_with_rows(c.rows, c.active));
    // The recorded calls of the previous case go first, so that last(0) cannot return an older
    // word.
    all_.calls.clear();
    tick_after(167'000);
    EXPECT_EQ((all_.last(0) & 0x20000) != 0, c.changed) << c.what;
    EXPECT_NE(all_.last(0) & 0x400, 0u) << c.what;
  }
}

// The manager posts the configuration of an applied commit, then its
// verdict: the handler runs at the tick, on the GTK thread, over the
// configuration the commit made.
TEST_F(GuiDataTest, ACommitVerdictIsHeardAtTheTickOverTheConfigurationPostedBeforeIt) {
  start_clock();
  std::vector<std::string> heard;
  // on_gui_thread wraps the handler so that calling the result merely queues the verdict. The
  // handler reads the model when it runs, so the 16 in its text proves that the configuration
  // posted before it was already applied.
  const veltrin::config::CommitCallback callback = Gui::on_gui_thread([&](const veltrin::config::CommitVerdict& v) {
    heard.push_back(v.sentence() + "/" + std::to_string(model().config().config.config().planter().num_rows()));
  });
  post_config(config_with_rows(16, {}));
  // The first result is the validation and succeeds; the second is the saving and fails. The
  // sentence comes out as the text of the failed one.
  callback({veltrin::config::ValidationResult::success(),
            veltrin::config::ValidationResult::failure("Error saving the updated configuration data.")});
  EXPECT_TRUE(heard.empty()) << "never on the posting thread";
  tick_after(167'000);
  EXPECT_EQ(heard, std::vector<std::string>{"Error saving the updated configuration data./16"});
  // A further tick finds nothing left to run, so a verdict is delivered a single time.
  tick_after(167'000);
  EXPECT_EQ(heard.size(), 1u) << "once";
}

// Bit 0x800 reports that a display configuration arrived, and 0x1000 that its units differ from
// the held ones. Changing the units sets both, 0x1800; changing the backlight mode alone sets just
// 0x800.
TEST_F(GuiDataTest, TheDisplayUnitsAreComparedBeforeTheCopy) {
  start_clock();
  DisplayConfig display;
  display.display_units = 1;
  post_struct<GuiDisplayConfigPacket>(GUI_DATA_IN_DISPLAY_CONFIG, display);
  // config_complete() needs this packet as well as the display configuration, which is why it is
  // posted in the same pass.
  post_config(config_with_rows(1, {true}));
  tick_after(167'000);
  EXPECT_EQ(all_.last(0) & 0x1800, 0x1800u);
  EXPECT_TRUE(model().config_complete());
  display.backlight_mode = 3;
  post_struct<GuiDisplayConfigPacket>(GUI_DATA_IN_DISPLAY_CONFIG, display);
  tick_after(167'000);
  EXPECT_EQ(all_.last(0) & 0x1800, 0x800u);
  EXPECT_EQ(model().display_config().backlight_mode, 3);
}

// A planter configuration alone is not enough: the display part has its own received mark, which
// stays 0 here.
TEST_F(GuiDataTest, TheConfigurationIsCompleteOnlyWithBothParts) {
  EXPECT_FALSE(model().config_complete());
  post_config(config_with_rows(1, {true}));
  model().tick();
  EXPECT_FALSE(model().config_complete());
  EXPECT_EQ(model().display_config_received(), 0);
}

// Bit 0x40000 comes with each packet, 0x80000 only when the mode differs from the held one. The
// first case expects no mode bit, because the model starts with mode 0.
TEST_F(GuiDataTest, TheSameSystemInformationTwiceSetsTheModeBitOnlyForAChange) {
  start_clock();
  const struct {
    uint8_t mode;
    bool mode_bit;
  } cases[] = {{0, false}, {0, false}, {2, true}, {2, false}, {1, true}};
  for (const auto& c : cases) {
    post_system_info(c.mode);
    all_.calls.clear();
    tick_after(167'000);
    EXPECT_NE(all_.last(0) & 0x40000, 0u);
    EXPECT_EQ((all_.last(0) & 0x80000) != 0, c.mode_bit) << int{c.mode};
  }
  // Five packets arrived, yet the value is 1: it marks that information was received and does not
  // count.
  EXPECT_EQ(model().system_info_received(), 1);
  EXPECT_FALSE(model().system_mode_is_2());
}

TEST_F(GuiDataTest, TheSystemInformationAnswersItsTests) {
  post_system_info(2, 8'250'000, 0x3);
  model().tick();
  EXPECT_TRUE(model().system_mode_is_2());
  // The posted flags 0x3 contain 0x2 but not 0x4.
  EXPECT_TRUE(model().system_info_flags(0x2));
  EXPECT_FALSE(model().system_info_flags(0x4));
  // The range includes its lower end and excludes its upper one: 8'200'000 is in and 8'300'000 is
  // out. With the omap option the lower end moves up to 8'220'000, so 8'219'999 falls out although
  // it would pass without the option.
  const struct {
    uint32_t version;
    int omap;
    bool in_range;
  } cases[] = {{8'199'999, 0, false}, {8'200'000, 0, true},  {8'299'999, 0, true},
               {8'300'000, 0, false}, {8'219'999, 1, false}, {8'220'000, 1, true}};
  for (const auto& c : cases) {
    // The option stays set through both the posting and the question, and goes back at the end of
    // each round, so the cases do not affect one another.
    ScopedOption omap(opt::omap, c.omap);
    post_system_info(2, c.version);
    model().tick();
    EXPECT_EQ(model().version_in_range(), c.in_range) << c.version << " omap " << c.omap;
  }
}

// Both packets are applied in one pass before the subscribers are told, so there is a single call
// and the later summary is the one held.
TEST_F(GuiDataTest, TwoSummariesInOnePassKeepTheSecondAndSetOneBit) {
  start_clock();
  auto first = std::make_unique<veltrin::protobuf::SummaryData>();
  first->set_pass_count(1);
  auto second = std::make_unique<veltrin::protobuf::SummaryData>();
  second->set_pass_count(2);
  // The packet takes over the summary through the unique_ptr; the test must not use first or
  // second afterwards.
  post_struct<GuiSummaryDataPacket>(GUI_DATA_IN_SUMMARY_DATA, std::move(first));
  post_struct<GuiSummaryDataPacket>(GUI_DATA_IN_SUMMARY_DATA, std::move(second));
  tick_after(167'000);
  ASSERT_NE(model().summary_data(), nullptr);
  EXPECT_EQ(model().summary_data()->pass_count(), 2u);
  EXPECT_EQ(all_.calls.size(), 1u);
  EXPECT_NE(all_.last(1) & 0x100, 0u);
  // A null summary is a valid packet and empties the held one, so a reader of summary_data() has
  // to allow for null.
  post_struct<GuiSummaryDataPacket>(GUI_DATA_IN_SUMMARY_DATA, nullptr);
  tick_after(167'000);
  EXPECT_EQ(model().summary_data(), nullptr);
}

// Taking the event resets it to 0, which also serves as the answer when none is waiting.
TEST_F(GuiDataTest, TheSummaryEventIsFetchedAndClearedOnce) {
  post_value(GUI_DATA_IN_SUMMARY_EVENT, 5);
  model().tick();
  EXPECT_EQ(model().take_summary_event(), 5);
  EXPECT_EQ(model().take_summary_event(), 0);
}

// A job result that counts its destruction.
class CountedResult : public GuiResult {
 public:
  // The counter is borrowed, so it must outlive each result that points to it, including results
  // still queued in the model.
  CountedResult(int id, int* destroyed) : id_(id), destroyed_(destroyed) {}
  ~CountedResult() override { ++*destroyed_; }
  int id() const { return id_; }

 private:
  int id_;
  int* destroyed_;
};

// Gives -1 for an empty pointer. The cast is unchecked and holds because the tests that use it
// post no other kind of result. When given a temporary from pop_result, the result is destroyed
// once the id has been read.
int id_of(const std::unique_ptr<GuiResult>& result) {
  return result == nullptr ? -1 : static_cast<const CountedResult&>(*result).id();
}

// The queue holds ten results and drops the oldest when an eleventh arrives. Of ids 1 to 11,
// number 1 is destroyed during the pass, and reading then starts at 2 in arrival order.
TEST_F(GuiDataTest, ElevenResultsWithoutAReaderKeepTheNewestTen) {
  start_clock();
  int destroyed = 0;
  for (int id = 1; id <= 11; ++id) {
    post_struct<GuiResultPacket>(GUI_DATA_IN_SOIL_SURVEY_RESULT, std::make_unique<CountedResult>(id, &destroyed));
  }
  tick_after(167'000);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(model().queued_results(1), 10u);
  EXPECT_NE(all_.last(1) & 0x2000, 0u);
  EXPECT_EQ(id_of(model().pop_result(1)), 2);
  EXPECT_EQ(id_of(model().pop_result(1)), 3);
  // Queue 2 exists but is empty; 0 and 4 lie outside the queues 1 to 3. The answer is null in each
  // case, so a caller cannot tell them apart.
  EXPECT_EQ(model().pop_result(2), nullptr);
  EXPECT_EQ(model().pop_result(0), nullptr);
  EXPECT_EQ(model().pop_result(4), nullptr);
  // The model is destroyed while the local counter is still alive, since the eight queued results
  // write to it as they go. A new model on the same clock then takes its place.
  Gui::destroy_gui_data();
  EXPECT_EQ(destroyed, 3 + 8);  // the two read and dropped here, the eight left with the model
  Gui::create_gui_data(clock_);
}

// Soil survey results go to queue 1, new field results to queue 2 and multi-part results to queue
// 3.
TEST_F(GuiDataTest, EachResultKindHasItsQueueAndANullResultQueuesNothing) {
  start_clock();
  int destroyed = 0;
  post_struct<GuiResultPacket>(GUI_DATA_IN_NEW_FIELD_RESULT, std::make_unique<CountedResult>(7, &destroyed));
  post_struct<GuiResultPacket>(GUI_DATA_IN_MULTI_PART_RESULT, std::make_unique<CountedResult>(8, &destroyed));
  tick_after(167'000);
  EXPECT_EQ(id_of(model().pop_result(2)), 7);
  EXPECT_EQ(id_of(model().pop_result(3)), 8);
  // A null result neither takes up a place in the queue nor sets the bit that announces a result,
  // so a subscriber is not called to fetch nothing.
  post_struct<GuiResultPacket>(GUI_DATA_IN_SOIL_SURVEY_RESULT, nullptr);
  all_.calls.clear();
  tick_after(167'000);
  EXPECT_EQ(all_.last(1) & 0x2000, 0u);
  EXPECT_EQ(model().queued_results(1), 0u);
}

// Bit 0x10000 of word 1 marks each arrival, and 0x40000 a kind that differs from the held one.
// Comparing after the copy would find the two equal and lose the second bit. The repeated 2 and
// the repeated 0 show the quiet case.
TEST_F(GuiDataTest, ThePlantingDataStateIsComparedBeforeTheCopy) {
  start_clock();
  const struct {
    int32_t kind;
    bool changed;
  } cases[] = {{2, true}, {2, false}, {1, true}, {0, true}, {0, false}};
  for (const auto& c : cases) {
    ReplayState state;
    state.kind = c.kind;
    state.ground_speed = 4.5f;
    post_block(GUI_DATA_IN_PLANTING_DATA_STATE, state);
    all_.calls.clear();
    tick_after(167'000);
    EXPECT_NE(all_.last(1) & 0x10000, 0u);
    EXPECT_EQ((all_.last(1) & 0x40000) != 0, c.changed) << c.kind;
    EXPECT_EQ(model().planting_data_record().kind, c.kind);
  }
}

TEST_F(GuiDataTest, TheLightLevelChangesTheModelButCallsNoSubscriber) {
  start_clock();
  post_struct<GuiLightLevelPacket>(GUI_DATA_IN_LIGHT_LEVEL, 0.25f);
  // The messages are processed directly here instead of through a tick. The value is exact in a
  // float, so plain equality is enough.
  model().process_messages(true, false);
  EXPECT_EQ(model().light_level(), 0.25f);
  EXPECT_TRUE(all_.calls.empty());
}

TEST_F(GuiDataTest, TheTransferStateAndTheReplayConfigurationAreCopied) {
  start_clock();
  FieldMapTransferState transfer;
  transfer.error = "no drive";
  transfer.years.resize(2);
  transfer.years[1].year = 2024;
  post_struct<GuiTransferStatePacket>(GUI_DATA_IN_TRANSFER_STATE, transfer);
  // The replay configuration is held beside the live one and is read through replay_config(), not
  // config(). The two packets report in separate bits of word 1: 0x8000 for the transfer state and
  // 0x20000 for the replay configuration.
  ThreadComm::ConfigData replay = config_with_rows(2, {false, true});
  post_struct<GuiReplayConfigPacket>(GUI_DATA_IN_REPLAY_CONFIG, replay);
  tick_after(167'000);
  EXPECT_EQ(model().transfer_status().error, "no drive");
  ASSERT_EQ(model().transfer_status().years.size(), 2U);
  EXPECT_EQ(model().transfer_status().years[1].year, 2024);
  EXPECT_NE(all_.last(1) & 0x8000, 0u);
  EXPECT_EQ(model().replay_config().config.config().planter().num_rows(), 2u);
  EXPECT_NE(all_.last(1) & 0x20000, 0u);
}

TEST_F(GuiDataTest, TheClientFarmFieldSelectionIsCopied) {
  start_clock();
  veltrin::protobuf::ClientFarmFieldSingleConfig selection;
  selection.mutable_field()->set_name("North 40");
  post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
  tick_after(167'000);
  EXPECT_EQ(model().cff_selection().field().name(), "North 40");
  // The bit belongs to word 0. The same 0x8000 in word 1 reports the transfer state, so a mask has
  // a meaning only together with its word.
  EXPECT_NE(all_.last(0) & 0x8000, 0u);
}

// The packet's number decides the bit and its text decides the log, independently. Text with 0 is
// appended with a line end but sets no bit; empty text with 1 sets the bit and adds not even a
// line end.
TEST_F(GuiDataTest, TextLinesAreAppendedAndTheFlagSetsTheBitWithOrWithoutText) {
  start_clock();
  post_struct<GuiRawGpsTextPacket>(GUI_DATA_IN_TEXT_LINE, 0, std::string("$GPGGA,1"));
  tick_after(167'000);
  EXPECT_EQ(model().text_log(), "$GPGGA,1\n");
  EXPECT_EQ(all_.last(1) & 0x80000, 0u);
  post_struct<GuiRawGpsTextPacket>(GUI_DATA_IN_TEXT_LINE, 1, std::string());
  all_.calls.clear();
  tick_after(167'000);
  EXPECT_EQ(model().text_log(), "$GPGGA,1\n");
  EXPECT_NE(all_.last(1) & 0x80000, 0u);
  model().truncate_text_log(3);
  EXPECT_EQ(model().text_log(), "$GP");
  // Truncating to more than the present length leaves the log alone; it neither pads nor fails.
  model().truncate_text_log(10);
  EXPECT_EQ(model().text_log(), "$GP");
}

TEST_F(GuiDataTest, TheTextLogKeepsItsNewestWholeLinesWithinItsLimit) {
  // The append below starts at position 1 of this string, so a posted line is one digit and 998
  // x's. With its line end that makes 1000 bytes, and a log cut at whole lines has a length
  // divisible by 1000.
  const std::string line(999, 'x');  // 1000 bytes with its line end
  // Five lines more than fit, so exactly the first five have to go.
  const int lines = static_cast<int>(Gui::kTextLogLimit / 1000) + 5;
  for (int i = 0; i < lines; ++i) {
    post_struct<GuiRawGpsTextPacket>(GUI_DATA_IN_TEXT_LINE, 0, std::to_string(i % 10).append(line, 1));
  }
  model().tick();
  const std::string& log = model().text_log();
  EXPECT_LE(log.size(), Gui::kTextLogLimit);
  EXPECT_EQ(log.size() % 1000, 0u);
  EXPECT_EQ(log.size(), (Gui::kTextLogLimit / 1000) * 1000);
  EXPECT_EQ(log.back(), '\n');
  // The digit tells which line is now the first. The number of lines posted minus the number kept
  // is 5, so the log has to begin with the line of index 5.
  EXPECT_EQ(log.front(), std::to_string((lines - static_cast<int>(log.size() / 1000)) % 10)[0]);
  // The oversized line pushes out the older lines too and is then dropped itself, so the log ends
  // up empty instead of keeping its former text.
  post_struct<GuiRawGpsTextPacket>(GUI_DATA_IN_TEXT_LINE, 0, std::string(Gui::kTextLogLimit + 10, 'y'));
  model().tick();
  EXPECT_TRUE(model().text_log().empty()) << "a line longer than the limit cannot be kept whole";
}

TEST_F(GuiDataTest, TheSystemLogFiguresAreKept) {
  start_clock();
  post_struct<GuiSyslogActiveEventsPacket>(GUI_DATA_IN_SYSLOG_COUNT, 1);
  void* memory = ThreadComm::gui_in_alloc(sizeof(GuiSyslogPagePacket));
  // This packet is built by hand because two of its fields are filled in after construction. Its
  // type is left to the packet's own initialiser.
  auto* page = new (memory) GuiSyslogPagePacket{};
  page->head = 3;
  page->records.resize(2);
  page->records[1].text = "Row 4 failure";
  ThreadComm::gui_in_post(page);
  tick_after(167'000);
  EXPECT_EQ(model().syslog_count(), 1);
  EXPECT_EQ(model().syslog_page().head, 3);
  ASSERT_EQ(model().syslog_page().records.size(), 2u);
  EXPECT_EQ(model().syslog_page().records[1].text, "Row 4 failure");
  // The count and the page each have their bit in word 2, and both have to be set, hence the
  // comparison with the full mask.
  EXPECT_EQ(all_.last(2) & 0x18000, 0x18000u);
  EXPECT_FALSE(model().syslog_page_changed());
  post_struct<GuiSyslogPagePacket>();
  // With false as its first argument the pass applies the packet and leaves the changed mark up.
  // The pass with true further down takes the mark away, as the tick above did.
  model().process_messages(false, false);
  EXPECT_TRUE(model().syslog_page_changed());
  // A page replaces the held one as a whole; the two former records are not merged with the empty
  // page.
  EXPECT_TRUE(model().syslog_page().records.empty());
  model().process_messages(true, false);
  EXPECT_FALSE(model().syslog_page_changed());
}

// The packets carry the tables in other units than the model, which gives both as 32-bit words.
// The active table is filled by bytes and the saved one by 64-bit entries, so the expected
// positions have to be converted.
TEST_F(GuiDataTest, ThePeriphTablesAreCopiedAndTheActiveOneCleared) {
  start_clock();
  GuiActivePeriphConfigPacket active{};
  active.type = GUI_DATA_IN_ACTIVE_PERIPH_CONFIG;
  active.table[0] = 7;
  active.table[439] = 0x80;
  GuiSrmPeriphTablePacket saved{};
  saved.type = GUI_DATA_IN_SAVED_PERIPH_CONFIG;
  saved.table[54] = 0x1122334455667788ull;
  post_struct<GuiActivePeriphConfigPacket>(active);
  post_struct<GuiSrmPeriphTablePacket>(saved);
  tick_after(167'000);
  EXPECT_EQ(model().active_periph_valid(), 1);
  EXPECT_EQ(model().active_periph_config()[0], 7);
  // Byte 439 is the last byte of word 109 (4 x 109 + 3). On a little-endian machine that is the
  // highest byte, so 0x80 reads as 0x80000000.
  EXPECT_EQ(static_cast<uint32_t>(model().active_periph_config()[109]), 0x80000000u);
  // Entry 54 covers words 108 and 109, the low half first on a little-endian machine.
  EXPECT_EQ(static_cast<uint32_t>(model().saved_periph_config()[108]), 0x55667788u);
  EXPECT_EQ(static_cast<uint32_t>(model().saved_periph_config()[109]), 0x11223344u);
  EXPECT_NE(all_.last(2) & 0x20000, 0u);
  // Clearing empties the active table and its valid mark but leaves the saved table as it was. It
  // sets the same bit as an arriving table, so subscribers also hear of the clearing.
  post_bare(GUI_DATA_IN_PERIPH_CONFIG_CLEAR);
  all_.calls.clear();
  tick_after(167'000);
  EXPECT_EQ(model().active_periph_valid(), 0);
  EXPECT_EQ(model().active_periph_config()[0], 0);
  EXPECT_EQ(static_cast<uint32_t>(model().saved_periph_config()[109]), 0x11223344u);
  EXPECT_NE(all_.last(2) & 0x20000, 0u);
}

// The fields other than the number are zero, so two records with the same number are equal until a
// test changes one of them.
CalvexUltraTestRecord test_record(int32_t number) {
  CalvexUltraTestRecord record{};
  record.test_number = static_cast<uint32_t>(number);
  return record;
}

CalvexUltraTestSummary log_entry(int32_t number) {
  CalvexUltraTestSummary entry{};
  entry.test_number = number;
  return entry;
}

// The blocks are compared whole with what was posted, so a field lost or shortened on the way
// makes them differ.
TEST_F(GuiDataTest, TestStandBlocksAreKeptAsPosted) {
  start_clock();
  CalvexUltraTestStatus status{};
  status.test_state = CXULTRA_TEST_COMPLETE;
  status.motor_type = 2;
  status.completed_test_selected = 1;
  status.loaded_from_log = 1;
  status.vacuum_alarm = 1;
  post_block(GUI_DATA_IN_CXULTRA_TEST_STATE, status);
  CalvexUltraTestRecord run{};
  run.test_number = 12;
  run.test_end_time = 1'600'000'000;
  std::strcpy(run.customer_name.data(), "Ann");
  std::strcpy(run.memo.data(), "memo");
  std::strcpy(run.seed_description.data(), "1200/lb Flat");
  run.good_spacing_0 = 91.0F;
  run.coefficient_of_precision_1 = 7.0F;
  run.seed_count = 40'000;
  run.doubles_pct = 1.5F;
  run.loss_per_acre = 3.25F;
  post_block(GUI_DATA_IN_CXULTRA_TEST_DATA, run);
  CalvexUltraHistogram histogram{};
  histogram.test_number = 12;
  // 65'000 is above 32'767 and would turn negative in a signed 16-bit count.
  histogram.bins[3] = 65'000;  // beyond 16-bit signed counts
  post_block(GUI_DATA_IN_CXULTRA_HISTOGRAM, histogram);
  all_.calls.clear();
  tick_after(167'000);
  EXPECT_NE(all_.last(2) & (0x2 | 0x4 | 0x20), 0u);
  EXPECT_EQ(model().live().cx_test_state, status);
  // The state is complete, which alone would show the seeds; loaded_from_log is what turns the
  // answer to false.
  EXPECT_FALSE(cx_live_seed_available(model().live().cx_test_state));  // a run loaded from the log has no live seeds
  EXPECT_EQ(model().live().cx_test_data, run);
  EXPECT_TRUE(cx_results_ready(model().live().cx_test_data));
  EXPECT_EQ(model().cx_histogram(), histogram);
}

TEST(CxLiveSeeds, ShownWhileATestRunsAndAfterItUntilAStoredRunIsLoaded) {
  struct Case {
    int32_t test_state;
    int32_t loaded_from_log;
    bool shown;
  };
  // The log mark matters once the test is complete. While a test is running the seeds are shown
  // with the mark set as well, and before running they are not shown.
  const Case cases[] = {
      {CXULTRA_TEST_IDLE, 0, false},     {CXULTRA_TEST_START, 0, false}, {CXULTRA_TEST_RUNNING, 0, true},
      {CXULTRA_TEST_RUNNING, 1, true},   {CXULTRA_TEST_ENDING, 0, true}, {CXULTRA_TEST_COMPLETE, 0, true},
      {CXULTRA_TEST_COMPLETE, 1, false},
  };
  for (const Case& c : cases) {
    CalvexUltraTestStatus status{};
    status.test_state = c.test_state;
    status.loaded_from_log = c.loaded_from_log;
    EXPECT_EQ(cx_live_seed_available(status), c.shown) << c.test_state << " " << c.loaded_from_log;
  }
}

// Rows are keyed by test number and kept in ascending order. Posting 5, 2 and 5 gives two rows,
// the first being 2.
TEST_F(GuiDataTest, TestLogRowsAreKeptByTestNumber) {
  start_clock();
  post_block(GUI_DATA_IN_CXULTRA_LOG_ROW, log_entry(5));
  post_block(GUI_DATA_IN_CXULTRA_LOG_ROW, log_entry(2));
  post_block(GUI_DATA_IN_CXULTRA_LOG_ROW, log_entry(5));
  tick_after(167'000);
  ASSERT_EQ(model().test_log_rows().size(), 2u);
  EXPECT_EQ(model().test_log_rows().begin()->first, 2);
  EXPECT_NE(all_.last(2) & 0x8, 0u);
  // The counter follows the packets, not the rows: the second 5 replaces a row and still counts.
  // The deletion then makes 4 and the clearing 5, so a reader can notice a change that leaves the
  // number of rows the same.
  EXPECT_EQ(model().test_log_changes(), 3u);
  post_value(GUI_DATA_IN_CXULTRA_LOG_DELETE, 2);
  tick_after(167'000);
  ASSERT_EQ(model().test_log_rows().size(), 1u);
  // The unary plus makes a plain value of the field, so that EXPECT_EQ takes no reference to the
  // field itself.
  EXPECT_EQ(+model().test_log_rows().begin()->second.test_number, 5);
  EXPECT_EQ(model().test_log_changes(), 4u);
  post_bare(GUI_DATA_IN_CXULTRA_LOG_CLEAR);
  all_.calls.clear();
  tick_after(167'000);
  EXPECT_TRUE(model().test_log_rows().empty());
  EXPECT_NE(all_.last(2) & 0x8, 0u);
  EXPECT_EQ(model().test_log_changes(), 5u);
}

TEST_F(GuiDataTest, TestRecordsReachThePrintPreviewWhichTellsOfItsChanges) {
  start_clock();
  model().test_print().add_test(test_record(1));
  model().test_print().add_test(test_record(2));
  // This tick uses up the notices caused by the two add_test calls, so that the 0x10 checked below
  // can come only from the changed record.
  tick_after(167'000);
  CalvexUltraTestRecord changed = test_record(2);
  changed.memo[0] = 'm';
  // The arriving record is matched by its test number, so number 2 updates the second entry and
  // the order of the list stays.
  post_block(GUI_DATA_IN_CXULTRA_TEST_DATA, changed);
  all_.calls.clear();
  tick_after(167'000);
  ASSERT_EQ(model().test_print().entries().size(), 2u);
  EXPECT_EQ(model().test_print().entries()[1].memo[0], 'm');
  EXPECT_NE(all_.last(2) & 0x4, 0u);
  // Applying the record makes the preview post a notice of its own to the same queue. The bit
  // shows that it was handled in this pass, and the empty queue checked next shows that none waits
  // for the following one.
  EXPECT_NE(all_.last(2) & 0x10, 0u) << "the preview's notice is drained in the same pass";
  EXPECT_TRUE(take_gui_types().empty());
  // The record now equals the entry, so the preview has nothing to tell. The comparison keeps
  // repeated records from redrawing the preview.
  post_block(GUI_DATA_IN_CXULTRA_TEST_DATA, changed);
  all_.calls.clear();
  tick_after(167'000);
  EXPECT_EQ(all_.last(2) & 0x10, 0u) << "an unchanged record changes no preview";

  // Deleting a test without a log row still takes it from the preview.
  post_value(GUI_DATA_IN_CXULTRA_LOG_DELETE, 1);
  tick_after(167'000);
  ASSERT_EQ(model().test_print().entries().size(), 1u);
  EXPECT_EQ(uint32_t{model().test_print().entries()[0].test_number}, 2u);
  // Clearing the log empties the preview too, again without any log rows.
  post_bare(GUI_DATA_IN_CXULTRA_LOG_CLEAR);
  tick_after(167'000);
  EXPECT_TRUE(model().test_print().entries().empty());
}

TEST_F(GuiDataTest, ThePrintFormatOfTheConfigurationLimitsThePreviewAndArrivingRunsUpdateOnlyListedOnes) {
  // The caller keeps the list within the page; a fifth run is taken.
  for (int32_t number = 1; number <= 5; ++number) model().test_print().add_test(test_record(number));
  // Numbers 1 to 5 are listed and find their entries; 6 to 20 find none and are not added.
  for (int32_t number = 1; number <= 20; ++number) post_block(GUI_DATA_IN_CXULTRA_TEST_DATA, test_record(number));
  model().tick();
  EXPECT_EQ(model().test_print().entries().size(), 5u) << "runs arriving are not listed by themselves";
  ThreadComm::ConfigData summary_format = config_with_rows(1, {true});
  // Print format 1 allows 14 entries, so the five stay. A higher limit does not bring in the runs
  // that arrived earlier.
  summary_format.test_stand.print_format = 1;
  post_config(summary_format);
  model().tick();
  EXPECT_EQ(model().test_print().entries().size(), 5u);
  EXPECT_EQ(model().test_print().limit(), 14u);
  // This configuration leaves the print format at its default, whose limit is four. The list is
  // cut from its end as the configuration is applied: 1 to 4 stay and 5 goes.
  post_config(config_with_rows(1, {true}));
  model().tick();
  ASSERT_EQ(model().test_print().entries().size(), 4u);
  EXPECT_EQ(uint32_t{model().test_print().entries()[3].test_number}, 4u) << "the first ones stay";
  // A listed run still takes its updates after the list was cut.
  CalvexUltraTestRecord changed = test_record(2);
  changed.memo[0] = 'm';
  post_block(GUI_DATA_IN_CXULTRA_TEST_DATA, changed);
  model().tick();
  EXPECT_EQ(model().test_print().entries()[1].memo[0], 'm');
}

TEST_F(GuiDataTest, TheSwathTransferEndsReportAndLetTheMappingThreadTakeUpItsMaps) {
  // The import's end removes its work folder "./tmp" as a data job, here
  // at once in a folder of the test's own.
  TempDir folder;
  // Declared after the folder and therefore undone before it: the working directory is left before
  // the folder is removed.
  ScopedWorkingDir working(folder.path());
  // A data job returns a second step, which may be empty. This runner calls both at once on the
  // same thread, so the removal of the folder is done when apply_waiting() returns.
  Gui::set_data_job_runner([](Gui::DataJob job) {
    if (Gui::DataJobFinish finish = job()) finish();
  });
  // Puts the runner back through a destructor, so that it also happens when the ASSERT in the loop
  // ends the test early.
  struct RunnerReset {
    ~RunnerReset() { Gui::set_data_job_runner(nullptr); }
  } runner_reset;
  const struct {
    int32_t type;
    int32_t success;
    const char* message;
  } cases[] = {{GUI_DATA_IN_SWATH_EXPORT_DONE, 1, "Swath Coverage Map exported successfully."},
               {GUI_DATA_IN_SWATH_EXPORT_DONE, 0, "Failed to export Swath Coverage Map"},
               {GUI_DATA_IN_SWATH_IMPORT_DONE, 1, "Swath Coverage Map imported successfully."},
               {GUI_DATA_IN_SWATH_IMPORT_DONE, 0, "Failed to import Swath Coverage Map"}};
  // A failed transfer is followed by the same packet to the mapping thread as a successful one;
  // only the popup's message differs. Without it after a failure, the thread would not be told to
  // take up its maps again.
  for (const auto& c : cases) {
    post_value(c.type, c.success);
    apply_waiting();
    const std::vector<Gui::Popup> popups = take_posted_popups();
    ASSERT_EQ(popups.size(), 1u) << c.message;
    EXPECT_EQ(popups[0].message, c.message);
    EXPECT_EQ(popups[0].buttons[0], "OK");
    // Comparing the whole list also proves that one packet was sent and no other type. Reading
    // empties the queue for the next case.
    EXPECT_EQ(mapping_types(), std::vector<int32_t>{MAPPING_CONTROL_IN_SWATH_MAPS_READY}) << c.message;
  }
}

TEST_F(GuiDataTest, AScheduledScreenshotTourStartsAtTheFirstSecondAfterItIsDue) {
  if (!init_test_display()) GTEST_SKIP() << "no display";
  TempDir folder;
  ScopedWorkingDir inside(folder.path());
  // The first picture's saver is held, so the tour waits there.
  std::vector<std::unique_ptr<Gui::ScreenshotSaver>> held;
  // The starter keeps the saver instead of starting it. The tour goes on to its next picture only
  // when a saver is done, so it stays at the first.
  Gui::set_screenshot_saver_starter([&](std::unique_ptr<Gui::ScreenshotSaver> saver) { held.push_back(std::move(saver)); });
  start_clock();
  // Two requests are posted in the same pass, yet one tour comes of them: one log line, one saver,
  // and nothing pending afterwards.
  post_struct<GuiScheduleScreenshotsPacket>(GUI_DATA_IN_SCHEDULE_SCREENSHOTS, int64_t{0});
  post_struct<GuiScheduleScreenshotsPacket>(GUI_DATA_IN_SCHEDULE_SCREENSHOTS, int64_t{60'000'000});
  tick_after(167'000);
  EXPECT_TRUE(Gui::screenshots_pending());
  EXPECT_TRUE(take_log_line_texts().empty()) << "no one-second tick yet";
  // The clock counts in microseconds. With the tick above this makes seven steps of 167'000, or
  // 1'169'000, which is past the first full second.
  for (int i = 0; i < 6; ++i) tick_after(167'000);
  EXPECT_FALSE(Gui::screenshots_pending());
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{"Starting screenshots"}));
  EXPECT_EQ(held.size(), 1u);
  EXPECT_FALSE(Gui::screenshot_entries().empty());
}

// The request is dropped when it is applied, so it does not wait for the option to be turned off.
TEST_F(GuiDataTest, DisabledScreenshotsAreNeverScheduled) {
  ScopedOption disabled(opt::disable_screenshots, 1);
  post_struct<GuiScheduleScreenshotsPacket>(GUI_DATA_IN_SCHEDULE_SCREENSHOTS, int64_t{0});
  model().tick();
  EXPECT_FALSE(Gui::screenshots_pending());
}

// A state is taken when it lies within 0 to 6 and differs from the held one. 7 and -1 leave the
// held 2 in place and set no bit, just as the repeated 2 does. Both 0 and 6 count as idle.
TEST_F(GuiDataTest, TheBoundaryStateTakesOnlyNewStatesUpToSix) {
  start_clock();
  Gui::BoundaryRecorder recorder(Gui::gui_data());
  const struct {
    int32_t state;
    int32_t held;
    bool bit;
    bool idle;
  } cases[] = {{2, 2, true, false},   {2, 2, false, false}, {7, 2, false, false},
               {-1, 2, false, false}, {6, 6, true, true},   {0, 0, true, true}};
  for (const auto& c : cases) {
    // The recorder does not change the model directly; the state arrives there with the next tick.
    recorder.set_state(c.state);
    all_.calls.clear();
    tick_after(167'000);
    EXPECT_EQ(model().boundary_state(), c.held) << c.state;
    EXPECT_EQ((all_.last(1) & 0x1000) != 0, c.bit) << c.state;
    EXPECT_EQ(model().boundary_idle(), c.idle) << c.state;
  }
}

// The accessor gives the address of the live counter, not of a copy, so a pointer shows later
// values too. An index other than 0 or 1 gives null, including negative ones.
TEST_F(GuiDataTest, OnlyCountersAAndBHaveAnAccessor) {
  EXPECT_EQ(model().field_counter(0), &model().live().field_counters.counters[0]);
  EXPECT_EQ(model().field_counter(1), &model().live().field_counters.counters[1]);
  EXPECT_EQ(model().field_counter(2), nullptr);
  EXPECT_EQ(model().field_counter(-1), nullptr);
}

struct DebugLineCase {
  int32_t type;
  // A pointer, because the test has to switch the option on and not just read it.
  int* option;
  std::vector<uint32_t> record;  // its words
  std::string line;
};

template <typename Record>
std::vector<uint32_t> record_words(const Record& record) {
  // The record's size has to be a multiple of four: the vector is sized by division, while the
  // copy below takes the full size. The record must also be plain data, since it is copied byte by
  // byte.
  std::vector<uint32_t> words(sizeof record / sizeof(uint32_t));
  std::memcpy(words.data(), &record, sizeof record);
  return words;
}

// The words of a staged test's record in the given state and stage.
template <typename Record>
std::vector<uint32_t> krotor_record_words(uint32_t state, uint32_t stage) {
  Record record{};
  record.state = state;
  record.stage = stage;
  return record_words(record);
}

// The words of a Kalvorn test's record with its state and percent.
template <typename Record>
std::vector<uint32_t> kalvorn_record_words(int32_t test_state, int32_t percent_complete) {
  Record record{};
  record.test_state = test_state;
  record.percent_complete = percent_complete;
  return record_words(record);
}

// Has its own helper because this record's state and stage are 16 bits wide and ssft follows as a
// third value.
std::vector<uint32_t> vellox_record_words(uint16_t state, uint16_t stage, int32_t ssft) {
  GuiVelloxVoltageCurrentTestRecord record{};
  record.state = state;
  record.stage = stage;
  record.ssft = ssft;
  return record_words(record);
}

// The words of a kDose test's or the insecticide calibration's packet
// after its type: a zero word, then the record.
template <typename Record>
std::vector<uint32_t> after_zero_word(const Record& record) {
  // One word more than the record, left at zero by the vector; the copy starts behind it. Posting
  // the record without this word would shift each field by four bytes.
  std::vector<uint32_t> words(1 + sizeof record / sizeof(uint32_t));
  std::memcpy(words.data() + 1, &record, sizeof record);
  return words;
}

KRotorInsecticideCalibrationRecord insecticide_calibration_record(uint32_t state) {
  KRotorInsecticideCalibrationRecord record{};
  record.state = state;
  return record;
}

KDoseQuickTestRecord quick_test_record(uint32_t state, uint32_t stage, uint32_t switches_ok) {
  KDoseQuickTestRecord record{};
  record.state = state;
  record.stage = stage;
  record.switches_ok = switches_ok;
  return record;
}

KDosePumpCalibrationRecord pump_calibration_record(uint32_t state, uint32_t rate_stage, uint32_t cycle,
                                                   uint32_t duty_cycle_stage) {
  KDosePumpCalibrationRecord record{};
  record.state = state;
  record.rate_stage = rate_stage;
  record.cycle = cycle;
  record.duty_cycle_stage = duty_cycle_stage;
  return record;
}

TEST_F(GuiDataTest, TheTestPacketsWriteTheirDebugLinesUnderTheirOptions) {
  // The cases pair known numbers with their names and unknown ones with "?", as state 4 of the
  // Vellox test or stage 7 of the insecticide test. The insecticide test's state 9 has a name all
  // the same, STOPPED_UNKNOWN. Some lines end in a space, which is part of the expected text. The
  // pump calibration appears twice because either of two options turns its line on.
  const DebugLineCase cases[] = {
      {GUI_DATA_IN_KALVORN_ADVANCED_APPLIED_FORCE_TEST, &opt::d_kv_applied_force_test,
       kalvorn_record_words<GuiKalvornForceTestRecord>(3, 40),
       "KalvornAdvancedAppliedForcePurgeTest GuiData received GUI_DATA_IN_KALVORN_ADVANCED_APPLIED_FORCE_TEST "
       "test_state=3 percent_complete=40"},
      {GUI_DATA_IN_KALVORN_AIR_PURGE_TEST, &opt::d_kv_air_purge_test,
       kalvorn_record_words<GuiKalvornAirPurgeTestRecord>(1, 5),
       "KalvornAirPurgeTest GuiData received GUI_DATA_IN_KALVORN_AIR_PURGE_TEST test_state=1 percent_complete=5"},
      {GUI_DATA_IN_KALVORN_APPLIED_FORCE_TEST, &opt::d_kv_applied_force_test,
       kalvorn_record_words<GuiKalvornForceTestRecord>(2, 99),
       "KalvornAppliedForceTest GuiData received GUI_DATA_IN_KALVORN_APPLIED_FORCE_TEST test_state=2 "
       "percent_complete=99"},
      {GUI_DATA_IN_KALVORN_VOLTAGE_CURRENT_TEST, &opt::d_kv_voltage_current_test,
       kalvorn_record_words<GuiKalvornVoltageCurrentTestRecord>(4, 100),
       "KalvornVoltageCurrentTest GuiData received GUI_DATA_IN_KALVORN_VOLTAGE_CURRENT_TEST test_state=4 "
       "percent_complete=100"},
      {GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST, &opt::d_detailed_log,
       krotor_record_words<GuiKRotorVoltageCurrentTestRecord>(2, 6),
       "KRotorVoltageCurrentTest GuiData rec GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST state=ACTIVE stage=PRE_SPEED_3 "},
      {GUI_DATA_IN_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST, &opt::d_detailed_log,
       krotor_record_words<GuiKRotorInsecticideVoltageCurrentTestRecord>(9, 7),
       "KRotorInsecticideVoltageCurrentTest GuiData rec GUI_DATA_IN_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST "
       "state=STOPPED_UNKNOWN stage=? "},
      {GUI_DATA_IN_KROTOR_INSECTICIDE_CALIBRATION_TEST, &opt::d_detailed_log,
       after_zero_word(insecticide_calibration_record(4)),
       "KRotorInsecticideVoltageCurrentTest GuiData rec GUI_DATA_IN_KROTOR_INSECTICIDE_CALIBRATION_TEST "
       "state=STOPPED_MASTER_PLANT_OFF "},
      {GUI_DATA_IN_VELLOX_VOLTAGE_CURRENT_TEST, &opt::d_detailed_log, vellox_record_words(4, 0, 12),
       "VelloxVoltageCurrentTest GuiData rec GUI_DATA_IN_VELLOX_VOLTAGE_CURRENT_TEST state=? stage=WARMUP ssft=12"},
      {GUI_DATA_IN_KDOSE_QUICK_TEST, &opt::d_detailed_log, after_zero_word(quick_test_record(5, 8, 1)),
       "KDoseQuickTest GuiData rec GUI_DATA_IN_KDOSE_QUICK_TEST state=STOPPED_ERROR stage=READING_AT_CLOSED ssft=1"},
      {GUI_DATA_IN_KDOSE_PUMP_CALIBRATION, &opt::d_kdose_health_check,
       after_zero_word(pump_calibration_record(1, 1, 3, 2)),
       "KDoseQuickTest GuiData rec GUI_DATA_IN_KDOSE_PUMP_CALIBRATION state=1=ACTIVE rate_stage=1=MAXIMUM cycle=3/21 "
       "duty_cycle_stage=2=AT_RATE_RECORDING"},
      {GUI_DATA_IN_KDOSE_PUMP_CALIBRATION, &opt::d_detailed_log, after_zero_word(pump_calibration_record(9, 2, 0, 3)),
       "KDoseQuickTest GuiData rec GUI_DATA_IN_KDOSE_PUMP_CALIBRATION state=9=? rate_stage=2=? cycle=0/21 "
       "duty_cycle_stage=3=?"},
      {GUI_DATA_IN_SYSTEM_VOLTAGE_CURRENT_TEST, &opt::d_detailed_log,
       krotor_record_words<GuiSystemVoltageCurrentTestRecord>(5, 3),
       "SystemVoltageCurrentTest GuiData rec GUI_DATA_IN_SYSTEM_VOLTAGE_CURRENT_TEST state=STOPPED_AUTOLOAD_RELEASED "
       "stage=POST_DATA "},
  };
  for (const DebugLineCase& c : cases) {
    // The first round runs with the option off and has to stay silent; it also uses up its packet,
    // so the record is posted again for the second round.
    post_block(c.type, c.record.data(), c.record.size() * sizeof(uint32_t));
    model().tick();
    EXPECT_TRUE(take_log_line_texts().empty()) << "type " << c.type << " without its option";
    // Goes back at the end of the round, so the next case again starts with its option off.
    ScopedOption on(*c.option, 1);
    post_block(c.type, c.record.data(), c.record.size() * sizeof(uint32_t));
    model().tick();
    EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{c.line}) << "type " << c.type;
  }
  // The pump records are posted without setting steps; 21 is also the figure printed after the
  // cycle, as in "cycle=3/21".
  EXPECT_EQ(model().tests().kdose_pump_calibration.steps, 21u);
  EXPECT_EQ(model().tests().kalvorn_voltage_current.percent_complete, 100);
}

// A row without a flag counts as inactive, so the active rows of the live configuration are 0 and
// 3. The replay configuration has 1 and 2, which shows later which of the two is in use.
TEST_F(GuiDataTest, RowSteppingFollowsTheActiveRowsOfTheConfigurationInUse) {
  post_config(config_with_rows(6, {true, false, false, true, false}));  // row 5 has no flag
  post_struct<GuiReplayConfigPacket>(GUI_DATA_IN_REPLAY_CONFIG, config_with_rows(3, {false, true, true}));
  model().tick();
  // Stepping wraps around at both ends and skips inactive rows. From 3 the next row passes 4 and 5
  // and arrives at 0; from 0 the previous one passes 5 and 4 and arrives at 3. The starting row
  // need not be active, as 1, 4 and 5 show.
  const struct {
    int32_t from;
    int32_t next;
    int32_t previous;
  } cases[] = {{0, 3, 3}, {3, 0, 0}, {1, 3, 0}, {4, 0, 3}, {5, 0, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(model().next_row_index(c.from), c.next) << c.from;
    EXPECT_EQ(model().previous_row_index(c.from), c.previous) << c.from;
  }
  // An active row is kept. An inactive one moves forward to the next active row, 2 to 3, and -1
  // moves to the first one, 0.
  int32_t row = 3;
  model().select_active_row(&row);
  EXPECT_EQ(row, 3);
  row = 2;
  model().select_active_row(&row);
  EXPECT_EQ(row, 3);
  row = -1;
  model().select_active_row(&row);
  EXPECT_EQ(row, 0);

  // In system mode 1 the replay configuration takes over for the stepping, without being posted
  // again.
  post_system_info(1);
  model().tick();
  // The count is that of the rows, not of the active ones, which are two here.
  EXPECT_EQ(model().active_rows().count, 3);
  // From 2 the step wraps to 0, which is inactive, and goes on to 1. Backwards from 1 it passes 0
  // and arrives at 2.
  EXPECT_EQ(model().next_row_index(2), 1);
  EXPECT_EQ(model().previous_row_index(1), 2);
}

// The search ends after one round instead of looping for ever, and gives back the row it was
// given. That row may lie outside the planter, so a caller cannot take the answer as a valid row.
TEST_F(GuiDataTest, RowSteppingWithoutAnActiveRowEndsWhereItStarted) {
  post_config(config_with_rows(4, {false, false, false, false}));
  model().tick();
  EXPECT_EQ(model().next_row_index(2), 2);
  EXPECT_EQ(model().previous_row_index(2), 2);
  EXPECT_EQ(model().next_row_index(-3), -3) << "a row outside the planter";
  EXPECT_EQ(model().next_row_index(9), 9);
  int32_t row = 7;
  model().select_active_row(&row);
  EXPECT_EQ(row, 7);
  // No rows but one flag that is on: the flag lies past the row count and does not make row 0
  // active. A planter of zero rows also has to get through the wrap-around.
  post_config(config_with_rows(0, {true}));
  model().tick();
  EXPECT_EQ(model().next_row_index(0), 0);
}

}  // namespace
