// The meter test-stand controller's answers: the special response codes,
// the reset reply and the update decision, the firmware update driven by
// its replies, the status reply and the live seed lists.
#include <gtest/gtest.h>

#include <cstring>

#include "comm/drivers/cx_link_harness.h"
#include "comm/periph/command_table.h"
#include "comm/periph/periph_notification.h"
#include "packets/dc_cx_packets.h"
#include "packets/dc_gateway_packets.h"
#include "support/scoped_option.h"

namespace cx_link_test {
namespace {

using namespace Comm;
using ThreadComm::DcCxLiveSeedPacket;

// Plays the controller's side of the bus by hand: ask takes the link's next request, respond feeds
// back a reply, and the tests then look at the link's state, its log lines and the packets it
// posted. A link starts in RESET, where the version in the reply decides between RUNNING and
// UPDATE; UPDATE ends in RUNNING after its last block or too many failures. Log lines and posted
// packets pile up in the fixture and are emptied by reading them, so tests drain both just before
// the reply they measure. Tests that build several links in a loop also clear the registry between
// them.
class CxLinkResponsesTest : public CxLinkHarness {
 protected:
  // A link in UPDATE whose next block is `block`.
  std::unique_ptr<CxLink> updating_link(int block) {
    // The version 1.0.0 with crc 0 differs from the test image's, which sends the link from RESET
    // to UPDATE. No reset notice comes with this reply, so the link still expects its first one
    // afterwards.
    auto link = make_link();
    ask(*link);
    respond(*link, {1, 0, 0, 0, 0});
    EXPECT_EQ(link->state(), CX_STATE_UPDATE);
    // Status 2 reports a block as programmed and moves the link on by one. For block 20 the loop
    // answers 16 to 19, and the caller's next ask then carries 20.
    for (int sent = kCxFirstBlock; sent < block; ++sent) {
      ask(*link);
      respond(*link, {2});
    }
    return link;
  }

