// The meter test-stand link's record and states: registration and start-up,
// the request of each state, the low-priority command queue and the
// commands that fill it, the stand driver's share of each command, the
// bus's give-ups, the statistics bits and the state changes.
#include <gtest/gtest.h>

#include "comm/drivers/cx_link_harness.h"
#include "comm/periph/command_table.h"
#include "comm/periph/periph_stats.h"
#include "packets/comm_in_cx_packets.h"
#include "support/scoped_option.h"

namespace Comm {

// Checks what the link asks of the controller and when it changes state, with the harness standing
// in for the bus. Commands from outside go through cx_process_command, which informs the stand
// driver and, where there is a controller command for them, queues it; in RUNNING the next ask
// sends the status request first and fills the rest from that queue. Replies, give-ups and
// cx_reset move the state. This accessor lets a test put raw commands into the queue, including
// ids that the link refuses to send.
struct CxLinkTestAccess {
  // Goes round cx_process_command and its mapping. It follows queue_ without a check, so the link
  // must have been initialised, as make_link does.
  static void queue(CxLink& link, const CxCommand& command) { link.queue_->push_back(command); }
};

}  // namespace Comm

namespace cx_link_test {
namespace {

using namespace Comm;
using ThreadComm::comm_in_cx_meter_motor_commands_cmd;

class CxLinkTest : public CxLinkHarness {};

TEST_F(CxLinkTest, RegistersTheControllerOnChannelOneInEveryThirdSlotFromZero) {
  auto link = make_link();
  const rs485_periph* periph = &link->periph();
  for (int slot = 0; slot < kRs485SlotCount; ++slot) {
    SCOPED_TRACE(slot);
    // The controller gets slots 0, 3, 6 and so on up to 21, eight in all on channel 1. Repeating
    // one device over several slots has it polled more than once in a cycle.
    EXPECT_EQ(registry.periph_in_slot(1, slot), slot % 3 == 0 && slot <= 21 ? periph : nullptr);
    EXPECT_EQ(registry.periph_in_slot(0, slot), nullptr);
  }
  EXPECT_EQ(periph->name, "CX Ultra Controller");
  EXPECT_EQ(periph->address, 4);
  EXPECT_EQ(periph->kind, PERIPH_TYPE_CXULTRA);
  EXPECT_EQ(periph->index, 0);
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "cxultra modules initialized"), 1);
}

TEST_F(CxLinkTest, LaterInitRegistersAgainWithoutReloadingTheImage) {
  auto link = make_link();
  const std::vector<uint8_t> first_version = image_version();
  // The file now holds 7.7.7, while the link was loaded with the earlier version, which was noted
  // before the change.
  write_cx_test_image(dir.file("cxultra.hex"), 7, 7, 7);
  take_log_line_texts();
  // Clears the slots, so that finding the link in slot 21 below proves the second init registered
  // it again.
  registry.reset_rs485_periphs();
  link->cx_init(registry);
  EXPECT_EQ(registry.periph_in_slot(1, 21), &link->periph());
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "cxultra modules initialized"), 0);
  ask(*link);
  respond(*link, first_version);
  // The old version still counts as up to date. Had the second init read the file again, this
  // reply would have differed from 7.7.7 and started an update.
  EXPECT_EQ(link->state(), CX_STATE_RUNNING);
}

TEST_F(CxLinkTest, ResetRestoresTheStartUpFrameAndPolling) {
  ScopedOption init_frame(opt::init_frame_len_ms, 90);
  ScopedOption frame(opt::frame_len_ms, 30);
  auto link = make_link();
  bring_up(*link);
  rs485_periph& periph = link->periph();
  // The record is put by hand into the middle of an exchange: running frame, polling off, a reply
  // pending and 12 bytes received. A reset has to undo all four, or the link could stay silent or
  // join old bytes to a new reply.
  periph.frame_length_ms = 30;
  periph.active = false;
  periph.awaiting_response = true;
  periph.partial_len = 12;
  link->cx_reset();
  EXPECT_EQ(link->state(), CX_STATE_RESET);
  EXPECT_EQ(periph.frame_length_ms, 90);
  EXPECT_TRUE(periph.active);
  EXPECT_FALSE(periph.awaiting_response);
  EXPECT_EQ(periph.partial_len, 0);
}

