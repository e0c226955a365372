// The swath section status: controller sections folded into swath sections
// and rows, the time-out of the reports, the mode and planting commands and
// the reset that keeps the operator's planting commands.
#include "dataproc/monitors/swath_status/swath_section_status.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/monitors/monitor_posts.h"
#include "packets/dc_status_packets.h"
#include "packets/dc_swath_mode_packet.h"
#include "packets/gui_packets.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_SwathControl;

constexpr int kSwathRows = 8;

// Eight rows on driveline disconnects: row r is controller section r;
// controller sections 0-3 form swath section 0, 4-7 swath section 1.
PlanterConfig swath_planter() {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(kSwathRows);
  auto* swath = config.mutable_swath_control();
  swath->set_control_style(PlanterConfig_SwathControl::CONTROL_DRIVELINE_DISCONNECTS);
  swath->set_section_count(2);
  for (int r = 0; r < kSwathRows; ++r) swath->add_row_swath_section(r < 4 ? 0 : 1);
  return config;
}

// The shift is done on a 64-bit one, since sections can lie above bit 31, where shifting an int
// would be undefined.
uint64_t bits(std::initializer_list<int> sections) {
  uint64_t mask = 0;
  for (const int s : sections) mask |= uint64_t{1} << s;
  return mask;
}

// In the rows, mask a shows up as flag_a, b as flag_b and c as flag_c. Fields not set here are
// zero.
ThreadComm::DcSwathStatePacket state_report(int32_t count, uint64_t a, uint64_t b, uint64_t c) {
  ThreadComm::DcSwathStatePacket packet{};
  packet.active_extent = count;
  packet.controlled_mask = a;
  packet.commanded_mask = b;
  packet.planting_mask = c;
  return packet;
}

}  // namespace

class SwathSectionStatusTest : public testing::Test {
 protected:
  const SwathFlags& row(int r) const { return state_.record.rows[static_cast<std::size_t>(r)]; }
  const SwathSectionFlags& section(int s) const { return state_.record.swath_sections[static_cast<std::size_t>(s)]; }
  // The posts are taken out as they are read, so a second call returns what was sent since the
  // first.
  std::vector<PlanterControlRowBytesPacket> planting_sent() {
    return posts_.planter_control<PlanterControlRowBytesPacket>(PLANTER_CONTROL_IN_ROW_MASK);
  }

  PlanterConfig config_ = swath_planter();
  SwathStatusState state_;
  int64_t now_us_ = 30'000'000;
  MonitorPosts posts_;
};

TEST_F(SwathSectionStatusTest, ControllerSectionsFoldIntoSwathSectionsAndRows) {
  // Six controller sections: rows 6 and 7 fall back to their swath section.
  const uint64_t all = bits({0, 1, 2, 3, 4, 5});
  // Controller section 1 is active but missing from mask b, and section 4 is active but missing
  // from mask c. Each therefore clears one flag in its own swath section, 0 and 1 respectively,
  // and leaves the other section's flag set.
  swath_status_process_state(state_, state_report(6, bits({0, 1, 4}), all & ~bits({1}), all & ~bits({4})), config_,
                             now_us_);
  EXPECT_EQ(state_.record.controller_section_count, 6);
  EXPECT_EQ(state_.record.swath_section_count, 2);
  // The values stand in the order flag_b, active_count, flag_c. Section 0 has two active
  // controller sections, 0 and 1, and loses flag_b through section 1. Section 1 has one, section
  // 4, and loses flag_c through it.
  const SwathSectionFlags expected_sections[] = {{0, 2, 1, 0}, {1, 1, 0, 0}};
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(section(s).flag_b, expected_sections[s].flag_b);
    EXPECT_EQ(section(s).active_count, expected_sections[s].active_count);
    EXPECT_EQ(section(s).flag_c, expected_sections[s].flag_c);
  }
  struct Case {
    int row;
    SwathFlags flags;
  };
  // The values stand in the order flag_b, flag_a, flag_c. Rows 6 and 7 have no controller section
  // of their own among the six, so they show swath section 1: active because its count is above
  // zero, and without flag_c. Rows beyond the planter show 1, 0, 1.
  const Case rows[] = {
      {0, {1, 1, 1, 0}},  {1, {0, 1, 1, 0}}, {2, {1, 0, 1, 0}},
      {4, {1, 1, 0, 0}},  {6, {1, 1, 0, 0}},  // swath section 1
      {7, {1, 1, 0, 0}},  {8, {1, 0, 1, 0}},  // beyond the planter
      {53, {1, 0, 1, 0}},
  };
  for (const Case& c : rows) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(row(c.row).flag_b, c.flags.flag_b);
    EXPECT_EQ(row(c.row).flag_a, c.flags.flag_a);
    EXPECT_EQ(row(c.row).flag_c, c.flags.flag_c);
  }
  EXPECT_TRUE(state_.dirty);
}

