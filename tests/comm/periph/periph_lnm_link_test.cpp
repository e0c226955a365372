// The Lintrel module record bringing its module up: reset requests, the
// version answer, the jump to the application, loss, module resets, the
// firmware update's first packet and the status entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "comm/drivers/lnm_get_config.h"
#include "comm/firmware/image_layout.h"
#include "comm/firmware/lnm_firmware_update.h"
#include "comm/link/comm_ui_link.h"
#include "comm/periph/lnm_messages.h"
#include "comm/periph/periph_stats.h"
#include "comm/sim/lnm_sim_periph.h"
#include "comm/sim/sim_image_files.h"
#include "comm/sim/sim_image_version.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/comm_in_sv_packets.h"
#include "packets/data_comm_packets.h"
#include "periph_lnm_test_support.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

using Comm::PeriphLnm;
using lnm_test::module_message;
using lnm_test::next_sent;

class PeriphLnmLinkTest : public ::testing::Test {
 protected:
  lnm_test::LnmFixture f;
};

// Hands every packet of the simulated module to record.
void deliver(Comm::LnmSimPeriph& module, PeriphLnm& record, ManualClock& clock) {
  Comm::SimPacket packet{};
  while (module.next_packet(static_cast<uint64_t>(clock.monotonic_us()), packet)) record.process(packet);
}

