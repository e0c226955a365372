// The blower control level-two page over synthetic GUI data: the blower's
// colour from its detection flags, the output status text, the grey page
// while the power distribution module does not work, the pixels of the
// drawn page and the log filters of its taps.
#include "gui/diagnostics/drive_pages/config_diagnostic_level_two_blower_control_screen.h"

#include <gtest/gtest.h>

#include "gui/diagnostics/diagnostic_pages_base/level_two_page_fixture.h"
#include "packets/gui_status_packets.h"

namespace Gui::test {
namespace {

// Passed to the screen's constructor as its window number.
constexpr int kBlowerPageWindow = 90;
// Index into info->feature_status of the blower's detection flags; the tests change the blower's
// colour through this one entry.
constexpr std::size_t kBlowerFlags = 11;

// Starts from a working blower with one pressure and one supply reading. A test then edits info,
// readings or blower and calls refreshed() before it reads the screen again.
class BlowerLevelTwoTest : public LevelTwoPageTest {
 protected:
  void SetUp() override {
    LevelTwoPageTest::SetUp();
    add_module(0, kNoRow);  // the PDM
    info->feature_status[kBlowerFlags] = kFlagsReady;
    blower.type = GUI_DATA_IN_BLOWER_CONTROL_STATUS;
    // The page writes the pressure with one decimal (12.34 gives "12.3") and the supply below with
    // two and its unit (12.345 gives "12.35 V").
    blower.value = 12.34f;
    readings->blower = {1, 12.345f, 0, 0, 0, 0};
  }
  void post_page_data() override { post_typed(blower); }

  GuiBlowerStatusPacket blower{};
  ConfigDiagnosticLevelTwoBlowerControlScreen screen_{kBlowerPageWindow};
};

// The values follow kDetectDetected, not the colour: an unexpected blower still shows its
// readings, while a missing one and one still being detected show none.
TEST_F(BlowerLevelTwoTest, TheFlagsGiveTheBlowerColourAndWhetherItsValuesShow) {
  const struct {
    uint8_t flags;
    DiagState state;
    bool values;
  } cases[] = {
      {kDetectComplete | kDetectExpected | kDetectDetected, DiagState::READY, true},
      {kDetectComplete | kDetectExpected, DiagState::MISSING, false},
      {kDetectComplete | kDetectDetected, DiagState::UNEXPECTED, true},
      {kDetectExpected, DiagState::DETECTING, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.flags));
    info->feature_status[kBlowerFlags] = c.flags;
    ConfigDiagnosticLevelTwoScreen& screen = refreshed(screen_);
    EXPECT_EQ(screen_.blower_state(), c.state);
    ASSERT_EQ(screen.displayable_count(), 1);
    EXPECT_EQ(value(screen, 0, 0) != "<none>", c.values);
    // Without values there is no text or cell state left to compare, so these cases end here.
    if (!c.values) continue;
    EXPECT_EQ(value(screen, 0, 0), "12.3");
    EXPECT_EQ(value(screen, 0, 1), "12.35 V");
    EXPECT_EQ(state_of(screen, 0, 2), c.state);
  }
}

// Several flags can be set together and one text has to win. Open beats fault and fault beats
// inhibited, so {1, 1, 0} reads "fault" and {1, 1, 1} reads "open".
TEST_F(BlowerLevelTwoTest, TheStatusTextNamesTheFirstFlagOfOpenFaultInhibited) {
  const struct {
    int32_t inhibited, fault, open;
    const char* text;
  } cases[] = {
      {0, 0, 0, "normal"}, {1, 0, 0, "inhibited"}, {1, 1, 0, "fault"}, {0, 1, 1, "open"}, {1, 1, 1, "open"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    blower.flags[0] = c.inhibited;
    blower.flags[1] = c.fault;
    blower.flags[2] = c.open;
    EXPECT_EQ(value(refreshed(screen_), 0, 2), c.text);
  }
  std::string text;
  ASSERT_TRUE(screen_.get_column_header(0, text));
  EXPECT_EQ(text, "Pressure\ninH2O");
  // Column 3 lies past the three real columns 0 to 2. Its header call still succeeds, with "?" as
  // the text, while its value call reports no value.
  ASSERT_TRUE(screen_.get_column_header(3, text));
  EXPECT_EQ(text, "?");
  EXPECT_EQ(value(screen_, 0, 3), "<none>");
  EXPECT_EQ(value(screen_, 0, 0, 1), "<none>") << "one sub-line";
}

TEST_F(BlowerLevelTwoTest, ThePageIsDrawnGreenAndGreyWhenThePowerModuleFails) {
  refreshed(screen_);
  draw(screen_, "blower-page");
  EXPECT_TRUE(near(fill_of(cell_rect(screen_, 0, 0)), kGreenPixel)) << fill_of(cell_rect(screen_, 0, 0));
  EXPECT_TRUE(near(fill_of(header_rect(screen_, 2)), kGreenPixel));

  // Slot 0 is the one SetUp gave to the power distribution module. The blower's own flags stay
  // ready, so the change to BLOCKED comes from the module alone.
  info->srm[0].periph_state = kPeriphStateLost;
  refreshed(screen_);
  draw(screen_, "blower-page-pdm-lost");
  EXPECT_NE(screen_.diag()->system_state(DiagSystemType::PDM), DiagState::READY);
  EXPECT_EQ(value(screen_, 0, 0), "<none>");
  EXPECT_EQ(screen_.column_colour(0), DiagState::BLOCKED) << "a green blower is drawn grey";

  // The power module is still lost here, so this shows that MISSING outranks BLOCKED.
  info->feature_status[kBlowerFlags] = kDetectComplete | kDetectExpected;
  refreshed(screen_);
  EXPECT_EQ(screen_.column_colour(0), DiagState::MISSING) << "a red blower stays red";
}

// A column of -1 asks for the filter of the row's label, and a system of -1 in the answer means
// that the tap has no filter to open.
TEST_F(BlowerLevelTwoTest, TapsOpenTheBlowerEventsOfTheControlModule) {
  refreshed(screen_);
  EXPECT_EQ(filter(screen_, 0, -1, -1).system, -1) << "no event active";
  set_event(1012, 0);
  refreshed(screen_);
  EXPECT_EQ(filter(screen_, 0, -1, -1).event, 1012);
  EXPECT_EQ(filter(screen_, 0, 0, 0).system, -1) << "a green blower's pressure leads nowhere";
  // Event 1012 is still set, so 901 has to win over it, even from the supply column.
  set_event(901, 0);
  refreshed(screen_);
  const LevelTwoFilter lost = filter(screen_, 0, 0, 1);
  EXPECT_EQ(lost.system, 9999);
  EXPECT_EQ(lost.event, 901) << "the module lost first";
}

}  // namespace
}  // namespace Gui::test
