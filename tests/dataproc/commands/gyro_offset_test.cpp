// The gyro offset command: the record is reset, a start waits 5 s for the
// row modules' answer and asks them for it, and the GUI gets the record.
#include "dataproc/commands/gyro_offset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dataproc/commands/data_proc_commands.h"
#include "dataproc/commands/recording_command_services.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

// Sends the gyro offset command once per request value, on a fixed clock in microseconds, and
// checks all that it leaves behind. Each case starts from a used record, so a field that the
// command fails to reset shows up. The recording services supply the clock and catch both the
// request to the row modules and the record posted to the GUI.
constexpr int64_t kGyroNowUs = 73'000'000;

TEST(GyroOffsetCommandTest, RequestSetsTheStateAndPostsTheRecord) {
  reset_options_to_defaults();
  // Empties the log first, because the end of each case expects exactly one line.
  take_log_lines();
  struct GyroCase {
    int32_t request;
    uint16_t state;
    int64_t remaining_us;
    int64_t start_us;
    std::vector<std::string> calls;
  };
  // Request 1 starts: state 1, 5,000,000 us remaining and the start time set to now. Request 2
  // gives state 2, and other values such as 0 and 7 give state 5; these leave both times at 0 and
  // send nothing to the row modules.
  const GyroCase cases[] = {
      {1, 1, 5'000'000, kGyroNowUs, {"post_comm_in 25 14 -300", "post_gyro_offset_to_gui 1"}},
      {2, 2, 0, 0, {"post_gyro_offset_to_gui 2"}},
      {0, 5, 0, 0, {"post_gyro_offset_to_gui 5"}},
      {7, 5, 0, 0, {"post_gyro_offset_to_gui 5"}},
  };
  for (const GyroCase& c : cases) {
    SCOPED_TRACE(c.request);
    ScopedOption trace(opt::d_gyro_offset, 1);
    RecordingCommandServices services;
    services.now = kGyroNowUs;
    CommandState state;
    // What an earlier procedure left behind.
    state.gyro_offset.record = GyroOffsetStatus{3, 1234, 41, {9, 9}, 777};
    state.gyro_offset.start_us = 5;
    auto* packet = new_command<DataProcGyroOffsetPacket>(PROC_CMD_GYRO_OFFSET);
    packet->request = c.request;
    // The value travels to the row modules as -300, while the record's own value is expected to be
    // 0 afterwards.
    packet->value = -300;
    DataProcCommands().handle(packet, state, services);
    EXPECT_EQ(services.take_calls(), c.calls);
    EXPECT_EQ(state.gyro_offset.record.state, c.state);
    EXPECT_EQ(state.gyro_offset.record.value, 0);
    EXPECT_EQ(state.gyro_offset.record.remaining_us, c.remaining_us);
    EXPECT_EQ(state.gyro_offset.start_us, c.start_us);
    // The change counter survives the reset: 41 before the command becomes 42.
    EXPECT_EQ(state.gyro_offset.record.state_changes, 42) << "counted on from the last record";
    ASSERT_EQ(services.gui_gyro_records.size(), 1u);
    // The comparison covers the whole record byte by byte, so the post has to come after the last
    // change to it.
    EXPECT_EQ(std::memcmp(&services.gui_gyro_records[0], &state.gyro_offset.record, sizeof(GyroOffsetStatus)), 0);
    // The line shows state 3, the one from before the command, so it must be logged before the
    // record is reset.
    EXPECT_EQ(take_log_line_texts(),
              std::vector<std::string>{"gyro_offset data_proc r->state=3 received PROC_CMD_GYRO_OFFSET from GUI type=" +
                                       std::to_string(c.request)});
  }
}

}  // namespace
