// The Lintrel modules' events: the codes their event words may change, the
// option that ends them all, the component and popup of each post, and the
// components' states the block carries to the GUI.
#include "dataproc/module_blocks/lintrel_events.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include "dataproc/module_blocks/lintrel_fixture.h"

namespace {

using lintrel_fixture::lnm_event_packet;
using lintrel_fixture::LnmPosted;
using Section = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using Serial = veltrin::config::PlanterConfig_VariableRate_SerialDrive;

bool lnm_mask_passes(const LintrelEventMask& mask, int32_t code) {
  const int bit = code - 700;
  return (mask[static_cast<std::size_t>(bit / 8)] >> (bit % 8) & 1) != 0;
}

TEST(LintrelEventMaskTest, PassesOnlyTheModuleReportedCodes) {
  const struct {
    int32_t code;
    int system_mode;
    bool passed;
  } cases[] = {{700, 0, false}, {702, 0, false}, {703, 0, true},  {743, 0, true},  {744, 0, false},
               {745, 0, true},  {753, 0, true},  {754, 0, true},  {754, 1, true},  {754, 2, false},
               {755, 2, true},  {760, 0, true},  {761, 0, false}, {763, 0, false}, {764, 0, true},
               {773, 0, true},  {774, 0, false}, {787, 0, false}, {795, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(lnm_mask_passes(lintrel_event_mask(c.system_mode), c.code), c.passed);
  }
}

class LintrelEventsTest : public lintrel_fixture::LintrelBlockTest {};

TEST_F(LintrelEventsTest, EventWordsStartAndEndTheEnabledCodesOfTheirModule) {
  block_.process_lintrel_events(lnm_event_packet(1, {705, 744, 754, 779}), 2, config_ref_);
  // 744 and 779 are the display's own; 754 is held back in system mode 2.
  EXPECT_EQ(take_posted(), (std::vector<LnmPosted>{{705, 1, true, 1}}));
  EXPECT_EQ(state(1, 705), 1);
  EXPECT_EQ(state(0, 705), 0);
  block_.process_lintrel_events(lnm_event_packet(1, {754}), 0, config_ref_);
  EXPECT_EQ(take_posted(), (std::vector<LnmPosted>{{705, 1, false, 1}, {754, 5, true, 1}}));
}

TEST_F(LintrelEventsTest, IgnoringTheModulesEventsEndsEveryActiveOne) {
  block_.process_lintrel_events(lnm_event_packet(0, {703, 720, 773}), 0, config_ref_);
  ASSERT_EQ(take_posted().size(), 3u);
  config().mutable_lintrel()->set_ignore_lnm_events(true);
  block_.process_lintrel_events(lnm_event_packet(0, {703, 720, 773}), 0, config_ref_);
  const std::vector<LnmPosted> ended = take_posted();
  ASSERT_EQ(ended.size(), 3u);
  for (const LnmPosted& post : ended) EXPECT_FALSE(post.active) << post.code;
  EXPECT_EQ(state(0, 703) + state(0, 720) + state(0, 773), 0);
}

TEST_F(LintrelEventsTest, EventsOfOtherModulesAreIgnored) {
  for (const int module : {2, -1}) block_.process_lintrel_events(lnm_event_packet(module, {705}), 0, config_ref_);
  EXPECT_TRUE(take_posted().empty());
}

TEST_F(LintrelEventsTest, ACodeOfAnActivePopupGroupRaisesNoPopup) {
  const struct {
    std::initializer_list<int32_t> before;
    int32_t code;
    int32_t popup;
  } cases[] = {{{}, 710, 1},    {{703}, 710, 0}, {{710}, 703, 0}, {{704}, 711, 0}, {{714}, 713, 0},
               {{716}, 714, 0}, {{742}, 743, 0}, {{703}, 711, 1}, {{713}, 720, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    block_.process_lintrel_events(lnm_event_packet(0, {}), 0, config_ref_);
    block_.process_lintrel_events(lnm_event_packet(0, c.before), 0, config_ref_);
    take_posted();
    std::vector<int32_t> both(c.before);
    both.push_back(c.code);
    auto packet = lnm_event_packet(0, {});
    for (const int32_t code : both) {
      const int bit = code - 700;
      packet.codes[bit / 8] |= static_cast<uint8_t>(1u << (bit % 8));
    }
    block_.process_lintrel_events(packet, 0, config_ref_);
    EXPECT_EQ(take_posted(), (std::vector<LnmPosted>{{c.code, 0, true, c.popup}}));
  }
}

TEST(LintrelCallbackTest, TriplesArePostedPerDrive) {
  veltrin::config::PlanterConfig config;
  const struct {
    int32_t code;
    int32_t module;
    int sections;
    int serials;
    int32_t component;
  } cases[] = {{746, 0, 1, 0, 0}, {747, 0, 1, 0, 1}, {748, 0, 0, 2, 2}, {767, 1, 2, 0, 3}, {768, 1, 0, 0, 4},
               {769, 1, 2, 2, 5}, {749, 1, 0, 1, 2}, {766, 1, 0, 2, 4}, {745, 1, 0, 2, 1}, {770, 1, 2, 0, 1}};
  std::array<uint8_t, kLintrelEventCodes> states{};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    std::vector<LnmPosted> posted;
    const LintrelCallbackContext context{config, c.sections, c.serials};
    lintrel_event_callback(c.module, c.code, true, states, context,
                           [&](int32_t code, int32_t component, bool active, int32_t popup) {
                             posted.push_back({code, component, active, popup});
                             return 1;
                           });
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].component, c.component);
  }
}