TEST_F(SwathSectionStatusTest, ControllerSectionsOutsideTheSwathSectionsChangeNone) {
  config_.mutable_swath_control()->set_row_swath_section(5, 2);   // beyond the two sections
  config_.mutable_swath_control()->set_row_swath_section(6, -1);  // none
  // Masks b and c are empty, yet flag_b stays 1 in both swath sections. Only an active controller
  // section can clear it, and the two active ones, 5 and 6, belong to neither section.
  swath_status_process_state(state_, state_report(8, bits({5, 6}), 0, 0), config_, now_us_);
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(section(s).active_count, 0) << s;
    EXPECT_EQ(section(s).flag_b, 1) << s;
  }
  EXPECT_EQ(row(5).flag_a, 1) << "the row still shows its controller section";
}

TEST_F(SwathSectionStatusTest, AControllerSectionCountBeyondTheRecordIsLimited) {
  config_.mutable_planter()->set_num_rows(64);
  // The planter has 64 rows and 64 sections are reported, but the record ends at entry 53. Without
  // the limit the fold would write past the arrays.
  swath_status_process_state(state_, state_report(64, ~uint64_t{0}, ~uint64_t{0}, ~uint64_t{0}), config_, now_us_);
  EXPECT_EQ(state_.record.controller_section_count, kSwathStatusEntries);
  EXPECT_EQ(row(53).flag_a, 1);
  // A negative count is raised to zero, so it cannot be used as a size or a loop limit.
  swath_status_process_state(state_, state_report(-3, 0, 0, 0), config_, now_us_);
  EXPECT_EQ(state_.record.controller_section_count, 0);
}

