// The rows text of the kRotor insecticide calibration start is read within
// its 256-byte field: a text without its NUL is cut, never read beyond.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dataproc/commands/data_proc_commands.h"
#include "dataproc/commands/recording_command_services.h"
#include "options/options.h"
#include "support/debug_log_lines.h"

namespace {

TEST(RowsTextTest, TextEndsAtItsNulOrWithinTheField) {
  reset_options_to_defaults();
  struct RowsCase {
    const char* name;
    std::string bytes;
    std::string text;
  };
  const RowsCase cases[] = {
      {"terminated", std::string("1,3,5\0garbage", 13), "1,3,5"},
      {"empty", std::string(), ""},
      {"no terminator", std::string(256, '7'), std::string(255, '7')},
  };
  for (const RowsCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingCommandServices services;
    CommandState state;
    auto* packet = new_command<DataProcRowsTextPacket>(PROC_CMD_START_KROTOR_INSECTICIDE_CALIBRATION_TEST);
    std::memcpy(packet->rows, c.bytes.data(), c.bytes.size());
    DataProcCommands().handle(packet, state, services);
    ASSERT_EQ(services.check_starts.size(), 1u);
    EXPECT_EQ(services.check_starts[0].text, c.text);
  }
  take_log_lines();
}

}  // namespace