  // The DC bodies of type posted since the last call.
  std::vector<std::vector<uint8_t>> cx_posted(int32_t type) {
    std::vector<std::vector<uint8_t>> found;
    // take_dc empties the whole list, so bodies of other types are dropped here too. A test that
    // needs two types from one reply can't get them with two calls.
    for (auto& body : posted.take_dc()) {
      if (ThreadComm::dc_body_type(body) == type) found.push_back(body);
    }
    return found;
  }
};

TEST_F(CxLinkResponsesTest, SpecialCodesPostNotificationsOrAreLogged) {
  struct Case {
    uint8_t code;
    int notification;  // 0: none
    const char* line;
  };
  // Codes 243 and 245 are turned into notifications 10 and 11. Codes 7 and 250 stand for unknown
  // values at both ends of the range, which leave a log line and no packet.
  const Case cases[] = {
      {243, 10, "WARNING, CX CX Ultra Controller over temperature"},
      {245, 11, "WARNING, CX CX Ultra Controller over current"},
      {7, 0, "WARNING: received unknown response code 7 from CX Ultra Controller!!!"},
      {250, 0, "WARNING: received unknown response code 250 from CX Ultra Controller!!!"},
  };
  auto link = make_link();
  bring_up(*link);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    // Both drains keep bring-up and the previous case out of the counts below.
    take_log_line_texts();
    posted.take_dc();
    ask(*link);
    respond(*link, {}, {}, c.code);
    EXPECT_EQ(count_lines_containing(take_log_line_texts(), c.line), 1);
    const auto notifications = cx_posted(ThreadComm::DC_PACKET_TYPE_NOTIFICATION);
    if (c.notification == 0) {
      EXPECT_TRUE(notifications.empty());
    } else {
      // The assert has to stop the test here, since the next lines index the first element.
      ASSERT_EQ(notifications.size(), 1u);
      // The packet's own fields start at byte 16, after the type at 0 and the time at 8.
      EXPECT_EQ(body_value<int32_t>(notifications[0], 16), 0);
      EXPECT_EQ(body_value<int32_t>(notifications[0], 20), c.notification);
      EXPECT_EQ(body_value<int32_t>(notifications[0], 24), 0);
    }
    // None of these codes disturbs the state, which is why one link can serve all the cases.
    EXPECT_EQ(link->state(), CX_STATE_RUNNING);
  }
}

TEST_F(CxLinkResponsesTest, FirstResetNoticeAfterAResetIsExpectedTheNextCountsAndResets) {
  auto link = make_link();
  ask(*link);
  // The notice and the version reply come in the same response. The notice is the one a reset
  // leads to, so it isn't counted and the version is still acted on.
  respond(*link, image_version(), {}, 251);
  EXPECT_EQ(link->state(), CX_STATE_RUNNING);
  EXPECT_EQ(link->unexpected_resets(), 0);
  take_log_line_texts();
  ask(*link);
  // The expected notice has been used up by now, so the same code in RUNNING means the controller
  // restarted by itself: the link counts it and goes back to RESET.
  respond(*link, {}, {}, 251);
  EXPECT_EQ(link->state(), CX_STATE_RESET);
  EXPECT_EQ(link->unexpected_resets(), 1);
  const std::vector<std::string> lines = take_log_line_texts();
  EXPECT_EQ(count_lines_containing(lines, "RESET: CX Ultra Controller: RESET_NOTIFY"), 1);
  EXPECT_EQ(count_lines_containing(lines, "WARNING: CX CX Ultra Controller unexpected reset, resetting "), 1);
  // The reset expects the next notice again.
  ask(*link);
  // The count stays at 1 because entering RESET made the link expect a notice again. Without that,
  // one restart could be counted twice.
  respond(*link, {}, {}, 251);
  EXPECT_EQ(link->unexpected_resets(), 1);
}

TEST_F(CxLinkResponsesTest, OnlyAResetReplyOfItsShapeLeavesReset) {
  struct Case {
    const char* name;
    std::vector<uint8_t> data2;
    std::vector<uint8_t> data3;
    std::vector<uint8_t> bytes3_to_21;
  };
  // The 19 bytes fill reply positions 3 to 21, so the last one, index 18, is byte 21. Setting just
  // the two ends of the span shows that the check covers both borders.
  std::vector<uint8_t> last_byte_set(19, 0);
  last_byte_set.back() = 1;
  // A valid reset reply has exactly five bytes of data-2, no data-3 and zeros in bytes 3 to 21.
  // Each case breaks one of these rules and keeps the others.
  const std::vector<Case> cases = {
      {"data-2 of four", {1, 2, 3, 4}, {}, {}},
      {"data-2 of six", {1, 2, 3, 4, 5, 6}, {}, {}},
      {"data-3 present", {1, 2, 3, 4, 5}, {1}, {}},
      {"byte 3 set", {1, 2, 3, 4, 5}, {}, {1}},
      {"byte 21 set", {1, 2, 3, 4, 5}, {}, last_byte_set},
  };
  auto link = make_link();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    take_log_line_texts();
    ask(*link);
    respond(*link, c.data2, c.data3, 0, c.bytes3_to_21);
    EXPECT_EQ(link->state(), CX_STATE_RESET);
    // A refused reply must leave no part of its data-2 in the record, so the version is still all
    // zeros.
    EXPECT_EQ(link->periph().firmware_version, (std::array<uint8_t, 5>{}));
    EXPECT_EQ(count_lines_containing(take_log_line_texts(),
                                     "Did not receive enough data in data2 packet in response to PERIPH_CMD_RESET"),
              1);
  }
  ask(*link);
  // The same link accepts a well-formed reply after five refused ones. The crc comes low byte
  // first: 0x34, 0x12 is logged as 0x1234.
  respond(*link, {1, 2, 3, 0x34, 0x12});
  EXPECT_EQ(link->periph().firmware_version, (std::array<uint8_t, 5>{1, 2, 3, 0x34, 0x12}));
  const std::vector<std::string> lines = take_log_line_texts();
  EXPECT_EQ(count_lines_containing(lines, "Read response received, CX Ultra Controller is now reset and ready"), 1);
  EXPECT_EQ(count_lines_containing(lines, "CX Ultra Controller detected firmware version = 1.2.3, crc = 0x1234"), 1);
}

