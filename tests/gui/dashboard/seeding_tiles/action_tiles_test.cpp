// The tiles that act on a press: their labels on the near-black body, the
// screens they open (or the popup that simulated headlands needs a
// boundary), the planter flip's planter control command, demo planting's
// Tessik Connector command and its box, and the blank strip tile that
// advances the bottom strip.
#include "gui/dashboard/seeding_tiles/action_tiles.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/dashboard/run_screen/dashboard_screen.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/figure_tile_fixture.h"
#include "gui/dashboard_base/tiles/liquid_tile_fixture.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "support/posted_popups.h"

namespace Gui::test {
namespace {

// The body, lettering and grey box colours as painted. The grey is what demo control's box shows
// while its text is "--".
constexpr Pixel kActionBodyPixel{20, 20, 20};
constexpr Pixel kActionLabelPixel{255, 255, 255};
constexpr Pixel kActionGreyPixel{128, 128, 128};

// The tile's pixels near `colour`.
int count_action_pixels(const ImageSurface& surface, const Rect& rect, const Pixel& colour) {
  int count = 0;
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    for (int x = rect.x; x < rect.x + rect.w; ++x) {
      if (near(surface.at(x, y), colour)) ++count;
    }
  }
  return count;
}

// The Tessik Connector commands posted since the last call, as (sub-command, flag).
std::vector<std::array<int32_t, 3>> take_tk_commands() {
  // Each entry is the packet's type, then the demo command and its flag.
  std::vector<std::array<int32_t, 3>> commands;
  while (ThreadComm::CommInPacket* packet = ThreadComm::comm_in_pop()) {
    // A packet of another kind is kept as its type with -1 and -1, so an unexpected post makes the
    // comparison fail instead of going unnoticed.
    const auto* demo = dynamic_cast<const ThreadComm::comm_in_tk_demo_control*>(packet);
    commands.push_back({packet->type(), demo != nullptr ? demo->command : -1, demo != nullptr ? demo->flag : -1});
    // The popped packet belongs to the caller, and its values have been copied by now.
    delete packet;
  }
  return commands;
}

// The planter control packets posted since the last call, as (type, value).
std::vector<std::array<int32_t, 2>> take_planter_commands() {
  std::vector<std::array<int32_t, 2>> commands;
  while (void* packet = ThreadComm::planter_control_in_try_pop()) {
    // The queue hands out untyped pointers, so this helper fits only tests whose posts are all
    // PlanterControlValuePacket.
    const auto* value = static_cast<const PlanterControlValuePacket*>(packet);
    commands.push_back({value->type, value->value});
    release_packet(packet);
  }
  return commands;
}

// The command queue and the inbox are shared by the whole process, so they are emptied both before
// and after each test; a leftover packet would otherwise show up in another test's expected list.
// The planter control queue is not drained here.
class ActionTileTest : public LiquidTileTest {
 protected:
  void SetUp() override {
    LiquidTileTest::SetUp();
    take_tk_commands();
    take_gui_inbox();
  }
  void TearDown() override {
    take_tk_commands();
    take_gui_inbox();
    LiquidTileTest::TearDown();
  }

  // Sends the touch through the tile's dispatch, 10 in from its top left corner. The point comes
  // from the tile's rectangle, so the tests paint the tile before they release it.
  void release(DashboardButton& tile) {
    GdkEventButton event = button_event_at(tile.rect().x + 10, tile.rect().y + 10);
    tile.dispatch_release(nullptr, &event);
  }

  // Posts a whole record that is zero apart from the demo mode, and applies it at once, so a later
  // call replaces what an earlier one set.
  void post_demo_available(bool available) {
    system_info_data record{};
    record.set_demo_mode(available ? 1 : 0);
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, record);
    apply_waiting();
  }

  WindowRequests windows_;
};

