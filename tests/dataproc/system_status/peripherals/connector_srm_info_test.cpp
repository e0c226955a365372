// The connector and SRM information packets: slot states from their
// codes, the hardware versions and all four firmware blocks, the SRM-row
// maps both ways, and what is left without a packet.
#include "dataproc/system_status/peripherals/connector_srm_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "options/options.h"
#include "packets/dc_ready_packets.h"
#include "packets/dc_tk_packets.h"
#include "periph_test_support.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

using ThreadComm::DcSrmInfoPacket;
using ThreadComm::DcTkInfoPacket;

// Runs connector and SRM packets through the decoders into record_ and reads the slots, firmware
// blocks and row maps back from there. Changes of a slot are announced through hooks_, and the
// published result is read with system_info_shared_copy(). The tests write packet bytes by
// position, so they also pin the layout: four slot codes, four hardware versions, then four blocks
// of sixteen firmware bytes.
class ConnectorSrmInfoTest : public PeriphTest {};

// Code 0 depends on what came before: a slot in state 0 stays there, but one in state 1 or 4 goes
// to 3 and then stays at 3 until a code such as 1 arrives.
TEST_F(ConnectorSrmInfoTest, SlotStatesFollowTheirCodesAndAnActiveSlotReportedWithZeroIsLost) {
  struct Case {
    uint8_t prior;
    uint8_t code;
    uint8_t state;
  };
  const Case cases[] = {
      {0, 1, 1}, {0, 2, 4}, {0, 7, 5}, {0, 0, 0}, {1, 0, 3}, {4, 0, 3}, {3, 0, 3}, {3, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.prior) + " code " + std::to_string(c.code));
    // Each case starts from a cleared record, so a state left by the previous case can't decide
    // the result.
    reset_system_info();
    record_.tk_slots[2].periph_state = c.prior;
    DcTkInfoPacket packet{};
    packet.info[2] = c.code;
    process_tk_info(record_, packet.info, hooks_);
    EXPECT_EQ(record_.tk_slots[2].periph_state, c.state);
  }
}

TEST_F(ConnectorSrmInfoTest, APacketFillsVersionsAndEveryFirmwareByteAndLogsOnlyChanges) {
  ScopedOption option(opt::d_system_info, 1);
  DcTkInfoPacket packet{};
  packet.info[1] = 1;
  packet.info[4 + 1] = 9;  // #1B's hardware version
  // Each firmware byte holds its own offset, which exposes a wrong block or channel. Block 2,
  // channel 5 is offset 2 * 16 + 5 = 37.
  for (std::size_t i = 0; i < 64; ++i) packet.info[8 + i] = static_cast<uint8_t>(i);
  packet.info[71] = 0x5A;  // #2B's last channel
  process_tk_info(record_, packet.info, hooks_);
  EXPECT_EQ(record_.tk_slots[1].hardware_version, 9u);
  EXPECT_EQ(record_.tk_firmware[0][0], 0);
  EXPECT_EQ(record_.tk_firmware[2][5], 37);
  EXPECT_EQ(record_.tk_firmware[3][15], 0x5A);
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"system_info_data Periph TK1B state 0 -> 1 (tk_data)"});
  EXPECT_EQ(hooks_.calls, std::vector<std::string>{"tk slot changed"});
  EXPECT_EQ(system_info_shared_copy().tk_firmware[3][15], 0x5A) << "published";

  // The same packet again must be silent, which shows that the log line and the notice depend on a
  // changed state and not on the arrival of a packet.
  process_tk_info(record_, packet.info, hooks_);
  EXPECT_TRUE(take_log_line_texts().empty());
  EXPECT_EQ(hooks_.calls.size(), 1u) << "no change, no notice";
}

TEST_F(ConnectorSrmInfoTest, TheRumUpdateStatusCarriesTheSameInformation) {
  ThreadComm::DcRumUpdateStatusPacket packet{};
  packet.connector_status[3] = 2;
  packet.hardware_version[3] = 6;
  packet.channel_bytes[3][15] = 0x5A;
  // The status, the versions and the channel bytes lie one after the other.
  std::array<uint8_t, ThreadComm::kTkInfoSize> info{};
  // The copy runs on past connector_status into the two fields behind it, so it is addressed from
  // the start of the packet. A field put between the three would shift the bytes and fail the
  // checks below.
  std::memcpy(
      info.data(),
      reinterpret_cast<const uint8_t*>(&packet) + offsetof(ThreadComm::DcRumUpdateStatusPacket, connector_status),
      info.size());
  process_tk_info(record_, info.data(), hooks_);
  EXPECT_EQ(record_.tk_slots[3].periph_state, PERIPH_TK_CODE_2);
  EXPECT_EQ(record_.tk_slots[3].hardware_version, 6u);
  EXPECT_EQ(record_.tk_firmware[3][15], 0x5A);
}

// An active slot becomes lost and not inactive, just as when a packet reports it with code 0.
// Firmware bytes and both maps go to 0xFF, since 0 is a valid row and SRM number.
TEST_F(ConnectorSrmInfoTest, WithoutPacketsTheInformationIsCleared) {
  record_.tk_slots[0].periph_state = PERIPH_ACTIVE;
  record_.tk_slots[0].hardware_version = 4;
  record_.srm_row[3] = 7;
  record_.row_srm[7] = 3;
  reset_peripheral_info(record_, hooks_);
  EXPECT_EQ(record_.tk_slots[0].periph_state, PERIPH_LOST);
  EXPECT_EQ(record_.tk_slots[0].hardware_version, 0u);
  for (const auto& block : record_.tk_firmware) {
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](uint8_t b) { return b == 0xFF; }));
  }
  EXPECT_TRUE(std::all_of(record_.srm_row.begin(), record_.srm_row.end(), [](uint8_t b) { return b == 0xFF; }));
  EXPECT_TRUE(std::all_of(record_.row_srm.begin(), record_.row_srm.end(), [](uint8_t b) { return b == 0xFF; }));
  EXPECT_EQ(hooks_.calls, std::vector<std::string>{"tk slot changed"});
}

TEST_F(ConnectorSrmInfoTest, TheSrmMapIsCopiedAndReversedForRowsUpTo53) {
  DcSrmInfoPacket packet{};
  // Zero would put each SRM on row 0, so the map starts out as 0xFF and the entries under test are
  // set on top.
  std::fill(std::begin(packet.info), std::end(packet.info), uint8_t{0xFF});
  packet.info[0] = 53;
  packet.info[10] = 0;
  packet.info[54] = 12;
  packet.info[20] = 54;    // no such row
  packet.info[21] = 200;   // none
  // 0x33 is 51, a valid row number, yet row 51 stays at 0xFF below. The byte is copied forward but
  // takes no part in the reversed map.
  packet.info[55] = 0x33;  // the byte after the map
  process_srm_info(record_, &packet);
  EXPECT_EQ(record_.srm_row[20], 54);
  EXPECT_EQ(record_.srm_row[55], 0x33);
  // The reversed map swaps index and value: SRM 0 on row 53 gives entry 53 the value 0, and SRM 54
  // on row 12 gives entry 12 the value 54. Rows 54 and 200 lie beyond its 54 entries and must not
  // be written.
  std::vector<uint8_t> expected(54, 0xFF);
  expected[53] = 0;
  expected[0] = 10;
  expected[12] = 54;
  EXPECT_EQ(std::vector<uint8_t>(record_.row_srm.begin(), record_.row_srm.end()), expected);
}

}  // namespace