TEST_F(CxLinkResponsesTest, UpdateOnlyWhenTheImageIsUsableAndDiffers) {
  struct Case {
    const char* name;
    uint8_t image_major;  // the test image is major.2.3
    bool dis_update;
    // The controller's version: the image's with one byte changed (-1: none).
    int changed_byte;
    int state;
  };
  // Index 3 is the low crc byte, and 0 and 2 are the major and build numbers. A difference in one
  // of them is enough for an update, unless updates are disabled.
  const Case cases[] = {
      {"same version and crc", 1, false, -1, CX_STATE_RUNNING},
      {"other crc", 1, false, 3, CX_STATE_UPDATE},
      {"other major", 1, false, 0, CX_STATE_UPDATE},
      {"other build", 1, false, 2, CX_STATE_UPDATE},
      {"image 0.2.3 is still usable", 0, false, 0, CX_STATE_UPDATE},
      {"updates disabled", 1, true, 0, CX_STATE_RUNNING},
  };
  ScopedOption init_frame(opt::init_frame_len_ms, 90);
  ScopedOption frame(opt::frame_len_ms, 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedOption disabled(opt::dis_update, c.dis_update ? 1 : 0);
    // The image has to be written before make_link, because a link loads the file at its first
    // init and keeps what it read.
    write_cx_test_image(dir.file("cxultra.hex"), c.image_major, 2, 3);
    std::vector<uint8_t> version = image_version();
    // With updates disabled the reply is put together by hand with a zero crc. Its major then
    // turns from 1 into 0x41, so the versions clearly differ and the option alone keeps the link
    // in RUNNING.
    if (c.dis_update) version = {c.image_major, 2, 3, 0, 0};
    // Flipping a bit with XOR always gives a byte different from the image's, whatever value it
    // had.
    if (c.changed_byte >= 0) version[static_cast<std::size_t>(c.changed_byte)] ^= 0x40;
    auto link = make_link();
    take_log_line_texts();
    ask(*link);
    respond(*link, version);
    EXPECT_EQ(link->state(), c.state);
    // The start-up frame length of 90 holds after the version reply in both outcomes. Reaching
    // RUNNING without an update doesn't switch to the 30 ms frame.
    EXPECT_EQ(link->periph().frame_length_ms, 90);
    EXPECT_EQ(count_lines_containing(take_log_line_texts(), "Updating firmware for CX Ultra Controller ..."),
              c.state == CX_STATE_UPDATE ? 1 : 0);
    // The registry holds pointers to the link's own record, so it is cleared before the link goes
    // out of scope at the end of the pass.
    registry.reset_rs485_periphs();
  }
}

TEST_F(CxLinkResponsesTest, ImageOfVersionZeroNeverUpdates) {
  write_cx_test_image(dir.file("cxultra.hex"), 0, 0, 0);
  auto link = make_link();
  ask(*link);
  // The reply differs from 0.0.0 in every byte, yet no update starts: an image of version zero
  // counts as unusable. Image 0.2.3 in the test above shows that a zero major alone doesn't.
  respond(*link, {4, 5, 6, 7, 8});
  EXPECT_EQ(link->state(), CX_STATE_RUNNING);
}

TEST_F(CxLinkResponsesTest, Block20GoesWithItsNumberItsImageBytesAndTheirCrc) {
  auto link = updating_link(20);
  // The first parameter is the block number and the third the count of image bytes, 192. The crc
  // is part of the request data but not of that count.
  EXPECT_EQ(ask(*link), (std::vector<CxCommand>{{PERIPH_CMD_SEND_FIRMWARE, 20, 0, 192, 0}}));
  EXPECT_EQ(request_data(*link), cx_test_block_data(20));
}