TEST_F(ActionTileTest, TheLabelTilesShowTheirLabelInWhiteOnTheNearBlackBody) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<DashboardLabelTile>()> make;
    uint32_t id;
    const char* label;
  };
  // The tiles are made by a function for each case, since every pass of both loops needs a fresh
  // one that has not been painted in the other size.
  const Case cases[] = {
      {"simulated headlands", [] { return std::make_unique<DashboardSimulatedHeadlands>(); }, 32,
       "Simulated\nHeadlands"},
      {"boundary recorder", [] { return std::make_unique<DashboardBoundaryRecorder>(); }, 33, "Boundary\nRecorder"},
      {"planter flip", [] { return std::make_unique<DashboardPlanterFlip>(); }, 34, "Flip\nPlanter"},
  };
  for (const Case& c : cases) {
    for (const int size_class : {kWideTileClass, kSmallTileClass}) {
      SCOPED_TRACE(testing::Message() << c.name << ", class " << size_class);
      const std::unique_ptr<DashboardLabelTile> tile = c.make();
      EXPECT_EQ(tile->tile_id(), c.id);
      EXPECT_EQ(paint(*tile, size_class), kNeutralTileStatus);
      EXPECT_EQ(box_text(tile->box()), c.label);
      EXPECT_EQ(tile->box().fg(), kTileWhite);
      const Rect& rect = tile->rect();
      EXPECT_EQ(at(rect.x + 2, rect.y + rect.h - 3), kActionBodyPixel);
      // Only a lower bound, as the exact number of white pixels depends on how the font is drawn.
      EXPECT_GT(count_action_pixels(surface_, rect, kActionLabelPixel), 20);
      EXPECT_EQ(at(rect.x - 6, rect.y + 20), pixel_of(kBlue));  // outside the frame
    }
  }
}

// Walks one tile through every answer in turn: a press before the field's record stays open until
// the record comes, a press with a record but no boundary brings the popup at once, and a press
// with a boundary opens the window.
TEST_F(ActionTileTest, SimulatedHeadlandsOpenOnlyForAFieldWithABoundary) {
  DashboardSimulatedHeadlands tile;
  paint(tile, kWideTileClass);
  EXPECT_FALSE(tile.has_boundary());
  // Before the field's record the press waits for it; the tile hears of
  // the record through its subscription.
  const auto arrive = [](const veltrin::protobuf::FieldConfig& field) {
    veltrin::protobuf::ClientFarmFieldSingleConfig selection;
    *selection.mutable_field() = field;
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
    gui_data()->tick();
  };
  // The first press is only deferred while no record has come; had one arrived already, the popup
  // would be posted straight away and the next check would fail.
  ASSERT_FALSE(gui_data()->field_record_received());
  release(tile);
  EXPECT_TRUE(take_posted_popups().empty());
  arrive(veltrin::protobuf::FieldConfig());
  EXPECT_TRUE(windows_.take_windows().empty());
  std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message, "A boundary file must be specified for this field to use Simulated Headlands.");
  EXPECT_EQ(popups[0].buttons[1], "");
  // Judged once: another field record brings nothing more.
  arrive(veltrin::protobuf::FieldConfig());
  EXPECT_TRUE(take_posted_popups().empty());
  // The record is known now, so this press is answered immediately, without another arrival.
  release(tile);
  popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message, "A boundary file must be specified for this field to use Simulated Headlands.");

  // A boundary name in the field's record is what turns has_boundary() on. The press then leads to
  // exactly one window request and no popup.
  veltrin::protobuf::FieldConfig field;
  field.set_boundary_name("F/north_B00");
  post_field_config(field);
  tile.update(gui_data(), false);
  EXPECT_TRUE(tile.has_boundary());
  release(tile);
  EXPECT_EQ(windows_.requests, (std::vector<std::array<int, 3>>{{kSimulatedHeadlandsWindow, 0, 0}}));
  EXPECT_TRUE(take_posted_popups().empty());
}