TEST_F(CxLinkTest, EachStateAsksItsCommandAtEverySlot) {
  auto link = make_link();
  // Asking without an answer repeats the same request, so a lost reply needs no extra handling by
  // the link.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ask(*link), (std::vector<CxCommand>{{PERIPH_CMD_RESET, 0, 0, 0, 0}}));
  EXPECT_TRUE(request_data(*link).empty());

  respond(*link, {1, 0, 0, 0, 0});
  ASSERT_EQ(link->state(), CX_STATE_UPDATE);
  for (int i = 0; i < 2; ++i) {
    // The update starts at block 16. The request data is 194 bytes, the 192 image bytes plus two
    // for their crc.
    EXPECT_EQ(ask(*link), (std::vector<CxCommand>{{PERIPH_CMD_SEND_FIRMWARE, 16, 0, 192, 0}}));
    EXPECT_EQ(request_data(*link).size(), 194u);
  }

  // Leaves UPDATE first, so that bring_up begins from RESET.
  link->cx_reset();
  bring_up(*link);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(ask(*link), (std::vector<CxCommand>{{CX_CMD_GET_CX_DATA, 0, 0, 0, 0}}));
}

TEST_F(CxLinkTest, CommandsBecomeControllerCommandsWithTheirParameterBytes) {
  using namespace ThreadComm;
  struct Case {
    const char* name;
    std::shared_ptr<CommInPacket> command;
    CxCommand expected;
  };
  // Four-byte commands keep their order, and the clock word 0x12345678 goes out as 0x78, 0x56,
  // 0x34, 0x12. Of each threshold just the low byte is sent: 300 is 0x12C and becomes 44, -1
  // becomes 0xFF, and the fourth byte is 0.
  const std::vector<Case> cases = {
      {"meter motor",
       std::make_shared<comm_in_cx_meter_motor_commands_cmd>(std::array<uint8_t, 4>{1, 2, 3, 4}),
       {CX_CMD_METER_MOTOR_COMMANDS, 1, 2, 3, 4}},
      {"vacuum motor",
       std::make_shared<comm_in_cx_vacuum_motor_commands_cmd>(std::array<uint8_t, 4>{5, 6, 7, 8}),
       {CX_CMD_VACUUM_MOTOR_COMMANDS, 5, 6, 7, 8}},
      {"test",
       std::make_shared<comm_in_cx_test_commands_cmd>(std::array<uint8_t, 4>{9, 0, 0xFF, 1}),
       {CX_CMD_TEST_COMMANDS, 9, 0, 0xFF, 1}},
      {"clock word little-endian",
       std::make_shared<comm_in_cx_set_real_time_clock_cmd>(0x12345678u),
       {CX_CMD_SET_REAL_TIME_CLOCK, 0x78, 0x56, 0x34, 0x12}},
      {"thresholds: low byte of each",
       std::make_shared<comm_in_cx_set_mp_thresholds_cmd>(0x1234, 300, -1),
       {TK_CMD_SET_MP_THRESHOLDS, 0x34, 44, 0xFF, 0}},
  };
  auto link = make_link();
  bring_up(*link);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    link->cx_process_command(*c.command);
    EXPECT_EQ(link->queued_commands(), 1u);
    // The status request always keeps the first place. The command leaves the queue when it is
    // sent, without waiting for a reply, so an unanswered one isn't sent again.
    EXPECT_EQ(ask(*link), (std::vector<CxCommand>{{CX_CMD_GET_CX_DATA, 0, 0, 0, 0}, c.expected}));
    EXPECT_EQ(link->queued_commands(), 0u);
  }
}

TEST_F(CxLinkTest, QueueFillsTheTwoFreeSlotsInOrderAndDropsIdsAbove64) {
  ScopedOption log(opt::d_cxultra, 1);
  auto link = make_link();
  bring_up(*link);
  // Four valid ids fill two requests exactly, with 64 as the highest one accepted. The refused 65
  // is then at the head of the third request, with 14 behind it.
  for (uint8_t id = 61; id <= 64; ++id) CxLinkTestAccess::queue(*link, {id, id, 0, 0, 0});
  CxLinkTestAccess::queue(*link, {65, 0, 0, 0, 0});
  CxLinkTestAccess::queue(*link, {14, 1, 2, 3, 0});
  take_log_line_texts();
  const CxCommand status{CX_CMD_GET_CX_DATA, 0, 0, 0, 0};
  EXPECT_EQ(ask(*link), (std::vector<CxCommand>{status, {61, 61, 0, 0, 0}, {62, 62, 0, 0, 0}}));
  const std::vector<std::string> lines = take_log_line_texts();
  EXPECT_EQ(count_lines_containing(lines, "Low priority command 61 sent"), 1);
  EXPECT_EQ(count_lines_containing(lines, "Low priority command 62 sent"), 1);
  EXPECT_EQ(ask(*link), (std::vector<CxCommand>{status, {63, 63, 0, 0, 0}, {64, 64, 0, 0, 0}}));
  // Id 65 is taken off the queue with a warning and doesn't use up a slot or hold back the command
  // behind it: 14 goes out in the same request.
  EXPECT_EQ(ask(*link), (std::vector<CxCommand>{status, {14, 1, 2, 3, 0}}));
  EXPECT_EQ(count_lines_containing(take_log_line_texts(),
                                   "CX: WARNING, command from low_priority_command_queue out of range 65"),
            1);
  EXPECT_EQ(link->queued_commands(), 0u);
}