TEST_F(SwathSectionStatusTest, NoSwathSectionsInSidedressModeOrWithoutControl) {
  struct Case {
    const char* name;
    bool sidedress;
    PlanterConfig_SwathControl::ControlStyle style;
  };
  for (const Case& c : {Case{"sidedress", true, PlanterConfig_SwathControl::CONTROL_DRIVELINE_DISCONNECTS},
                        Case{"disabled", false, PlanterConfig_SwathControl::CONTROL_DISABLED}}) {
    SCOPED_TRACE(c.name);
    // The configuration is built anew in each round, because the sidedress mode set in the first
    // would otherwise still apply in the second and hide the effect of the control style.
    config_ = swath_planter();
    if (c.sidedress) {
      config_.mutable_variable_rate()->set_config_mode(
          veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
    }
    config_.mutable_swath_control()->set_control_style(c.style);
    swath_status_process_state(state_, state_report(2, bits({0, 1}), 0, 0), config_, now_us_);
    EXPECT_EQ(state_.record.swath_section_count, 0);
    EXPECT_EQ(section(0).active_count, 0);
    // Two controller sections are reported, so row 6 would normally take the flags of its swath
    // section. With no swath sections it has to show inactive.
    EXPECT_EQ(row(6).flag_a, 0) << "no swath section to fall back on";
  }
}

TEST_F(SwathSectionStatusTest, FiveSecondsWithoutAReportDropTheControllerSections) {
  swath_status_process_state(state_, state_report(8, bits({0, 1, 2, 3, 4, 5, 6, 7}), 0, 0), config_, now_us_);
  const auto report = state_report(8, bits({0, 1, 2, 3, 4, 5, 6, 7}), 0, 0);
  // The first tick sends the record and clears dirty. The next may follow only more than 100 ms
  // later: the tick at 150,000 us is exactly 100 ms after this one and holds the record back, and
  // the one at 150,001 sends it.
  swath_status_tick(state_, config_, now_us_ + 50'000);
  EXPECT_FALSE(state_.dirty);
  swath_status_process_state(state_, report, config_, now_us_ + 100'000);
  swath_status_tick(state_, config_, now_us_ + 150'000);
  EXPECT_TRUE(state_.dirty) << "the GUI gets at most one record in 100 ms";
  swath_status_tick(state_, config_, now_us_ + 150'001);
  EXPECT_FALSE(state_.dirty);
  EXPECT_EQ(posts_.gui<SwathSectionStatus>(GUI_DATA_IN_DRIVE_CONTROL_STATUS).size(), 2u);
  // The base moves to the time of the last report, because the five seconds run from there and not
  // from the last record sent to the GUI.
  now_us_ += 100'000;

  swath_status_tick(state_, config_, now_us_ + 5'000'000);
  EXPECT_EQ(state_.record.controller_section_count, 8) << "exactly 5 s";
  swath_status_tick(state_, config_, now_us_ + 5'000'001);
  EXPECT_EQ(state_.record.controller_section_count, 0);
  // After the time-out the rows go back to the values of a planter without reports, inactive with
  // flag_b and flag_c set. Keeping the old flags would show sections as active that nobody reports
  // any more.
  for (int r = 0; r < kSwathRows; ++r) {
    EXPECT_EQ(row(r).flag_a, 0) << r;
    EXPECT_EQ(row(r).flag_b, 1) << r;
    EXPECT_EQ(row(r).flag_c, 1) << r;
  }
  EXPECT_EQ(section(0).active_count, 0);
}

TEST_F(SwathSectionStatusTest, ModeCommandsGoOnlyWhileTheReportedModeIsZeroToFour) {
  struct Case {
    int32_t reported;
    bool sent;
  };
  // The cases sit on both edges of the range, 0 to 4. The command carries the autoload value of
  // the last mode report, here 7, so the report has to be processed before the command.
  for (const Case& c : {Case{0, true}, Case{4, true}, Case{5, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.reported);
    ThreadComm::DcSwathControlModePacket mode{};
    mode.mode = c.reported;
    mode.autoload_active = 7;
    swath_status_process_mode(state_, mode);
    swath_status_set_mode(state_, 2, now_us_);
    const auto sent = posts_.planter_control<PlanterControlSwathModePacket>(PLANTER_CONTROL_IN_SWATH_CONTROL_MODE);
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(sent[0].mode, 2);
      EXPECT_EQ(sent[0].autoload_flag, 7);
    }
  }
}

TEST_F(SwathSectionStatusTest, PlantingCommandsSurviveEveryResetButTheFirst) {
  swath_status_set_row_planting(state_, 2, true);
  // The posts so far are thrown away, so the next reading holds only what the reset sends.
  planting_sent();
  swath_status_reset(state_, now_us_);
  auto sent = planting_sent();
  ASSERT_EQ(sent.size(), 1u);
  for (int r = 0; r < kSwathStatusEntries; ++r) EXPECT_EQ(sent[0].rows[r], 1) << r;
  EXPECT_EQ(posts_.gui<SwathSectionStatus>(GUI_DATA_IN_DRIVE_CONTROL_STATUS).size(), 1u);

  swath_status_set_row_planting(state_, 3, false);
  // Index 54 is the first beyond the record, whose last entry is 53. The command has to be
  // dropped, not written past the array.
  swath_status_set_row_planting(state_, 54, false);  // no such row
  ThreadComm::DcSwathControlModePacket mode{};
  mode.mode = 3;
  swath_status_process_mode(state_, mode);
  sent = planting_sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].rows[3], 0);
  swath_status_reset(state_, now_us_);
  // Row 3 keeps its 0 through the second reset, whereas the first reset set the whole list to 1.
  // The reported mode of 3 survives as well.
  EXPECT_EQ(state_.record.row_planting[3], 0);
  EXPECT_EQ(state_.record.row_planting[4], 1);
  EXPECT_EQ(state_.record.swath_mode, 3);

  // A list shorter than the record counts as off for the rest: entries 3 to 53 become 0, also
  // those that were on before.
  const std::array<bool, 3> planting{true, false, true};
  swath_status_set_all_planting(state_, planting);
  EXPECT_EQ(state_.record.row_planting[0], 1);
  EXPECT_EQ(state_.record.row_planting[1], 0);
  EXPECT_EQ(state_.record.row_planting[2], 1);
  EXPECT_EQ(state_.record.row_planting[3], 0) << "beyond the list";
  EXPECT_EQ(state_.record.row_planting[53], 0);
}

// A count of 1000 is limited to the table, so section 53 is still found and nothing behind it is
// read. With a count of 7 the last section looked at is 6, so an active section 7 does not count.
TEST(SwathStatusAnyActive, CountsOnlyReportedSectionsWhileSwathControlIsOn) {
  const struct {
    const char* name;
    bool disabled;
    int32_t reported;
    int active_section;  // the one section with flag_a, -1 none
    bool expected;
  } cases[] = {
      {"first section", false, 8, 0, true},
      {"last reported section", false, 8, 7, true},
      {"beyond the reported count", false, 7, 7, false},
      {"none active", false, 8, -1, false},
      {"swath control disabled", true, 8, 0, false},
      {"count past the table", false, 1000, 53, true},
      {"negative count", false, -3, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = swath_planter();
    if (c.disabled) config.mutable_swath_control()->set_control_style(PlanterConfig_SwathControl::CONTROL_DISABLED);
    SwathSectionStatus copy{};
    copy.controller_section_count = c.reported;
    // The other two flags are set everywhere to show that flag_a alone makes a section active.
    for (SwathFlags& flags : copy.controller_sections) flags.flag_b = flags.flag_c = 1;
    if (c.active_section >= 0) copy.controller_sections[static_cast<std::size_t>(c.active_section)].flag_a = 1;
    EXPECT_EQ(swath_status_any_active(copy, config), c.expected);
  }
}