// Needs no field record and no boundary, unlike simulated headlands: the press opens the window
// directly.
TEST_F(ActionTileTest, TheBoundaryRecorderOpensTheRecordingScreen) {
  DashboardBoundaryRecorder tile;
  paint(tile, kSmallTileClass);
  release(tile);
  EXPECT_EQ(windows_.requests, (std::vector<std::array<int, 3>>{{kRecordBoundaryWindow, 0, 0}}));
}

TEST_F(ActionTileTest, ThePlanterFlipAsksThePlanterControlThreadToFlip) {
  DashboardPlanterFlip tile;
  paint(tile, kWideTileClass);
  // The fixture does not empty this queue, so anything posted earlier has to go before the two
  // releases are counted.
  take_planter_commands();
  release(tile);
  release(tile);
  // Both releases send the same type and value: the tile keeps no flipped state of its own and
  // just repeats the request.
  const std::vector<std::array<int32_t, 2>> expected = {{27, 3}, {27, 3}};
  EXPECT_EQ(take_planter_commands(), expected);
  EXPECT_TRUE(windows_.take_windows().empty());
}

TEST_F(ActionTileTest, DemoControlShowsTheFlagOnlyWhileDemoPlantingIsAvailable) {
  struct Case {
    const char* name;
    bool available;
    int releases;
    const char* text;
    RgbColor colour;
  };
  // A new tile starts switched on, and each release turns the flag over, so one release gives
  // "Disabled" and two give "Enabled" again. While demo planting is not available the box shows
  // "--" in grey instead of the flag.
  const Case cases[] = {
      {"not available", false, 0, "--", kTileMidGrey},
      {"on at first", true, 0, "Enabled", kTileGreen},
      {"switched off", true, 1, "Disabled", kTileYellow},
      {"on again", true, 2, "Enabled", kTileGreen},
  };
  for (const Case& c : cases) {
    for (const int size_class : {kWideTileClass, kSmallTileClass}) {
      SCOPED_TRACE(testing::Message() << c.name << ", class " << size_class);
      post_demo_available(c.available);
      DashboardDemoControl tile;
      // Called directly instead of through the dispatch, because the tile has not been painted yet
      // and has no place to touch.
      for (int i = 0; i < c.releases; ++i) tile.release(0, nullptr, nullptr);
      EXPECT_EQ(paint(tile, size_class), kNeutralTileStatus);
      EXPECT_EQ(box_text(tile.box(0)), size_class == kWideTileClass ? "Demo Planting" : "Demo\nPlanting");
      EXPECT_EQ(box_text(tile.box(1)), c.text);
      EXPECT_EQ(tile.box(1).bg(), c.colour);
      EXPECT_EQ(tile.box(1).style(), 1);
      // Inside the framed box, clear of its text's middle.
      const Rect& rect = tile.rect();
      const Pixel inside = size_class == kWideTileClass ? at(rect.x + 21, rect.y + 53) : at(rect.x + 3, rect.y + 61);
      EXPECT_EQ(inside, pixel_of(c.colour));
      EXPECT_EQ(at(rect.x + 2, rect.y + 30), kActionBodyPixel);
    }
  }
  // The releases in the table posted commands too; the next test is the one that checks them.
  take_tk_commands();
}

TEST_F(ActionTileTest, DemoControlTogglesAndSendsTheFlagAlsoWhileUnavailable) {
  post_demo_available(false);
  DashboardDemoControl tile;
  paint(tile, kWideTileClass);
  ASSERT_EQ(box_text(tile.box(1)), "--");
  EXPECT_TRUE(tile.demo_on());
  release(tile);
  EXPECT_FALSE(tile.demo_on());
  release(tile);
  // Type, command and flag. The tile starts on, so the first release sends 0 and the second sends
  // 1, although the box cannot show either of them.
  const std::vector<std::array<int32_t, 3>> expected = {{18, 15, 0}, {18, 15, 1}};
  EXPECT_EQ(take_tk_commands(), expected);
  EXPECT_EQ(at(tile.rect().x + 21, tile.rect().y + 53), kActionGreyPixel);
}