TEST_F(PeriphLnmLinkTest, SimulatedModuleComesUpThroughResetVersionAndJump) {
  TempDir dir;
  sim_test::write_sim_image(dir.file("lnm.hex"), Comm::kLnmImageLayout, 2, 5, 7);
  Comm::SimImageVersion version = Comm::lnm_sim_image_version(dir.path());
  Comm::LnmSimPeriph module(0, 24, version);
  auto record = f.make_record(0, dir.file("lnm.hex"));
  EXPECT_FALSE(next_sent(*record)) << "a record sends nothing before the driver enables it";

  record->enable(1);
  EXPECT_EQ(record->state(), Comm::LNM_STATE_RESET);
  f.clock.advance_us(1);  // enabling reset the last send time to 0, one second ago
  const auto reset = next_sent(*record);
  ASSERT_TRUE(reset);
  EXPECT_EQ(reset->key, uint32_t{Comm::INCAB_PGN_CAN_RESET_PERIPHERAL});
  EXPECT_EQ(reset->destination, 4);
  EXPECT_EQ(reset->group, 15);
  EXPECT_TRUE(reset->data.empty());
  EXPECT_EQ(reset->packet.size(), 8u);
  // The request repeats once a second while nothing answers.
  EXPECT_EQ(lnm_test::frame_keys(*record, f.clock, 2, 500'000), (std::vector<uint32_t>{0, 0}));
  f.clock.advance_us(1);
  const auto again = next_sent(*record);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->key, uint32_t{Comm::INCAB_PGN_CAN_RESET_PERIPHERAL});

  module.handle_packet(again->packet);
  deliver(module, *record, f.clock);
  EXPECT_EQ(record->state(), Comm::LNM_STATE_WAIT_FOR_FIRMWARE) << "same version as the image: no update";
  const auto lines = take_log_lines();
  EXPECT_TRUE(lnm_test::has_line(lines, "LNM #1: is reset and ready"));

  // The jump to the application goes out every 100 ms until data arrives.
  EXPECT_EQ(lnm_test::frame_keys(*record, f.clock, 4, 50'001),
            (std::vector<uint32_t>{0, uint32_t{Comm::INCAB_PGN_CAN_JUMP_TO_FIRMWARE}, 0,
                                   uint32_t{Comm::INCAB_PGN_CAN_JUMP_TO_FIRMWARE}}));
  record->process(module_message(uint32_t{Comm::INCAB_PGN_CAN_LNM_SEND_SWATH_DATA}, 4, std::vector<uint8_t>(24, 3)));
  EXPECT_EQ(record->state(), Comm::LNM_STATE_RUNNING);
  EXPECT_EQ(lnm_test::frame_keys(*record, f.clock, 2, 50'001),
            (std::vector<uint32_t>{uint32_t{Comm::INCAB_PGN_CAN_LNM_DU_HEARTBEAT}, 0}));
}

TEST_F(PeriphLnmLinkTest, ConfigurationReadoutTakesTheSimulatedModulesAnswers) {
  TempDir dir;
  Comm::SimImageVersion version = Comm::lnm_sim_image_version(dir.path());
  Comm::LnmSimPeriph module(0, 24, version);
  auto record = f.make_record(0);
  f.bring_to_running(*record, {0, 0, 0, 0, 0});
  f.posted.take_dc();
  record->config_reader().start();
  std::vector<uint32_t> keys;
  for (int frame = 0; frame < 40; ++frame) {
    f.clock.advance_us(10'000);
    const auto sent = next_sent(*record);
    if (!sent) continue;
    keys.push_back(sent->key);
    module.handle_packet(sent->packet);
    deliver(module, *record, f.clock);
  }
  EXPECT_EQ(std::count(keys.begin(), keys.end(), 0x13u), 7) << "serial number and blocks 1 to 6";
  const auto posted = f.posted.take_dc();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].size(), 184u);
  EXPECT_EQ(record->config_reader().state(), 0);
}

TEST_F(PeriphLnmLinkTest, ConfigurationBlocksGoOutOnceAfterEachEntryIntoRunning) {
  auto record = f.make_record(0);
  record->set_config(veltrin::config::ConfigRef::make_default());
  f.bring_to_running(*record);
  auto keys = lnm_test::frame_keys(*record, f.clock, 8, 1'000);
  EXPECT_EQ(keys, (std::vector<uint32_t>{
                      uint32_t{Comm::INCAB_PGN_CAN_LNM_DU_HEARTBEAT}, uint32_t{Comm::INCAB_PGN_CAN_LNM_SET_EEPROM},
                      uint32_t{Comm::INCAB_PGN_CAN_LNM_SET_EEPROM}, uint32_t{Comm::INCAB_PGN_CAN_LNM_SET_EEPROM},
                      uint32_t{Comm::INCAB_PGN_CAN_LNM_SET_EEPROM}, uint32_t{Comm::INCAB_PGN_CAN_LNM_SET_EEPROM},
                      uint32_t{Comm::INCAB_PGN_CAN_LNM_SET_EEPROM}, 0}));

  // A module that stays silent is lost, comes back and gets the blocks again.
  f.clock.advance_us(PeriphLnm::kLostConnectionUs);
  next_sent(*record);
  ASSERT_EQ(record->state(), Comm::LNM_STATE_RESET);
  record->process(module_message(uint32_t{Comm::INCAB_PGN_CAN_PERIPHERAL_VERSION}, 4, {1, 2, 3, 0x34, 0x12}));
  record->process(module_message(0x1F000, 4, std::vector<uint8_t>(48, 0)));
  ASSERT_EQ(record->state(), Comm::LNM_STATE_RUNNING);
  keys = lnm_test::frame_keys(*record, f.clock, 8, 1'000);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), uint32_t{Comm::INCAB_PGN_CAN_LNM_SET_EEPROM}), 6);
}

TEST_F(PeriphLnmLinkTest, ConfigurationBlocksCarryTheirBlockNumbersInOrder) {
  auto record = f.make_record(1);
  record->set_config(veltrin::config::ConfigRef::make_default());
  f.bring_to_running(*record);
  std::vector<int> blocks;
  for (int frame = 0; frame < 8; ++frame) {
    f.clock.advance_us(1'000);
    const auto sent = next_sent(*record);
    if (!sent || sent->key != uint32_t{Comm::INCAB_PGN_CAN_LNM_SET_EEPROM}) continue;
    EXPECT_EQ(sent->destination, 5);
    ASSERT_EQ(sent->data.size(), 33u);
    blocks.push_back(sent->data[32]);
  }
  EXPECT_EQ(blocks, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

class RecordingUiLink final : public Comm::CommUiLink {
 public:
  explicit RecordingUiLink(std::vector<std::string>& messages) : messages_(messages) {}
  void withdraw_popup(int /*popup_id*/) override {}
  void show_message(const std::string& text) override { messages_.push_back(text); }

 private:
  std::vector<std::string>& messages_;
};

TEST_F(PeriphLnmLinkTest, SilentModuleRaisesOneLostConnectionPopupAndStartsOver) {
  std::vector<std::string> shown;
  Comm::set_comm_ui_link(std::make_unique<RecordingUiLink>(shown));
  auto data = std::make_unique<Comm::LintrelDataRecord>(
      0, Comm::LintrelDataLinks{f.clock, f.posted.poster(), nullptr, f.post_planter});
  PeriphLnm record(0, Comm::PeriphLnmLinks{f.clock, f.posted.poster(), nullptr, "no-such-dir/lnm.hex"},
                   std::move(data));
  f.bring_to_running(record);

  f.clock.advance_us(PeriphLnm::kLostConnectionUs);
  next_sent(record);
  EXPECT_EQ(record.state(), Comm::LNM_STATE_RUNNING) << "exactly 10 s is not yet lost";
  EXPECT_TRUE(shown.empty());
  f.clock.advance_us(1);
  next_sent(record);
  EXPECT_EQ(record.state(), Comm::LNM_STATE_RESET);
  for (int frame = 0; frame < 30; ++frame) {
    f.clock.advance_us(500'000);
    next_sent(record);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Lost connection with LNM #1."}));

  // Lost again after it answered: a second popup.
  record.process(module_message(uint32_t{Comm::INCAB_PGN_CAN_PERIPHERAL_VERSION}, 4, {1, 2, 3, 0x34, 0x12}));
  f.clock.advance_us(PeriphLnm::kLostConnectionUs + 1);
  next_sent(record);
  EXPECT_EQ(shown.size(), 2u);
  Comm::set_comm_ui_link(nullptr);
}

TEST_F(PeriphLnmLinkTest, ThirdAndFourthModulesAnsweringGoToError) {
  for (int index : {2, 3}) {
    SCOPED_TRACE(index);
    auto record = f.make_record(index);
    record->enable(1);
    record->process(module_message(uint32_t{Comm::INCAB_PGN_CAN_PERIPHERAL_VERSION}, 4 + index, {1, 2, 3, 0x34, 0x12}));
    EXPECT_EQ(record->state(), Comm::LNM_STATE_ERROR);
    EXPECT_FALSE(next_sent(*record));
    f.clock.advance_us(PeriphLnm::kLostConnectionUs + 1);
    next_sent(*record);
    EXPECT_EQ(record->state(), Comm::LNM_STATE_RESET) << "an error record is lost like any other";
  }
  EXPECT_TRUE(lnm_test::has_line(take_log_lines(), "LNM #4: warning, we don't support 3rd and 4th LNM at this time"));
}

TEST_F(PeriphLnmLinkTest, VersionAnswersOutsideResetOrTooShortChangeNothing) {
  auto record = f.make_record(0);
  record->enable(1);
  record->process(module_message(uint32_t{Comm::INCAB_PGN_CAN_PERIPHERAL_VERSION}, 4, {1, 2, 3, 4}));
  EXPECT_EQ(record->state(), Comm::LNM_STATE_RESET);
  EXPECT_TRUE(lnm_test::has_line(take_log_lines(), "LNM #1: did not receive enough data in response to RESET\n"));
  f.bring_to_running(*record);
  record->process(module_message(uint32_t{Comm::INCAB_PGN_CAN_PERIPHERAL_VERSION}, 4, {1, 2, 3, 4, 5}));
  EXPECT_EQ(record->state(), Comm::LNM_STATE_RUNNING);
}

TEST_F(PeriphLnmLinkTest, ResetNotificationAfterAResetIsExpectedTheNextOneRestartsTheRecord) {
  auto record = f.make_record(0);
  f.bring_to_running(*record);
  record->process(module_message(uint32_t{Comm::INCAB_PGN_CAN_LNM_SEND_RESET_NOTIFY}, 4));
  EXPECT_EQ(record->state(), Comm::LNM_STATE_RUNNING) << "enable reset the record: this notification was expected";
  record->queue_events(ThreadComm::comm_in_sv_events{});
  take_log_lines();

  record->process(module_message(uint32_t{Comm::INCAB_PGN_CAN_LNM_SEND_RESET_NOTIFY}, 4));
  EXPECT_EQ(record->state(), Comm::LNM_STATE_RESET);
  EXPECT_TRUE(record->enabled());
  EXPECT_EQ(record->queued_events(), 0u);
  EXPECT_EQ(record->unexpected_resets(), 0) << "within 120 s of creation it is not counted";
  const auto lines = take_log_lines();
  EXPECT_TRUE(lnm_test::has_line(lines, "RESET: LNM #1 unexpected reset"));
  EXPECT_TRUE(lnm_test::has_line(lines, "RESET: resetting LNM #1 driver due to unexpected reset"));

  f.clock.advance_us(PeriphLnm::kResetCountDelayUs + 1);
  record->process(
      module_message(uint32_t{Comm::INCAB_PGN_CAN_LNM_SEND_RESET_NOTIFY}, 4));  // expected again after the restart
  record->process(module_message(uint32_t{Comm::INCAB_PGN_CAN_LNM_SEND_RESET_NOTIFY}, 4));
  EXPECT_EQ(record->unexpected_resets(), 1);
  Comm::PeriphStats stats;
  record->append_status_entries(stats);
  EXPECT_EQ(Comm::read_basic_record(stats.basic_records()).reset_count, 1);
}

TEST_F(PeriphLnmLinkTest, ResetEmptiesTheQueuesAndLeavesTheRecordSilent) {
  auto record = f.make_record(0);
  record->set_config(veltrin::config::ConfigRef::make_default());
  f.bring_to_running(*record);
  next_sent(*record);  // the heartbeat; the blocks are queued
  record->queue_events(ThreadComm::comm_in_sv_events{});
  record->config_reader().start();
  record->reset();
  EXPECT_EQ(record->state(), Comm::LNM_STATE_POWERON);
  EXPECT_EQ(record->queued_events(), 0u);
  EXPECT_EQ(record->config_reader().state(), 0);
  EXPECT_FALSE(next_sent(*record));
}

TEST_F(PeriphLnmLinkTest, StatusEntryFollowsTheState) {
  struct Case {
    Comm::LnmState state;
    int stats_state;
    bool present;
  };
  const Case cases[] = {
      {Comm::LNM_STATE_POWERON, Comm::PERIPH_STATS_STATE_OFF, false},
      {Comm::LNM_STATE_RESET, Comm::PERIPH_STATS_STATE_RESET, true},
      {Comm::LNM_STATE_UPDATE, Comm::PERIPH_STATS_STATE_UPDATE, true},
      {Comm::LNM_STATE_WAIT_FOR_FIRMWARE, Comm::PERIPH_STATS_STATE_DETECTED, true},
      {Comm::LNM_STATE_RUNNING, Comm::PERIPH_STATS_STATE_RUNNING, true},
      {Comm::LNM_STATE_ERROR, Comm::PERIPH_STATS_STATE_ERROR, true},
  };
  auto record = f.make_record(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(Comm::lnm_state_name(c.state));
    record->set_state(c.state);
    Comm::PeriphStats stats;
    record->append_status_entries(stats);
    ASSERT_EQ(stats.basic_count(), 1);
    const Comm::BasicPeriphRecord entry = Comm::read_basic_record(stats.basic_records());
    EXPECT_EQ(entry.active, c.present);
    EXPECT_EQ(record->present, c.present ? 1 : 0);
    EXPECT_EQ(entry.state, c.stats_state);
    EXPECT_EQ(entry.bus, 2);
    EXPECT_EQ(entry.type, Comm::PERIPH_TYPE_LNM2);
    EXPECT_EQ(entry.index, 1);
  }
}

TEST_F(PeriphLnmLinkTest, FullStatisticsRecordGetsNoEntry) {
  auto record = f.make_record(0);
  Comm::PeriphStats stats;
  while (!stats.append_basic().empty()) {
  }
  ASSERT_EQ(stats.basic_count(), Comm::PeriphStats::kMaxBasicRecords);
  record->append_status_entries(stats);
  EXPECT_EQ(stats.basic_count(), Comm::PeriphStats::kMaxBasicRecords);
}

TEST_F(PeriphLnmLinkTest, SmallBufferIsLoggedAndGetsOnlyAPacketThatFits) {
  auto record = f.make_record(0);
  record->enable(1);
  f.clock.advance_us(1);
  std::vector<uint8_t> small(7, 0xAA);
  EXPECT_EQ(record->get_write_data(small), 0);
  EXPECT_EQ(small, std::vector<uint8_t>(7, 0xAA));
  EXPECT_TRUE(lnm_test::has_line(take_log_lines(), "LNM #1: get_422_write_data max_count is too small"));
  std::vector<uint8_t> enough(Comm::kIncabMaxPacketLength - 1, 0);
  EXPECT_EQ(record->get_write_data(enough), 8) << "the reset request still fits";
}

class PeriphLnmUpdateTest : public PeriphLnmLinkTest {
 protected:
  PeriphLnmUpdateTest() { sim_test::write_sim_image(dir.file("lnm.hex"), Comm::kLnmImageLayout, 2, 5, 7); }

  // A record whose module reports 1.0.0 after a reset.
  std::unique_ptr<PeriphLnm> updating_record() {
    auto record = f.make_record(0, dir.file("lnm.hex"));
    record->enable(1);
    record->process(module_message(uint32_t{Comm::INCAB_PGN_CAN_PERIPHERAL_VERSION}, 4, {1, 0, 0, 0, 0}));
    return record;
  }

  TempDir dir;
};

TEST_F(PeriphLnmUpdateTest, DifferentVersionStartsTheUpdateAtItsFirstBlock) {
  auto record = updating_record();
  ASSERT_EQ(record->state(), Comm::LNM_STATE_UPDATE);
  const auto first = next_sent(*record);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->key, uint32_t{Comm::INCAB_PGN_CAN_UPDATE_PERIPHERAL});
  EXPECT_EQ(first->destination, 4);
  ASSERT_EQ(first->data.size(), 52u);
  EXPECT_EQ(std::vector<uint8_t>(first->data.begin(), first->data.begin() + 4),
            (std::vector<uint8_t>{0x00, 0x40, 0x00, 0x00}));
}

TEST_F(PeriphLnmUpdateTest, DisabledUpdatesNeverStartOne) {
  ScopedOption no_updates(opt::dis_update, 1);
  auto record = updating_record();
  EXPECT_EQ(record->state(), Comm::LNM_STATE_WAIT_FOR_FIRMWARE);
}

TEST_F(PeriphLnmUpdateTest, EleventhFailedBlockPostsTheFailureAndWaitsForTheApplication) {
  auto record = updating_record();
  f.posted.take_dc();
  for (int attempt = 0; attempt < 11 && record->state() == Comm::LNM_STATE_UPDATE; ++attempt) {
    for (int sub = 0; sub < 4; ++sub) ASSERT_TRUE(next_sent(*record));
    record->process(module_message(uint32_t{Comm::INCAB_PGN_CAN_UPDATE_FEEDBACK}, 4, {0x00, 0x40, 0x00, 0x00}));
  }
  EXPECT_EQ(record->state(), Comm::LNM_STATE_WAIT_FOR_FIRMWARE);
  const auto posted = f.posted.take_dc();
  ASSERT_EQ(posted.size(), 1u);
  ASSERT_EQ(posted[0].size(), 24u);
  EXPECT_EQ(posted[0][0], ThreadComm::DC_PACKET_TYPE_PERIPH_UPDATE_FAILURE);
  EXPECT_EQ(posted[0][16], 5) << "code";
  EXPECT_EQ(posted[0][20], 0) << "index";
}

TEST_F(PeriphLnmUpdateTest, ResetEndsTheUpdateAndClearsItsProgress) {
  auto record = updating_record();
  // Blocks 128 to 141 written: 1 %.
  for (uint32_t block = 128; block <= 141; ++block) {
    for (int sub = 0; sub < 4; ++sub) ASSERT_TRUE(next_sent(*record));
    const uint32_t address = block * 128;
    record->process(module_message(
        uint32_t{Comm::INCAB_PGN_CAN_UPDATE_FEEDBACK}, 4,
        {static_cast<uint8_t>(address), static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address >> 16), 1}));
  }
  Comm::PeriphStats stats;
  record->append_status_entries(stats);
  EXPECT_EQ(Comm::read_basic_record(stats.basic_records()).update_percent, 1);
  ASSERT_TRUE(next_sent(*record));
  record->reset();
  EXPECT_FALSE(record->firmware().waiting());
  Comm::PeriphStats after;
  record->append_status_entries(after);
  EXPECT_EQ(Comm::read_basic_record(after.basic_records()).update_percent, 0);
  record->enable(1);
  f.clock.advance_us(1);
  const auto sent = next_sent(*record);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->key, uint32_t{Comm::INCAB_PGN_CAN_RESET_PERIPHERAL})
      << "a new reset cycle, no block before the next version answer";
}

}  // namespace
