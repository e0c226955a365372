// The row status report: the code table over the row's prior state, the
// record's two code flags, the seed source and seed mode, and the detailed
// log line.
#include "dataproc/system_status/row_status/row_status.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "dataproc/system_status/row_status/row_status_fixture.h"
#include "support/scoped_option.h"

namespace {

struct RowStatusCase {
  int code;
  uint8_t prior_presence;
  uint8_t prior_state;
  uint8_t presence;
  uint8_t state;
  uint8_t unknown;  // the row's flag and the record's
  uint8_t old_glimora;
};

constexpr RowStatusCase kRowStatusCases[] = {
    {0, 1, 1, 2, 3, 0, 0},     // present before: missing, lost
    {0, 0, 0, 0, 0, 0, 0},     // never seen: stays nothing
    {0, 2, 3, 2, 3, 0, 0},     // missing stays missing
    {1, 0, 0, 1, 0, 0, 0},     // present, no module state yet
    {1, 1, 1, 1, 3, 0, 0},     // present, module lost
    {2, 0, 0, 1, 2, 0, 0},     // needs update
    {3, 0, 0, 1, 1, 0, 0},     // ok
    {4, 0, 0, 1, 4, 0, 0},     // error
    {7, 0, 1, 1, 4, 0, 0},     // error
    {5, 0, 0, 1, 0, 1, 0},     // unknown, never a module state
    {6, 1, 1, 1, 3, 1, 0},     // unknown after ok: lost
    {11, 0, 0, 1, 0, 1, 0},    // unknown
    {8, 0, 2, 1, 3, 1, 1},     // old sensors
    {9, 0, 0, 1, 5, 0, 0},     // updating
    {10, 0, 0, 1, 6, 0, 0},    // update error
    {12, 1, 1, 3, 0, 0, 0},    // above 11: unknown code
    {63, 0, 0, 3, 0, 0, 0},    // above 11
    {-1, 1, 1, 3, 0, 0, 0},    // negative: unknown code
    {-128, 0, 0, 3, 0, 0, 0},  // negative
};

class RowStatusTest : public RowStatusTestBase {};

TEST_F(RowStatusTest, AppliesEachCodeOverThePriorState) {
  for (const RowStatusCase& c : kRowStatusCases) {
    SCOPED_TRACE("code " + std::to_string(c.code) + " prior " + std::to_string(c.prior_presence) + "/" +
                 std::to_string(c.prior_state));
    reset_system_info();
    record_.rows[20].row_presence = c.prior_presence;
    record_.rows[20].rum_state = c.prior_state;
    record_.rows[20].unknown_code = 1;
    std::array<uint8_t, kSystemInfoRows> codes{};
    codes[20] = static_cast<uint8_t>(c.code);
    process_system_info_row_status(outputs_, kRowStatusSourceConnector, codes.data());
    EXPECT_EQ(record_.rows[20].row_presence, c.presence);
    EXPECT_EQ(record_.rows[20].rum_state, c.state);
    EXPECT_EQ(record_.rows[20].unknown_code, c.unknown);
    EXPECT_EQ(record_.unknown_row_code, c.unknown);
    EXPECT_EQ(record_.old_glimora_sensors, c.old_glimora);
    EXPECT_EQ(record_.rows[19].row_presence, 0);  // neighbours untouched by row 20's code
    EXPECT_EQ(record_.rows[21].row_presence, 0);
  }
}

TEST_F(RowStatusTest, ClearsTheRecordFlagsOfAnEarlierReport) {
  std::array<uint8_t, kSystemInfoRows> codes{};
  codes[3] = 8;
  process_system_info_row_status(outputs_, kRowStatusSourceConnector, codes.data());
  ASSERT_EQ(record_.old_glimora_sensors, 1);
  codes[3] = 3;
  process_system_info_row_status(outputs_, kRowStatusSourceConnector, codes.data());
  EXPECT_EQ(record_.unknown_row_code, 0);
  EXPECT_EQ(record_.old_glimora_sensors, 0);
  EXPECT_EQ(record_.rows[3].unknown_code, 0);
}

TEST_F(RowStatusTest, SourceChoosesTheSeedModeAndWhetherCodesCount) {
  struct SourceCase {
    int32_t source;
    bool with_codes;
    const char* seed_mode_call;  // null: no configuration change
    uint8_t presence;            // row 0, present before, code 3 offered
  };
  const SourceCase cases[] = {
      {kRowStatusSourceConnector, true, "last seed mode 0", 1},
      {kRowStatusSourceSrm, true, "last seed mode 1", 1},
      {kRowStatusSourceNone, true, nullptr, 2},  // codes ignored: as code 0
      {kRowStatusSourceSrm, false, "last seed mode 1", 2},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE("source " + std::to_string(c.source));
    reset_system_info();
    outputs_.calls.clear();
    record_.rows[0].row_presence = 1;
    record_.rows[0].rum_state = 1;
    std::array<uint8_t, kSystemInfoRows> codes{};
    codes[0] = 3;
    process_system_info_row_status(outputs_, c.source, c.with_codes ? codes.data() : nullptr);
    if (c.seed_mode_call != nullptr) {
      EXPECT_EQ(outputs_.calls, std::vector<std::string>{c.seed_mode_call});
    } else {
      EXPECT_TRUE(outputs_.calls.empty());
    }
    EXPECT_EQ(record_.seed_source(), c.source);
    EXPECT_EQ(record_.rows[0].row_presence, c.presence);
  }
}

TEST_F(RowStatusTest, KeepsTheOtherFlagBitsAndPublishes) {
  record_.flags = 0x09;  // demo and the ready report's bit
  std::array<uint8_t, kSystemInfoRows> codes{};
  codes[0] = 3;
  process_system_info_row_status(outputs_, kRowStatusSourceSrm, codes.data());
  EXPECT_EQ(record_.flags, 0x0B);
  EXPECT_EQ(effects_.publications, 1);
  EXPECT_EQ(system_info_shared_copy().rows[0].rum_state, 1);
}

TEST_F(RowStatusTest, DetailedLogListsEveryRowsPresence) {
  std::array<uint8_t, kSystemInfoRows> codes{};
  codes[0] = 3;
  codes[53] = 12;
  process_system_info_row_status(outputs_, kRowStatusSourceConnector, codes.data());
  EXPECT_TRUE(take_log_line_texts().empty());

  const ScopedOption detailed(opt::d_detailed_log, 1);
  process_system_info_row_status(outputs_, kRowStatusSourceSrm, codes.data());
  std::string expected = "process_system_info_row_status source=1 row_state 1";
  for (int r = 1; r < 53; ++r) expected += " 0";
  expected += " 3";
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{expected});
}

}  // namespace