TEST_F(CxLinkTest, QueuedCommandsWaitUntilRunning) {
  auto link = make_link();
  link->cx_process_command(comm_in_cx_meter_motor_commands_cmd({1, 2, 3, 4}));
  // In RESET the request holds the reset command alone, and the queued command is kept for later.
  EXPECT_EQ(ask(*link).size(), 1u);
  EXPECT_EQ(link->queued_commands(), 1u);
  bring_up(*link);
  // Now the status request and the command that waited through the reset go out together.
  EXPECT_EQ(ask(*link).size(), 2u);
}

TEST_F(CxLinkTest, CommandsBeforeTheFirstInitAreDroppedButReachTheStand) {
  // Built by hand because make_link would already have initialised it.
  CxLink link({.clock = clock, .poster = posted.poster(), .ready = {}});
  link.cx_set_stand_driver(&stand);
  link.cx_process_command(comm_in_cx_meter_motor_commands_cmd({1, 2, 3, 4}));
  EXPECT_EQ(link.queued_commands(), 0u);
  // The stand driver is told even when the controller's queue can't take the command.
  EXPECT_EQ(stand.commands, std::vector<int>{ThreadComm::COMM_IN_CX_METER_MOTOR_COMMANDS});
  link.set_image_path(dir.file("cxultra.hex"));
  link.cx_init(registry);
  // Init doesn't bring back the command that was dropped before it.
  EXPECT_EQ(link.queued_commands(), 0u);
}

TEST_F(CxLinkTest, LiveSeedCommandsSwitchForwardingAndEveryCommandReachesTheStand) {
  using namespace ThreadComm;
  ScopedOption log(opt::d_cxultra, 1);
  auto link = make_link();
  EXPECT_FALSE(link->live_seed_on());
  link->cx_process_command(comm_in_cx_start_live_seed_data_cmd());
  EXPECT_TRUE(link->live_seed_on());
  // These two commands have no controller counterpart: they leave the queue empty and the live
  // seed switch as it was, and just reach the stand driver.
  link->cx_process_command(comm_in_cx_srm_motor_cmd(1.0f, 2, 400, 1, 0));
  link->cx_process_command(comm_in_cx_cmd(42));
  EXPECT_TRUE(link->live_seed_on());
  EXPECT_EQ(link->queued_commands(), 0u);
  link->cx_process_command(comm_in_cx_stop_live_seed_data_cmd());
  EXPECT_FALSE(link->live_seed_on());
  // The ids in the order of the calls: start is 0, the motor command 7, the plain one 42 and stop
  // 1.
  EXPECT_EQ(stand.commands, (std::vector<int>{0, 7, 42, 1}));
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "CX: Received command 7 from data_proc thread"), 1);

  // The stand driver can be taken away again. The link must then skip it, and the count of four
  // shows nothing more arrived.
  link->cx_set_stand_driver(nullptr);
  link->cx_process_command(comm_in_cx_srm_motor_cmd(1.0f, 2, 400, 1, 0));
  EXPECT_EQ(stand.commands.size(), 4u);
}

