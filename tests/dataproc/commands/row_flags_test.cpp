// The kRotor insecticide calibration start carries one byte per row: the
// check gets all 54 as sent, nonzero bytes included as they are.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "dataproc/commands/data_proc_commands.h"
#include "dataproc/commands/recording_command_services.h"
#include "options/options.h"
#include "support/debug_log_lines.h"

namespace {

TEST(RowFlagsTest, EveryRowByteReachesTheCheck) {
  reset_options_to_defaults();
  struct RowsCase {
    const char* name;
    std::array<uint8_t, 54> rows;
  };
  RowsCase cases[] = {{"none", {}}, {"first and last", {}}, {"any nonzero byte", {}}};
  cases[1].rows[0] = cases[1].rows[53] = 1;
  cases[2].rows[4] = 0xFF;
  cases[2].rows[9] = 2;
  for (const RowsCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingCommandServices services;
    CommandState state;
    auto* packet = new_command<DataProcRowFlagsPacket>(PROC_CMD_START_KROTOR_INSECTICIDE_CALIBRATION_TEST);
    std::memcpy(packet->rows, c.rows.data(), c.rows.size());
    DataProcCommands().handle(packet, state, services);
    ASSERT_EQ(services.check_starts.size(), 1u);
    EXPECT_EQ(services.check_starts[0].rows, c.rows);
  }
  take_log_lines();
}

}  // namespace
