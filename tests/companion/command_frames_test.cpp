// The gateway's command frames: whole commands reach the data processing
// inbox as their packets; damaged ones and HTTP responses never do.
#include "companion/command_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../proto/config_hex.h"
#include "packets/data_proc_packets.h"
#include "support/debug_log_lines.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using config_test::from_hex;
using veltrin::companion::CommandFrame;
using veltrin::companion::post_companion_command;

std::vector<uint8_t> bytes_of(const char* hex) {
  const std::string bytes = from_hex(hex);
  return {bytes.begin(), bytes.end()};
}

// A popped packet belongs to the caller and has to be released; null means that the inbox is
// empty.
void drain_data_proc_inbox() {
  while (void* packet = ThreadComm::data_proc_in_pop()) release_data_proc_packet(packet);
}

// The inbox and the log lines outlive a single test. Both are emptied at the start so that counts
// begin at zero, and the inbox again at the end so that nothing is left for later tests.
class CommandFramesTest : public ::testing::Test {
 protected:
  CommandFramesTest() {
    drain_data_proc_inbox();
    take_log_lines();
  }
  ~CommandFramesTest() override { drain_data_proc_inbox(); }
};

// Each payload must give exactly one packet, of the type that belongs to its id, with the fields
// it carried.
TEST_F(CommandFramesTest, WholeCommandsArePostedAsTheirPackets) {
  struct Case {
    uint32_t id;
    const char* hex;
    int32_t type;
    const char* text;  // the posted command, as text
  };
  // A field sent as false or zero stays set, so "08 00" appears in the text, while an empty
  // payload is a whole command with nothing set. Signed offsets are zigzag coded: the last byte 09
  // is odd and gives -(9 + 1) / 2 = -5. The rate adjustment is an eight-byte double, lowest byte
  // first, and gives 10.
  const Case cases[] = {
      {0xE0001000, "08 00 10 05", PROC_CMD_SYSTEM_COMMAND, "reset_modules: false\nsystem_mode: 5\n"},
      {0xE0001000, "", PROC_CMD_SYSTEM_COMMAND, ""},
      {0xE0001001, "08 04 1A 09 21 00 00 00 00 00 00 24 40", PROC_CMD_VARIABLE_RATE_COMMAND,
       "vr_type: VR_TYPE_KDOSE\nsection {\n  manual_rate_adjustment: 10\n}\n"},
      {0xE0001002, "08 03 18 01 18 00", PROC_CMD_SWATH_COMMAND,
       "new_swath_mode: 3\nsection_planting: true\nsection_planting: false\n"},
      {0xE0001003, "1A 04 08 04 10 09", PROC_CMD_DOWN_FORCE_COMMAND,
       "row {\n  planter_row: 4\n  load_sensor_zero_offset: -5\n}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    const std::vector<uint8_t> payload = bytes_of(c.hex);
    EXPECT_EQ(post_companion_command(c.id, payload), CommandFrame::kPosted);
    void* packet = ThreadComm::data_proc_in_pop();
    ASSERT_NE(packet, nullptr);
    // Every packet checked here begins with its type as an int32, which can be read before it is
    // known which struct the pointer leads to.
    const int32_t type = *static_cast<const int32_t*>(packet);
    EXPECT_EQ(type, c.type);
    std::string text;
    switch (type) {
      case PROC_CMD_SYSTEM_COMMAND: text = static_cast<SystemCommandPacket*>(packet)->command.DebugString(); break;
      case PROC_CMD_VARIABLE_RATE_COMMAND:
        text = static_cast<VariableRateCommandPacket*>(packet)->command.DebugString();
        break;
      case PROC_CMD_SWATH_COMMAND: text = static_cast<SwathCommandPacket*>(packet)->command.DebugString(); break;
      default: text = static_cast<DownForceCommandPacket*>(packet)->command.DebugString(); break;
    }
    EXPECT_EQ(text, c.text);
    // The text is a copy, so the packet can be released before the next check.
    release_data_proc_packet(packet);
    EXPECT_EQ(ThreadComm::data_proc_in_pop(), nullptr);
  }
}

// Decoding has to succeed as a whole before anything is posted. Most of these payloads start with
// fields that are fine, so a handler that posted what it had read so far would change a mode on
// half a command.
TEST_F(CommandFramesTest, DamagedCommandsAreDroppedWholeAndLogged) {
  struct Case {
    uint32_t id;
    const char* hex;
  };
  // The wire type is the low three bits of a tag. In 0F they are all set, which gives 7, a value
  // protobuf does not define.
  const Case cases[] = {
      {0xE0001000, "10 05 08"},                 // system mode, then a cut field
      {0xE0001001, "10 03 1A 05 21 00 00"},     // a mode, then a section cut short
      {0xE0001002, "08 03 1A 03 01"},           // a mode, then a list past the end
      {0xE0001003, "08 01 10 01 1A 02 08"},     // enable, hold, then a cut row
      {0xE0001003, "08 01 0F"},                 // wire type 7
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(post_companion_command(c.id, bytes_of(c.hex)), CommandFrame::kDropped);
    EXPECT_EQ(ThreadComm::data_proc_in_pop(), nullptr);
    // Reading the lines also clears them, so each case must produce exactly one of its own.
    const std::vector<std::string> lines = take_log_lines();
    ASSERT_EQ(lines.size(), 1u);
    char expected[80];
    // The size is that of the payload: "10 05 08" is logged as 3 bytes. With a one-digit size the
    // line takes 64 characters, so it fits the buffer.
    std::snprintf(expected, sizeof expected, "Companion command 0x%08X dropped: its %zu bytes do not decode\n", c.id,
                  from_hex(c.hex).size());
    EXPECT_EQ(lines[0], expected);
  }
}

// The responses arrive under the id of the rate command, so the id cannot tell them apart. A path
// in the payload marks a response, wherever it stands and even when it is empty. This has to be
// tested before the command is decoded, or the data could pass for a rate.
TEST_F(CommandFramesTest, AnHttpResponseNeverReachesTheCommandHandler) {
  // path "/diag?0", code 200, data 1A 02 10 05 (which as a rate command
  // would be a section with a manual rate).
  const char* const responses[] = {
      "0A 07 2F 64 69 61 67 3F 30 10 C8 01 1A 04 1A 02 10 05",
      "10 C8 01 0A 01 2F",  // path after the code
      "0A 00",              // an empty path is still a path
  };
  for (const char* hex : responses) {
    SCOPED_TRACE(hex);
    EXPECT_EQ(post_companion_command(0xE0001001, bytes_of(hex)), CommandFrame::kHttpResponse);
    EXPECT_EQ(ThreadComm::data_proc_in_pop(), nullptr);
  }
  // A response is an expected frame, so unlike a damaged command it leaves no line in the log.
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(CommandFramesTest, OtherIdsAreNotCommands) {
  // The first two ids lie just below and just above the four command ids. The payload would
  // decode, so the id alone has to rule it out.
  for (const uint32_t id : {0xE0000FFFu, 0xE0001004u, 0xE0001100u, 0xDECAF001u}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(post_companion_command(id, bytes_of("08 01")), CommandFrame::kNotACommand);
  }
  EXPECT_EQ(ThreadComm::data_proc_in_pop(), nullptr);
}

}  // namespace