TEST_F(CxLinkResponsesTest, LastBlockProgrammedRunsWithTheRunningFrame) {
  ScopedOption init_frame(opt::init_frame_len_ms, 90);
  ScopedOption frame(opt::frame_len_ms, 30);
  // Block 343 is the last one, so the next status 2 completes the update. The link is still in
  // UPDATE here, with the start-up frame and no readiness call.
  auto link = updating_link(343);
  EXPECT_EQ(link->periph().frame_length_ms, 90);
  EXPECT_EQ(ready_calls, 0);
  ask(*link);
  respond(*link, {2});
  EXPECT_EQ(link->state(), CX_STATE_RUNNING);
  // Finishing an update is what brings the 30 ms running frame; the failed update in the next test
  // ends in RUNNING with 90.
  EXPECT_EQ(link->periph().frame_length_ms, 30);
  EXPECT_EQ(link->firmware_progress(), 100);
  EXPECT_EQ(ready_calls, 1);
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "CX Ultra Controller firmware update success!!"), 1);
}

TEST_F(CxLinkResponsesTest, FailedAndUnknownRepliesRepeatTheBlockUntilTheFiftyFirstFailureGivesUp) {
  ScopedOption init_frame(opt::init_frame_len_ms, 90);
  ScopedOption frame(opt::frame_len_ms, 30);
  auto link = updating_link(40);
  ask(*link);
  // Status 9 is unknown and the reply after it has no status at all. Neither moves the link past
  // block 40, and neither counts towards the failures below.
  respond(*link, {9});
  ask(*link);
  respond(*link);
  EXPECT_EQ(ask(*link), (std::vector<CxCommand>{{PERIPH_CMD_SEND_FIRMWARE, 40, 0, 192, 0}}));
  posted.take_dc();
  // Each ask in the loop is answered by the next pass. The ask before the loop pairs with failure
  // 1, and the last one in the loop is left for failure 51.
  for (int failure = 1; failure <= 50; ++failure) {
    respond(*link, {3});
    ASSERT_EQ(ask(*link), (std::vector<CxCommand>{{PERIPH_CMD_SEND_FIRMWARE, 40, 0, 192, 0}}));
  }
  EXPECT_TRUE(posted.take_dc().empty());
  EXPECT_EQ(link->state(), CX_STATE_UPDATE);
  take_log_line_texts();
  respond(*link, {3});
  // Giving up ends in RUNNING, not in RESET, so the controller goes on with the firmware it has.
  // The frame length stays at its start-up value.
  EXPECT_EQ(link->state(), CX_STATE_RUNNING);
  EXPECT_EQ(link->periph().frame_length_ms, 90);
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "Error updating firmware on CX: CX Ultra Controller"), 1);
  const auto failures = cx_posted(ThreadComm::DC_PACKET_TYPE_PERIPH_UPDATE_FAILURE);
  ASSERT_EQ(failures.size(), 1u);
  const auto failure = packet_of<ThreadComm::DcPeriphUpdateFailurePacket>(failures[0]);
  // The packet carries code 4, index 0 and the clock's time at the moment of giving up.
  EXPECT_EQ(failure.code, 4);
  EXPECT_EQ(failure.index, 0);
  EXPECT_EQ(failure.header.time, clock.monotonic_us());
}