TEST_F(CxLinkTest, FourthGiveUpInARowResetsAndCountsOnlyOutsideReset) {
  struct Case {
    const char* name;
    bool running;
    int give_ups;
    bool good_response_after_first;
    int state_after;
    int unexpected;
  };
  // The limit is four give-ups in a row. In the last case a reply follows the first give-up, so
  // the next three count from zero and don't reach it.
  const Case cases[] = {
      {"three in running", true, 3, false, CX_STATE_RUNNING, 0},
      {"four in running", true, 4, false, CX_STATE_RESET, 1},
      {"four in reset", false, 4, false, CX_STATE_RESET, 0},
      {"a response breaks the run", true, 4, true, CX_STATE_RUNNING, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto link = make_link();
    if (c.running) bring_up(*link);
    for (int i = 0; i < c.give_ups; ++i) {
      give_up(*link);
      // The link stays active after each give-up; otherwise the bus would stop polling it and it
      // could never recover.
      EXPECT_TRUE(link->periph().active);
      if (i == 0 && c.good_response_after_first) {
        ask(*link);
        respond(*link);
      }
    }
    EXPECT_EQ(link->state(), c.state_after);
    // A reset by give-ups counts as unexpected just when it starts outside RESET, since a
    // controller that is still starting up may well be silent.
    EXPECT_EQ(link->unexpected_resets(), c.unexpected);
    registry.reset_rs485_periphs();
  }
}

TEST_F(CxLinkTest, OnlyTheBusTimeOutCounts) {
  auto link = make_link();
  bring_up(*link);
  // Six errors with code 0 are more than the four give-ups that would cause a reset, yet nothing
  // happens.
  for (int i = 0; i < 6; ++i) link->on_error(link->periph(), 0);
  EXPECT_EQ(link->state(), CX_STATE_RUNNING);
}

TEST_F(CxLinkTest, StatusBitsShowStateProgressAndUnexpectedResets) {
  auto link = make_link();
  std::array<uint8_t, kRs485PeriphRecordSize> record{};
  // Filling the record with 0xFF first shows which bits fill_status writes and which it leaves to
  // others; byte 0 is set apart so that its lowest bit can be tested both ways.
  const auto fill = [&](uint8_t first) {
    record.fill(0xFF);
    record[0] = first;
    link->fill_status(link->periph(), record);
  };
  fill(0xFF);
  // Bit 0 is kept as it was, and the seven bits above it hold the update progress, 0 so far.
  EXPECT_EQ(record[0], 0x01);
  EXPECT_EQ(record[1], 0xF8);
  // The state takes the low three bits of byte 3, and the upper five stay set.
  EXPECT_EQ(record[3], 0xF8 | PERIPH_STATS_STATE_RESET);
  EXPECT_EQ(record[4], 0);

  ask(*link);
  respond(*link, {0, 0, 0, 0, 0});
  // Blocks 16 to 180 are 165 of the 328 up to 343, about 50.3 percent, which is shown as 50.
  for (int block = 16; block < 181; ++block) {
    ask(*link);
    respond(*link, {2});
  }
  fill(0x00);
  EXPECT_EQ(record[0], 50 << 1);
  EXPECT_EQ(record[3], 0xF8 | PERIPH_STATS_STATE_UPDATE);

  link->cx_reset();
  bring_up(*link);
  // Four give-ups in RUNNING make one unexpected reset. Its count must survive the next bring-up
  // to show in byte 4.
  for (int i = 0; i < 4; ++i) give_up(*link);
  bring_up(*link);
  fill(0x01);
  EXPECT_EQ(record[0] & 0x01, 0x01);
  EXPECT_EQ(record[3], 0xF8 | PERIPH_STATS_STATE_RUNNING);
  EXPECT_EQ(record[4], 1);
}

TEST_F(CxLinkTest, EnteringRunningTellsReadinessAndChangesAreLogged) {
  ScopedOption log(opt::d_cxultra, 1);
  auto link = make_link();
  take_log_line_texts();
  bring_up(*link);
  EXPECT_EQ(ready_calls, 1);
  EXPECT_EQ(count_lines_containing(take_log_line_texts(),
                                   "CX Ultra Controller CX state transistion: CX_STATE_RESET -> CX_STATE_RUNNING"),
            1);
  // The second reset finds the link already in RESET. As the state doesn't change, just one line
  // is logged for the two calls.
  link->cx_reset();
  link->cx_reset();
  const std::vector<std::string> lines = take_log_line_texts();
  EXPECT_EQ(count_lines_containing(lines, "CX state transistion: CX_STATE_RUNNING -> CX_STATE_RESET"), 1);
  EXPECT_EQ(count_lines_containing(lines, "CX state transistion"), 1);
  // Readiness is reported on entering RUNNING and not on leaving it.
  EXPECT_EQ(ready_calls, 1);
  EXPECT_STREQ(cx_state_name(3), "<Bad>");
}

}  // namespace
}  // namespace cx_link_test
