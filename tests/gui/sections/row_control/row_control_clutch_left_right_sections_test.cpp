// The clutch strip: the section order in planter order from either edge,
// the walk of left and right presses with one swath command each and its
// debug lines, the switch to manual in automatic mode, the refusals, the
// veiled but still sending arrows, and a walk that stops at the order's end
// when the record counts more sections than the order holds.
#include "gui/sections/row_control/row_control_clutch_left_right_sections.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "gui/sections/row_control_fixture.h"

namespace Gui::test {
namespace {

using Clutches = RowControlClutchLeftRightSections;

// The (section, planting) pairs of single-section commands.
std::vector<std::pair<uint32_t, bool>> sections_sent(const std::vector<veltrin::protobuf::SwathCommand>& commands) {
  // The checks are EXPECT and not ASSERT because ASSERT can only be used in a function returning
  // void. A command of another shape therefore fails the test but does not stop the loop, and the
  // size test before section_planting(0) keeps the index in range.
  std::vector<std::pair<uint32_t, bool>> sent;
  for (const auto& command : commands) {
    EXPECT_EQ(command.section_planting_size(), 1);
    EXPECT_FALSE(command.has_new_swath_mode());
    if (command.section_planting_size() == 1) sent.emplace_back(command.section_index(), command.section_planting(0));
  }
  return sent;
}

// Row control is posted for every test, and one clutch strip lives through the whole test, since
// the position of a walk is kept in that object from press to press.
class ClutchSectionsTest : public RowControlTest {
 protected:
  void SetUp() override {
    RowControlTest::SetUp();
    post_row_control(true);
  }
  void refresh() { clutches_.update(gui_data()); }
  // Each press is preceded by an update, as on a screen that refreshes between presses. The tests
  // do not post a new status after each command, so a walk has to advance by its own index and not
  // by seeing sections change in the record.
  void press(int32_t button) {
    refresh();
    clutches_.button_pressed(button);
  }
  Clutches clutches_;
};

// Each section counts once, at the place of its row nearest the chosen edge. The second argument
// picks that edge but does not reverse the list: the result still runs from left to right, which
// is why both calls give 0, 1, 2 when no sections interleave.
TEST_F(ClutchSectionsTest, TheOrderFollowsTheRowOffsetsKeepingTheEdgeRowOfEachSection) {
  // Rows 0..5 in sections 2, 0, 1, 0, 2, 1 at offsets 5, 0, 3, 1, 4, 2: across
  // the planter the rows read 1, 3, 5, 2, 4, 0, i.e. sections 0, 0, 1, 1, 2, 2.
  veltrin::config::PlanterConfig config = swath_planter(6, 3, 1);
  const int sections[] = {2, 0, 1, 0, 2, 1};
  const float offsets[] = {5, 0, 3, 1, 4, 2};
  for (int row = 0; row < 6; ++row) {
    config.mutable_swath_control()->set_row_swath_section(row, sections[row]);
    config.mutable_planter()->set_row_y_offset(row, offsets[row]);
  }
  // The reference holds its own copy of the configuration, so the later change to config does not
  // reach it and a second reference has to be built.
  const veltrin::config::ConfigRef ref(std::make_shared<veltrin::config::PlanterConfig>(config),
                                       std::make_shared<veltrin::config::CTDependencyList>());
  EXPECT_EQ(clutch_section_order(ref, false), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(clutch_section_order(ref, true), (std::vector<int32_t>{0, 1, 2}));

  // Section 1 spans the planter's middle and right edge: from the right it
  // keeps its rightmost row, after section 2.
  config.mutable_swath_control()->set_row_swath_section(0, 1);
  // Row 0, at offset 5, is now in section 1, so the sections read 0, 0, 1, 1, 2, 1 across the
  // planter. The leftmost rows lie at offsets 0, 2 and 4 for sections 0, 1 and 2, giving 0, 1, 2.
  // The rightmost lie at 1, 5 and 4, giving 0, 2, 1.
  const veltrin::config::ConfigRef spanning(std::make_shared<veltrin::config::PlanterConfig>(config),
                                            std::make_shared<veltrin::config::CTDependencyList>());
  EXPECT_EQ(clutch_section_order(spanning, false), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(clutch_section_order(spanning, true), (std::vector<int32_t>{0, 2, 1}));
}

// With all four sections planting, the first press sets the direction to off and the following
// ones keep it. The fourth press reaches the last section and returns the walk to idle by itself.
TEST_F(ClutchSectionsTest, FourLeftPressesSwitchFourPlantingSectionsOffInPlanterOrderThenTheWalkEnds) {
  post_planter(swath_planter(8, 4, 2));
  post_swath(3, 4, 4);
  // Lines logged during the set-up are thrown away, so that the indexes below count from the first
  // press.
  take_log_lines();
  for (int i = 0; i < 4; ++i) press(Clutches::kLeftButton);
  EXPECT_EQ(clutches_.step(), Clutches::Step::kIdle);
  EXPECT_EQ(sections_sent(take_posted_commands().swath),
            (std::vector<std::pair<uint32_t, bool>>{{0, false}, {1, false}, {2, false}, {3, false}}));
  const std::vector<std::string> lines = take_log_lines();
  // Each press logs two lines, the button and then the section it set, so four presses give eight
  // and the last one names index 3. The button line shows the state before the press takes effect,
  // hence index -1 on the first.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Lintrel Control Button 0 pressed, state=3, index=-1\n");
  EXPECT_EQ(lines[1], "Lintrel Control SetFromLeft: index=0, value=0\n");
  EXPECT_EQ(lines[7], "Lintrel Control SetFromLeft: index=3, value=0\n");
}

// No section plants at the start, so the left press switches section 0 on. The press from the
// other side does not begin at the right edge: it takes back the last step, sending section 0 off,
// and the walk is idle again.
TEST_F(ClutchSectionsTest, ARightPressAfterALeftSwitchOnTurnsThatSectionBackOffAndEndsTheWalk) {
  post_planter(swath_planter(8, 4, 2));
  post_swath(3, 4, 0);
  take_log_lines();
  press(Clutches::kLeftButton);
  press(Clutches::kRightButton);
  EXPECT_EQ(sections_sent(take_posted_commands().swath),
            (std::vector<std::pair<uint32_t, bool>>{{0, true}, {0, false}}));
  EXPECT_EQ(clutches_.step(), Clutches::Step::kIdle);
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "Lintrel Control Button 1 pressed, state=1, index=0\n");
  EXPECT_EQ(lines[3], "Lintrel Control SetFromRight: index=0, value=0\n");
}

// One press gives two commands whose order matters: the first sets mode 3 and turns every entry
// on, the second turns off one section from that known state. The direction follows from the first
// command, not from the record, which still reports a single planting section.
TEST_F(ClutchSectionsTest, APressInAutomaticModeFirstSwitchesToManualWithEverySectionOn) {
  post_planter(swath_planter(8, 4, 2));
  post_swath(2, 4, 1);
  press(Clutches::kRightButton);
  const PostedCommands commands = take_posted_commands();
  ASSERT_EQ(commands.swath.size(), 2u);
  EXPECT_EQ(commands.swath[0].new_swath_mode(), 3u);
  ASSERT_EQ(commands.swath[0].section_planting_size(), kSwathStatusEntries);
  for (bool planting : commands.swath[0].section_planting()) EXPECT_TRUE(planting);
  // Only the second command is passed on, because sections_sent reports a failure for one that
  // carries a mode or more than one section.
  EXPECT_EQ(sections_sent({commands.swath[1]}), (std::vector<std::pair<uint32_t, bool>>{{3, false}}))
      << "switching off from the right, though only one section planted";
}

// Mode 0 and mode 1 each have their own message. Both popups are collected at the end, so their
// order also shows which press caused which.
TEST_F(ClutchSectionsTest, WithoutSwathModeOrWithTheSwitchDownAPressIsRefused) {
  post_planter(swath_planter(8, 4, 2));
  post_swath(0, 4, 4);
  press(Clutches::kLeftButton);
  post_swath(1, 4, 4);
  press(Clutches::kLeftButton);
  EXPECT_EQ(popup_messages(),
            (std::vector<std::string>{"Lintrel is not present",
                                      "The switch on your switchbox is down. To enable swath control, toggle the "
                                      "Swath Control switch UP."}));
  EXPECT_TRUE(take_posted_commands().swath.empty());
}

TEST_F(ClutchSectionsTest, AWalkStopsAtTheOrdersEndWhenTheRecordCountsMoreSections) {
  // Eight rows in sections 0..3, but the record reports six sections.
  post_planter(swath_planter(8, 4, 2));
  // The record counts two sections more than the order has entries, so a walk bounded by the
  // record alone would read past the order after section 3.
  post_swath(3, 6, 6);
  for (int i = 0; i < 4; ++i) press(Clutches::kLeftButton);
  EXPECT_EQ(sections_sent(take_posted_commands().swath),
            (std::vector<std::pair<uint32_t, bool>>{{0, false}, {1, false}, {2, false}, {3, false}}));
  EXPECT_EQ(clutches_.step(), Clutches::Step::kIdle) << "the walk ends at the order's last entry";

  // Nothing is posted in between, so the record still claims six planting sections. The new walk
  // must start at entry 3, not at entry 5 as the record's count would suggest.
  press(Clutches::kRightButton);
  EXPECT_EQ(sections_sent(take_posted_commands().swath), (std::vector<std::pair<uint32_t, bool>>{{3, false}}))
      << "a right walk starts at the order's last entry";
}

// The counts cover negative, zero, too large and both integer limits. The strip is not rebuilt
// between them, so a walk begun under one count may continue under the next, and left and right
// presses alternate to exercise both ends.
TEST_F(ClutchSectionsTest, ADamagedSectionCountNeverSendsASectionOutsideTheOrder) {
  post_planter(swath_planter(8, 4, 2));
  for (int32_t count : {-5, 0, 1000, INT32_MAX, INT32_MIN}) {
    SwathSectionStatus status{};
    // In manual mode no switch of mode precedes the walk, so every command sent must be a
    // single-section one.
    status.swath_mode = 3;
    status.swath_section_count = count;
    status.controller_section_count = count;
    post_swath_status(status);
    for (int i = 0; i < 6; ++i) press(i % 2 == 0 ? Clutches::kLeftButton : Clutches::kRightButton);
    for (const auto& command : take_posted_commands().swath) {
      ASSERT_EQ(command.section_planting_size(), 1) << count;
      EXPECT_LT(command.section_index(), 4u) << count;
    }
  }
}

TEST_F(ClutchSectionsTest, WithSwathControlUnavailableTheArrowsAreVeiledButStillSend) {
  post_planter(swath_planter(8, 4, 2));
  post_swath(3, 4, 4);
  refresh();
  // The placement matches the point sampled below, 20 pixels right and 35 down from the strip's
  // corner. The surface is filled with the same blue before both drawings, so a difference at that
  // point comes from the veil alone.
  clutches_.set_position(nullptr, {1, 281, kClutchSectionsWidth, kClutchSectionsHeight});
  surface_.fill(kBlue);
  clutches_.draw(surface_.cr());
  const Pixel shown = surface_.at(1 + 20, 281 + 35);

  post_row_control(true, 2);
  refresh();
  EXPECT_FALSE(clutches_.enabled()) << "sidedress";
  surface_.fill(kBlue);
  clutches_.draw(surface_.cr());
  const Pixel veiled = surface_.at(1 + 20, 281 + 35);
  EXPECT_NE(veiled, shown);
  // The veil is half grey at 40 percent over the drawn pixel. A channel of 200 becomes 200 * 0.6 +
  // 51 + 0.5 = 171.5, cut to 171; near allows for rounding in the drawing.
  EXPECT_TRUE(near(veiled, {static_cast<int>(shown.red * 0.6 + 0.5 * 255 * 0.4 + 0.5),
                            static_cast<int>(shown.green * 0.6 + 0.5 * 255 * 0.4 + 0.5),
                            static_cast<int>(shown.blue * 0.6 + 0.5 * 255 * 0.4 + 0.5)}))
      << veiled << " over " << shown;

  // The strip is disabled for display only: button_pressed still sends its one command.
  clutches_.button_pressed(Clutches::kLeftButton);
  EXPECT_EQ(take_posted_commands().swath.size(), 1u);
}

}  // namespace
}  // namespace Gui::test