// An unexpected reset notice in the same response ends the update before
// the firmware reply is looked at.
TEST_F(CxLinkResponsesTest, FirmwareReplyAfterAnUnexpectedResetIsIgnored) {
  struct Case {
    const char* name;
    int failures_before;
    uint8_t status;
  };
  // Both cases stand one reply away from ending the update: status 2 for block 343 would complete
  // it, and after 50 failures one more status 3 would give up.
  const Case cases[] = {{"last block programmed", 0, 2}, {"fifty-first failure", 50, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto link = updating_link(343);
    for (int i = 0; i < c.failures_before; ++i) {
      ask(*link);
      respond(*link, {3});
    }
    ask(*link);
    // This uses up the notice the link still expects, so the next one is unexpected. Status 9 goes
    // with it because it neither programs the block nor adds a failure.
    respond(*link, {9}, {}, 251);  // the expected notice, an unknown status
    ASSERT_EQ(link->state(), CX_STATE_UPDATE);
    posted.take_dc();
    take_log_line_texts();
    ask(*link);
    // The decisive status and the unexpected notice share one response. The notice must win, or
    // the link would end in RUNNING while the controller has just restarted.
    respond(*link, {c.status}, {}, 251);
    EXPECT_EQ(link->state(), CX_STATE_RESET);
    EXPECT_EQ(link->unexpected_resets(), 1);
    const std::vector<std::string> lines = take_log_line_texts();
    EXPECT_EQ(count_lines_containing(lines, "firmware update success!!"), 0);
    EXPECT_EQ(count_lines_containing(lines, "Error updating firmware on CX"), 0);
    EXPECT_TRUE(cx_posted(ThreadComm::DC_PACKET_TYPE_PERIPH_UPDATE_FAILURE).empty());
    EXPECT_EQ(ready_calls, 0);
    registry.reset_rs485_periphs();
  }
}

TEST_F(CxLinkResponsesTest, StatusReplyPostsItsBytesAndTellsTheStandTheMeterMotor) {
  auto link = make_link();
  bring_up(*link);
  posted.take_dc();
  std::vector<uint8_t> bytes(19);
  // Distinct values in ascending order would reveal a byte that is shifted or swapped in the
  // packet.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(0x30 + i);
  // Bit 1 of the first byte is the meter motor's status, the value handed to the stand driver.
  // Here it is the only bit set.
  bytes[0] = 0x02;
  // Moving the clock after bring-up makes sure the packet's time is that of the reply.
  clock.advance_us(1234);
  ask(*link);
  respond(*link, {}, {}, 0, bytes);
  const auto bodies = cx_posted(ThreadComm::DC_PACKET_TYPE_CX_DATA);
  ASSERT_EQ(bodies.size(), 1u);
  // The body is 16 bytes of header, the 19 status bytes and one padding byte, 36 together.
  // Comparing it whole also checks that the gap at bytes 4 to 7 and the padding are zero.
  std::vector<uint8_t> expected(36, 0);
  const int32_t type = ThreadComm::DC_PACKET_TYPE_CX_DATA;
  const int64_t time = clock.monotonic_us();
  std::memcpy(expected.data(), &type, 4);
  std::memcpy(expected.data() + 8, &time, 8);
  std::copy(bytes.begin(), bytes.end(), expected.begin() + 16);
  EXPECT_EQ(bodies[0], expected);
  EXPECT_EQ(stand.motor_on, std::vector<int>{1});

  // 0xFD has every bit set except bit 1, so the stand is told 0 although the neighbouring bits are
  // on.
  bytes[0] = 0xFD;
  ask(*link);
  respond(*link, {}, {}, 0, bytes);
  EXPECT_EQ(stand.motor_on, (std::vector<int>{1, 0}));
}

TEST_F(CxLinkResponsesTest, StatusFieldsAreLoggedInTheirOrderUnderTheDumpOptions) {
  struct Case {
    const char* name;
    int d_cxultra;
    int d_dump;
    int d_detailed_log;
    bool logged;
  };
  // The fields are logged with the detailed log alone, or with the cxultra and dump options
  // together; either of those two by itself isn't enough.
  const Case cases[] = {
      {"none", 0, 0, 0, false},        {"cxultra alone", 1, 0, 0, false},
      {"dump alone", 0, 1, 0, false},  {"cxultra and dump", 1, 1, 0, true},
      {"detailed log", 0, 0, 1, true},
  };
  // 0x55 sets every other bit, so neighbouring flags read 1, 0, 1, 0 and a wrong bit position
  // shows. The two-byte values come low byte first: 0x08, 0x01 is 264 and 0x10, 0x02 is 528.
  const std::vector<uint8_t> bytes = {0x55, 4, 5, 6, 7, 0x08, 0x01, 0x10, 0x02, 12, 13, 14, 15, 16, 0, 0, 0, 0, 0};
  const std::vector<std::string> expected = {
      "meter_motor_enabled = 1",
      "meter_motor_status = 0",
      "meter_motor_reverse_status = 1",
      "meter_motor_stable = 0",
      "vacuum_motor_enabled = 1",
      "vacuum_motor_status = 0",
      "vacuum_motor_stable = 1",
      "meter_motor_encoder_up_pulses = 4",
      "meter_motor_encoder_down_pulses = 5",
      "vacuum_motor_encoder_up_pulses = 6",
      "vacuum_motor_encoder_down_pulses = 7",
      "rotational_speed = 14",
      "vacuum_output_level = 15",
      "meter_output_level = 16",
      "vacuum_level = 264",
      "motor_current = 528",
      "supply_voltage = 12",
      "output_voltage = 13",
  };
  auto link = make_link();
  bring_up(*link);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedOption cxultra(opt::d_cxultra, c.d_cxultra);
    ScopedOption dump(opt::d_dump, c.d_dump);
    ScopedOption detailed(opt::d_detailed_log, c.d_detailed_log);
    ask(*link);
    // Drained after ask, so that lines logged for the request don't mix with those of the reply.
    take_log_line_texts();
    respond(*link, {}, {}, 0, bytes);
    std::vector<std::string> fields;
    for (const std::string& line : take_log_line_texts()) {
      if (line.find(" = ") != std::string::npos) fields.push_back(line);
    }
    EXPECT_EQ(fields, c.logged ? expected : std::vector<std::string>{});
  }
}