TEST_F(ActionTileTest, DemoControlFollowsTheSystemInformation) {
  post_demo_available(false);
  DashboardDemoControl tile;
  paint(tile, kWideTileClass);
  ASSERT_EQ(box_text(tile.box(1)), "--");
  post_demo_available(true);
  // The tile's update() is not called here: the model's tick alone must bring the new record to
  // the tile and change its text.
  model().tick();
  EXPECT_EQ(box_text(tile.box(1)), "Enabled");
}

class BlankStripTest : public ActionTileTest {
 protected:
  // Places the blank strip in the test stand's window and sets the strip state to match, since the
  // tests follow the advance through bottom_strip_state() and it has to start from the blank
  // strip.
  void show_test_stand_blank_strip() {
    dashboard_collection().place_for_window(kTestStandDashboardWindow, nullptr, kBlankStrip, gui_data(), nullptr, false,
                                            0, 0);
    bottom_strip_state().strip_tile = kBlankStrip;
  }
  // Posts the system mode, a running test and the test's number, and only then applies them, so
  // the tile sees all three together. The tests use mode 4 for the test stand and 0 for elsewhere.
  void post_test(int mode, int32_t test_number) {
    system_info_data record{};
    record.system_mode = static_cast<uint8_t>(mode);
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, record);
    CalvexUltraTestStatus state{};
    state.test_state = CXULTRA_TEST_RUNNING;
    post_block(GUI_DATA_IN_CXULTRA_TEST_STATE, state);
    CalvexUltraTestRecord test{};
    test.test_number = static_cast<uint32_t>(test_number);
    post_block(GUI_DATA_IN_CXULTRA_TEST_DATA, test);
    apply_waiting();
  }
};

TEST_F(BlankStripTest, TheBlankStripIsDarkRedWithoutAHeaderLine) {
  DashboardBlankDUV tile;
  EXPECT_EQ(tile.tile_id(), 85u);
  EXPECT_EQ(paint(tile, kBottomStripClass), 9);
  EXPECT_FALSE(tile.framed());
  const Rect& rect = tile.rect();
  // Every pixel of the rectangle has to be dark red, so even a one-pixel header line would make
  // the count fall short.
  EXPECT_EQ(count_action_pixels(surface_, rect, kDarkRedPixel), rect.w * rect.h);
}

TEST_F(BlankStripTest, OnTheTestStandEachNewTestAdvancesTheStripOnce) {
  show_test_stand_blank_strip();
  DashboardBlankDUV tile;
  paint(tile, kBottomStripClass);
  post_test(4, 7);
  tile.update(gui_data(), false);
  EXPECT_EQ(bottom_strip_state().strip_tile, kTestStandLiveSeedStrip);
  // Test 7 has already been answered, so neither another update nor a model tick may advance the
  // strip again; only the change to number 8 does.
  tile.update(gui_data(), false);
  model().tick();
  EXPECT_EQ(bottom_strip_state().strip_tile, kTestStandLiveSeedStrip);
  post_test(4, 8);
  tile.update(gui_data(), false);
  EXPECT_EQ(bottom_strip_state().strip_tile, kTestStandGaugeStrip);
}

TEST_F(BlankStripTest, OutsideTheTestStandOnlyAReleaseAdvancesTheStrip) {
  show_test_stand_blank_strip();
  DashboardBlankDUV tile;
  paint(tile, kBottomStripClass);
  post_test(0, 7);
  // The same running test 7 that advances the strip in mode 4 leaves it alone in mode 0.
  tile.update(gui_data(), false);
  EXPECT_EQ(bottom_strip_state().strip_tile, kBlankStrip);
  release(tile);
  EXPECT_EQ(bottom_strip_state().strip_tile, kTestStandLiveSeedStrip);
  // A release also records the new strip as the user's own choice, beside the one now showing.
  EXPECT_EQ(bottom_strip_state().user_strip_tile, kTestStandLiveSeedStrip);
}

}  // namespace
}  // namespace Gui::test