TEST(LintrelCallbackTest, DriveCodesFollowTheirDrivesAndEachOther) {
  const auto disabled = Section::VR_DRIVE_STATE_DISABLED;
  const auto seeding = Section::VR_DRIVE_STATE_SEEDING;
  const auto off = Serial::VR_SERIAL_STATE_DISABLED;
  const auto on = Serial::VR_SERIAL_STATE_ENABLED;
  const struct {
    std::vector<Section::State> sections;
    std::vector<Serial::State> serials;
    int32_t code;
    std::initializer_list<int32_t> active;
    int posts;  // 0: held back
    int32_t popup;
  } cases[] = {
      {{}, {}, 755, {}, 1, 1},
      {{disabled, disabled, disabled}, {off, off}, 755, {}, 0, 0},
      {{disabled, disabled, disabled}, {on, off}, 755, {}, 1, 1},
      {{seeding, disabled, disabled}, {off, off}, 755, {756}, 1, 0},
      {{seeding, disabled, disabled}, {off, off}, 755, {757}, 1, 0},
      {{disabled, disabled, disabled}, {off, off}, 756, {}, 0, 0},
      {{disabled}, {off, off}, 756, {755}, 1, 0},
      {{disabled, seeding}, {off, off}, 756, {757}, 1, 0},
      {{disabled, disabled}, {off, on}, 756, {}, 1, 1},
      {{disabled, disabled, disabled}, {on, on}, 757, {}, 0, 0},
      {{disabled, disabled}, {off}, 757, {756}, 1, 0},
      {{seeding, seeding, seeding}, {}, 757, {}, 1, 1},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(i);
    veltrin::config::PlanterConfig config;
    for (const auto state : c.sections) config.mutable_variable_rate()->add_planting_drive_section()->set_state(state);
    for (const auto state : c.serials) config.mutable_variable_rate()->add_planting_serial_drive()->set_state(state);
    std::array<uint8_t, kLintrelEventCodes> states{};
    for (const int32_t code : c.active) states[static_cast<std::size_t>(code - 700)] = 1;
    std::vector<LnmPosted> posted;
    const int32_t result = lintrel_event_callback(0, c.code, true, states, {config, 1, 0},
                                                  [&](int32_t code, int32_t component, bool active, int32_t popup) {
                                                    posted.push_back({code, component, active, popup});
                                                    return 7;
                                                  });
    ASSERT_EQ(static_cast<int>(posted.size()), c.posts);
    EXPECT_EQ(result, c.posts == 0 ? 1 : 7);
    if (c.posts != 0) {
      EXPECT_EQ(posted[0].popup, c.popup);
    }
  }
}

TEST_F(LintrelEventsTest, AForcedTestCodeIsRaisedAtTheNextEvaluation) {
  event_status_set_forced_code(742);
  block_.lintrel_event_step(0, 0);
  const std::vector<LnmPosted> posted = take_posted();
  EXPECT_EQ(posted, (std::vector<LnmPosted>{{742, 0, true, 1}, {742, 1, true, 1}}));
}

// Each component's state is the highest status level of its active events
// (1 with none), in the module's record of the block the GUI receives.
TEST_F(LintrelEventsTest, ActiveEventsSetTheirComponentsStatesInTheSentBlock) {
  using Levels = std::array<uint8_t, kLintrelComponents>;
  const auto levels = [](std::initializer_list<std::pair<int, uint8_t>> raised) {
    Levels all;
    all.fill(1);
    for (const auto& [component, level] : raised) all[static_cast<std::size_t>(component)] = level;
    return all;
  };
  const struct {
    const char* name;
    std::initializer_list<int32_t> words;
    bool lost;  // the module's peripheral state LOST: the display's own 701
    Levels module1;
  } cases[] = {
      {"controller voltage too low", {703}, false, levels({{1, 4}})},
      {"current draw A too high", {714}, false, levels({{2, 6}})},
      {"both, and drive 1 not present", {703, 714, 755}, false, levels({{1, 4}, {2, 6}, {4, 6}})},
      {"none active any more", {}, false, levels({})},
      {"the module lost", {}, true, levels({{1, 6}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Module 0 active beside module 1: no conflict.
    info_.lnm[0].periph_state = PERIPH_ACTIVE;
    info_.lnm[1].periph_state = c.lost ? PERIPH_LOST : PERIPH_ACTIVE;
    block_.process_lintrel_events(lnm_event_packet(1, c.words), 0, config_ref_);
    step_after(200'000);
    EXPECT_EQ(block_.block().modules[1].component_states, c.module1);
    EXPECT_EQ(block_.block().modules[0].component_states, levels({}));
    const std::vector<GuiLintrelBlock> sent = sent_blocks();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().modules[1].component_states, c.module1);
  }
}

}  // namespace