TEST_F(CxLinkResponsesTest, LiveSeedListsArePostedWhileOnWithWholeEntriesOnly) {
  auto link = make_link();
  bring_up(*link);
  link->cx_process_command(ThreadComm::comm_in_cx_start_live_seed_data_cmd());
  posted.take_dc();
  ask(*link);
  // An entry takes five bytes, so seven bytes hold one whole entry and two left over.
  respond(*link, {1, 2, 3, 4, 5, 6, 7}, {});
  auto bodies = cx_posted(ThreadComm::DC_PACKET_TYPE_CX_LIVE_SEED);
  ASSERT_EQ(bodies.size(), 1u);
  ASSERT_EQ(bodies[0].size(), sizeof(DcCxLiveSeedPacket));
  EXPECT_EQ(body_value<int64_t>(bodies[0], 8), clock.monotonic_us());
  EXPECT_EQ(body_value<int32_t>(bodies[0], 16), 1);
  // The second list's count sits at byte 95: 20 for the start of the first list plus 15 entries of
  // five bytes.
  EXPECT_EQ(body_value<int32_t>(bodies[0], 95), 0);
  // The sixth byte compared is 0, not 6, which shows that the cut-off entry isn't copied.
  EXPECT_EQ(std::vector<uint8_t>(bodies[0].begin() + 20, bodies[0].begin() + 26),
            (std::vector<uint8_t>{1, 2, 3, 4, 5, 0}));

  ask(*link);
  // With both lists empty nothing is posted, even while forwarding is on.
  respond(*link);
  EXPECT_TRUE(cx_posted(ThreadComm::DC_PACKET_TYPE_CX_LIVE_SEED).empty());

  ask(*link);
  // Three bytes make no whole entry, yet the packet is still posted, with both counts at 0.
  respond(*link, {}, {1, 2, 3});
  bodies = cx_posted(ThreadComm::DC_PACKET_TYPE_CX_LIVE_SEED);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(body_value<int32_t>(bodies[0], 16), 0);
  EXPECT_EQ(body_value<int32_t>(bodies[0], 95), 0);
}

