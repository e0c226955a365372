// The Lintrel advanced swath tools (window 78) on the real main window: the
// table, the headlands refusal without a boundary, the coverage switch and
// its mapping command, the direction command and the shortcuts.
#include "gui/lintrel/setup/lintrel_adv_swath_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "gui/config_screen/lintrel_setup_fixture.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"

namespace Gui::test {
namespace {

using AdvSwath = LintrelAdvSwathScreen;

constexpr int kAdvSwathWindow = 78;
constexpr int kAdvSwathFrom = 77;

// Empties the mapping control queue until a pop returns null and keeps the coverage values in the
// order they were posted. Packets of other types are released and dropped, so a test that needs
// those must read them before calling this.
std::vector<int32_t> take_coverage_modes() {
  std::vector<int32_t> values;
  while (void* packet = ThreadComm::mapping_control_in_pop()) {
    const auto* value = static_cast<const MappingControlValuePacket*>(packet);
    if (value->type == MAPPING_CONTROL_IN_DRAW_COVERAGE_ALWAYS) values.push_back(value->value);
    // The value has been copied out by now. The release stands outside the type check so that
    // skipped packets are freed as well.
    release_mapping_control_packet(packet);
  }
  return values;
}

// Works like take_coverage_modes on the planter control queue, keeping just the flip requests and
// releasing whatever else it pops.
std::vector<int32_t> take_flips() {
  std::vector<int32_t> values;
  while (void* packet = ThreadComm::planter_control_in_try_pop()) {
    const auto* value = static_cast<const PlanterControlValuePacket*>(packet);
    if (value->type == PLANTER_CONTROL_IN_PLANTER_FLIP) values.push_back(value->value);
    release_planter_control_packet(packet);
  }
  return values;
}

class LintrelAdvSwathTest : public LintrelSetupTest {
 protected:
  void SetUp() override {
    LintrelSetupTest::SetUp();
    // The results are thrown away on purpose: commands still queued when the test starts would
    // otherwise appear in the exact lists compared later.
    take_coverage_modes();
    take_flips();
  }
  // Posts a field record with the given boundary name and ticks the GUI data so that it is taken
  // in before the window opens. A test that needs the state without a record must open the window
  // itself.
  AdvSwath& adv_swath(const char* boundary = "") {
    use_config(veltrin::config::PlanterConfig());
    veltrin::protobuf::ClientFarmFieldSingleConfig selection;
    selection.mutable_field()->set_boundary_name(boundary);
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
    gui_data()->tick();
    return shown<AdvSwath>(kAdvSwathWindow, 0, 0, kAdvSwathFrom);
  }
};

TEST(LintrelAdvSwathTablesTest, TheShortcutsLeadToTheirWindows) {
  struct Row {
    int window;
    int item;
  };
  // Rows follow the button index, with -1 for no window or no item. Row 6, for example, expects
  // window 32 at item 6, while rows 0 to 4 lead to no window through this table.
  const Row rows[kLintrelAdvSwathButtonCount] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1},
                                                 {39, -1}, {32, 6},  {22, -1}, {38, -1}};
  for (int i = 0; i < kLintrelAdvSwathButtonCount; ++i) {
    const SettingButtonDescriptor& button = kLintrelAdvSwathButtons[static_cast<std::size_t>(i)];
    EXPECT_EQ(button.index, i);
    EXPECT_EQ(button.target_window, rows[i].window) << i;
    EXPECT_EQ(button.target_item, rows[i].item) << i;
  }
  EXPECT_EQ(kLintrelAdvSwathBoxes[5].rect, (Rect{549, 193, 80, 32}));
}

TEST_F(LintrelAdvSwathTest, HeadlandsNeedABoundary) {
  for (const char* boundary : {"", "M/north"}) {
    SCOPED_TRACE(boundary);
    AdvSwath& screen = adv_swath(boundary);
    tap_rect(screen.button(3).rect());
    const auto popups = take_posted_popups();
    // The refusal is one popup with the window unchanged. With a boundary named, the same tap must
    // open window 82 and post nothing.
    if (std::string(boundary).empty()) {
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0].message, "A boundary file must be specified for this field to use Simulated Headlands.");
      EXPECT_EQ(get_current_window(), kAdvSwathWindow);
    } else {
      EXPECT_TRUE(popups.empty());
      EXPECT_EQ(get_current_window(), 82);
    }
  }
}

// Covers a press made while it is still unknown whether the field has a boundary. The press is
// neither refused nor lost: it waits, and the record's arrival on the next tick opens window 82.
TEST_F(LintrelAdvSwathTest, HeadlandsPressedBeforeTheFieldsRecordOpenOnceItNamesABoundary) {
  use_config(veltrin::config::PlanterConfig());
  AdvSwath& screen = shown<AdvSwath>(kAdvSwathWindow, 0, 0, kAdvSwathFrom);
  // Without this precondition the test would only repeat the case where the record is already
  // there.
  ASSERT_FALSE(gui_data()->field_record_received());
  tap_rect(screen.button(3).rect());
  EXPECT_TRUE(take_posted_popups().empty());
  EXPECT_EQ(get_current_window(), kAdvSwathWindow);
  veltrin::protobuf::ClientFarmFieldSingleConfig selection;
  selection.mutable_field()->set_boundary_name("M/north");
  post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
  gui_data()->tick();
  EXPECT_TRUE(take_posted_popups().empty());
  EXPECT_EQ(get_current_window(), 82);
}

TEST_F(LintrelAdvSwathTest, TheCoverageSwitchTogglesPostsAndOutlivesTheScreen) {
  AdvSwath& screen = adv_swath();
  ASSERT_FALSE(screen.coverage_always());
  tap_up();
  EXPECT_EQ(text_in(screen.text_box(AdvSwath::kCoverageBox)), "Always");
  EXPECT_EQ(screen.text_box(AdvSwath::kCoverageBox).bg(), (RgbColor{1, 1, 0}));
  tap_back();
  EXPECT_EQ(get_current_window(), kAdvSwathFrom);
  // Opens the window a second time after leaving it. The box must still read Always, so the
  // setting cannot live only as long as one visit.
  AdvSwath& again = adv_swath();
  EXPECT_EQ(text_in(again.text_box(AdvSwath::kCoverageBox)), "Always");
  tap_up();
  EXPECT_EQ(text_in(again.text_box(AdvSwath::kCoverageBox)), "Normal");
  // One command per press: 1 for Always, then 0 for Normal. Reopening the window in between must
  // not post a further one.
  EXPECT_EQ(take_coverage_modes(), (std::vector<int32_t>{1, 0}));
}

TEST_F(LintrelAdvSwathTest, DownAsksForThePlanterFlipEveryTime) {
  adv_swath();
  tap_down();
  tap_down();
  // Two presses give the same value 3 twice, so the request does not alternate and a repeated
  // press is not swallowed.
  EXPECT_EQ(take_flips(), (std::vector<int32_t>{3, 3}));
}

TEST_F(LintrelAdvSwathTest, SeedsSetupOpensTheCropsTabAtItsItem) {
  AdvSwath& screen = adv_swath();
  tap_rect(screen.button(6).rect());
  EXPECT_EQ(get_current_window(), 32);
  // The item from the shortcut table, 6 for button 6, arrives as the window's second parameter.
  EXPECT_EQ(box_int("param2"), 6);
}

}  // namespace
}  // namespace Gui::test