TEST_F(CxLinkResponsesTest, LiveSeedWhileOffIsLoggedButNotPosted) {
  ScopedOption detailed(opt::d_detailed_log, 1);
  auto link = make_link();
  bring_up(*link);
  posted.take_dc();
  ask(*link);
  take_log_line_texts();
  // The upper half of an entry's byte 3 is logged first. 0xF0 gives 15, logged as live[*] with
  // just byte 0 after it: 0x34 is 52. 0x30 gives 3, so that entry is logged in full under its
  // index 1.
  respond(*link, {0x34, 0x12, 0x05, 0xF0, 0x85, 0x10, 0x00, 0x07, 0x30, 0x85}, {0x99, 0x00, 0xFF, 0xFF, 0x00});
  EXPECT_TRUE(cx_posted(ThreadComm::DC_PACKET_TYPE_CX_LIVE_SEED).empty());
  std::vector<std::string> entries;
  for (const std::string& line : take_log_line_texts()) {
    if (line.find("live[") != std::string::npos) entries.push_back(line);
  }
  EXPECT_EQ(entries, (std::vector<std::string>{"live seed A: live[*]: 15, 52", "live seed A: live[1]: 3, 16, 7, 5, 1",
                                               "live seed B: live[*]: 15, 153"}));
}

// The packet holds 15 entries a list while data-2 can bring 28: list A is
// cut, list B and its count stay where they belong.
TEST_F(CxLinkResponsesTest, LongListAIsCutToFifteenEntriesAndListBStaysIntact) {
  ScopedOption detailed(opt::d_detailed_log, 1);
  auto link = make_link();
  bring_up(*link);
  link->cx_process_command(ThreadComm::comm_in_cx_start_live_seed_data_cmd());
  posted.take_dc();
  // 140 bytes are 28 entries with distinct values, so a copy that starts or stops at the wrong
  // place would show.
  std::vector<uint8_t> list_a(140);
  for (std::size_t i = 0; i < list_a.size(); ++i) list_a[i] = static_cast<uint8_t>(i + 1);
  const std::vector<uint8_t> list_b = {0xB0, 0xB1, 0x00, 0x10, 0xB4, 0xC0, 0xC1, 0x00, 0x20, 0xC4};
  ask(*link);
  take_log_line_texts();
  respond(*link, list_a, list_b);
  const auto bodies = cx_posted(ThreadComm::DC_PACKET_TYPE_CX_LIVE_SEED);
  ASSERT_EQ(bodies.size(), 1u);
  ASSERT_EQ(bodies[0].size(), 174u);
  // The count is cut together with the data. A count of 28 would send a reader past the 75 bytes
  // of list A into list B.
  EXPECT_EQ(body_value<int32_t>(bodies[0], 16), 15);
  EXPECT_EQ(std::vector<uint8_t>(bodies[0].begin() + 20, bodies[0].begin() + 95),
            std::vector<uint8_t>(list_a.begin(), list_a.begin() + 75));
  EXPECT_EQ(body_value<int32_t>(bodies[0], 95), 2);
  EXPECT_EQ(std::vector<uint8_t>(bodies[0].begin() + 99, bodies[0].begin() + 109), list_b);
  // Two entries of list B end at byte 109, and the 65 bytes up to 174 must be zero.
  EXPECT_EQ(std::vector<uint8_t>(bodies[0].begin() + 109, bodies[0].end()), std::vector<uint8_t>(65, 0));
  const std::vector<std::string> lines = take_log_line_texts();
  // The cut applies to the packet alone: the log still names all 28 entries.
  EXPECT_EQ(count_lines_containing(lines, "live seed A: live["), 28);
  EXPECT_EQ(count_lines_containing(lines, "live seed B: live["), 2);
}

}  // namespace
}  // namespace cx_link_test
