// The dashboard layout screens (windows 72, 73 and 74) shown through the
// window manager over a table of recording tiles: the part of the layout
// each previews and where, the places a touch may change, the tiles each
// chooser offers in which grid, the tile stored in the touched slot, the
// layout and default buttons, the popups of every refusal, the grid icons
// and the veil, and Back out of a chooser.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "config/display/display_config.h"
#include "config_manager/config_saver.h"
#include "gui/dashboard_base/tiles/recording_tiles.h"
#include "gui/dashboard_base/tiles/tile_test_fixture.h"
#include "gui/home/display/config_dashboard_buttons_screen.h"
#include "gui/home/display/config_dashboard_left_buttons_screen.h"
#include "gui/home/display/config_dashboard_map_buttons_screen.h"
#include "gui/navigation/current_window.h"
#include "gui/screen_base/screen_handlers.h"
#include "gui/selection_window/selection_window.h"
#include "gui/window/screen_of_window.h"
#include "gui/window/window_manager.h"
#include "gui/window/windows_taken_down.h"
#include "options/options.h"
#include "support/posted_popups.h"
#include "support/test_display.h"

namespace Gui::test {
namespace {

constexpr int kGridWindow = 72;
constexpr int kLeftWindow = 73;
constexpr int kMapWindow = 74;
// The layout number carries two choices. Layouts 0 to 3 have four tiles on the left and 4 to 7
// have six, and within a group the offset picks the grid, so layout 7 is offset 3 of the six-tile
// group and has the same grid as layout 3.
constexpr int kQuadLayout = 3;  // "4x4x4"
constexpr int kSixLayout = 7;   // "6x4x4"
// The green of a tile under the veil: half as bright.
constexpr Pixel kVeiledGreen{0, 127, 0};
// The tests compare popup messages as whole strings, so these texts must match the screens'
// wording letter for letter.
constexpr const char* kNotConfigurable = "The selected location is not configurable.";
constexpr const char* kNoButtons = "The selected layout does not contain any configurable buttons.";
const std::string kLowSpeedStart =
    "Low Speed Start allows the motors to start sooner when acceleration is not detected. When this feature is "
    "active, the motors are more susceptible to false GPS and Radar signals. Ensure that you are ready to start "
    "planting before activating.";

// The window points of the preview cells (their tiles' centres).
constexpr Point kGridSlot6{281 + 41, 97 + 48};  // four small tiles: x 392.. on the run screen
constexpr Point kGridSlot13{281 + 83 + 41, 97 + 192 + 96 + 48};
// Slots run left to right, then down: slot = 2 * row + column. Six tiles have rows 128 apart and
// four tiles rows 192 apart, so both sets start at y = 96 (160 - 64 and 192 - 96).
constexpr Point kLeftSixSlot[6] = {{99, 160}, {295, 160}, {99, 288}, {295, 288}, {99, 416}, {295, 416}};
constexpr Point kLeftQuadSlot[4] = {{99, 192}, {295, 192}, {99, 384}, {295, 384}};
// The array index is not the slot number here: entries 0, 1 and 2 are slots 6, 8 and 10.
constexpr Point kMapSlot[3] = {{458, 160}, {458, 288}, {458, 416}};

// Drives the screens as a user would, with button events at window points, and reads the results
// from the global settings, the preview, the chooser and the posted popups. Those globals outlive
// a test, so set-up and tear-down both put the settings back to their defaults.
class DashboardLayoutScreensTest : public TileTest {
 protected:
  void SetUp() override {
    TileTest::SetUp();
    // A skip here leaves SetUp at once and the test body does not run, but TearDown still does.
    // What TearDown calls must therefore cope with windows that were never initialized.
    if (!init_test_display()) GTEST_SKIP() << "no display";
    DashboardButtonCollection::create_buttons(kRecordingBuilders);
    opt::disable_splash = 1;
    initialize_windows();
    {
      // The lock lives only in this block, because use_layout below takes the same mutex again
      // through stored() and use_display().
      std::lock_guard lock(display_config_mutex);
      display_config = DisplayConfig();
    }
    use_layout(kSixLayout);
    // The result is dropped on purpose: messages left over from set-up are no part of what a test
    // checks.
    take_gui_inbox();
  }
  void TearDown() override {
    // The windows go first, while the settings and the tiles they show are still in place.
    take_down_windows();
    opt::disable_splash = 0;
    {
      std::lock_guard lock(display_config_mutex);
      display_config = DisplayConfig();
    }
    TileTest::TearDown();
  }

  // The layout in use, held by the configuration manager and published.
  void use_layout(int layout) {
    // Starts from a copy of the stored settings, so a test's earlier changes to the tiles survive
    // a change of layout.
    DisplayConfig display = stored();
    display.dashboard_layout = static_cast<int8_t>(layout);
    use_display(display);
  }
  void use_display(const DisplayConfig& display) {
    {
      // Released before publish(), which locks the mutex again through stored().
      std::lock_guard lock(display_config_mutex);
      display_config = display;
    }
    publish();
  }
  // What the manager hands on after a store.
  void publish() {
    // The settings are posted and the change marked before the screen updates, as the update is
    // handed gui_data(). With no current screen the update is left out. Storing alone does not
    // refresh a preview; a test that stores by a tap has to call this itself.
    post_display(stored());
    model().set_change_bits(0, 0x800);
    if (auto* screen = current_screen()) screen->update(gui_data(), 0);
  }
  // Returns a copy taken under the lock, so a caller may compare or edit it freely; edits count
  // only once they go through use_display().
  static DisplayConfig stored() {
    std::lock_guard lock(display_config_mutex);
    return display_config;
  }

  template <typename Screen>
  Screen& open(int window) {
    // The dashboard is shown first so that Back out of the layout screen has a window to return
    // to. Tests that run over several windows pass the common base DashboardLayoutScreen as
    // Screen.
    show_window(kDashboardWindow, 0, 0, 1, -1);
    show_window(window, 0, 0, 1, -1);
    Screen& screen = screen_of_window<Screen>(window);
    take_gui_inbox();
    return screen;
  }

  // Calls the press and release handlers directly, so the whole touch is handled before this
  // returns and no main loop has to run.
  static void tap(Point p) {
    GtkWidget* event_box = nullptr;
    get_screen_widgets(&event_box, nullptr);
    GdkEventButton event{};
    event.type = GDK_BUTTON_PRESS;
    event.x = p.x;
    event.y = p.y;
    on_btnBaseScreenDrawing_button_press_event(event_box, &event, nullptr);
    event.type = GDK_BUTTON_RELEASE;
    // Set again so that the release lands on the same point even if the press handler wrote to the
    // event.
    event.x = p.x;
    event.y = p.y;
    on_btnBaseScreenDrawing_button_release_event(event_box, &event, nullptr);
  }
  static void tap_button(DashboardLayoutScreen& screen, int index) {
    const Rect& r = screen.button(index).rect();
    tap({r.x + r.w / 2, r.y + r.h / 2 + 1});
  }
  // Paints the screen, so that the chooser knows where its tiles lie, and
  // taps the chooser's row.
  void choose_row(DashboardLayoutScreen& screen, int row) {
    screen.draw(surface_.cr());
    SelectionWindow& chooser = screen.selection_window();
    // The row's place is relative to the chooser; adding hit_offset() turns it into the window
    // point a touch would have.
    const Rect hit = chooser.place_of(row);
    tap({hit.x + chooser.hit_offset().x + hit.w / 2, hit.y + chooser.hit_offset().y + hit.h / 2 + 1});
  }
  // Lists the tile numbers in row order, so comparing the result checks the order of the offer as
  // well as its contents.
  static std::vector<int> offered_tiles(DashboardLayoutScreen& screen) {
    std::vector<int> tiles;
    SelectionWindow& chooser = screen.selection_window();
    for (int row = 0; row < chooser.row_count(); ++row) tiles.push_back(chooser.item_value(row));
    return tiles;
  }
  // Takes the popups rather than peeking at them: a second call returns only those posted since
  // the first. A test that expects several in turn relies on this.
  static std::vector<std::string> popup_texts() {
    std::vector<std::string> texts;
    for (const Popup& popup : take_posted_popups()) texts.push_back(popup.message);
    return texts;
  }
  // Both ends are included: range(6, 42) gives 37 tiles. It is empty when first is greater than
  // last.
  static std::vector<int> range(int first, int last) {
    std::vector<int> tiles;
    for (int tile = first; tile <= last; ++tile) tiles.push_back(tile);
    return tiles;
  }

  // The tests paint onto this surface by calling draw() themselves. They fill it with blue
  // beforehand, so a pixel the screen left unpainted cannot pass for a green or red tile.
  ImageSurface surface_{CAIRO_FORMAT_RGB24};
};

TEST_F(DashboardLayoutScreensTest, EachScreenPreviewsItsPartOfTheLayoutAtItsOrigin) {
  const DashboardLayout six = stored().dashboard_layouts[kSixLayout];
  auto& left = open<ConfigDashboardLeftButtonsScreen>(kLeftWindow);
  EXPECT_STREQ(left.title_box().text(), "Dashboard Setup");
  for (int slot = 0; slot < kDashboardSlots; ++slot) {
    EXPECT_EQ(left.preview().placed_tile(slot), slot < 6 ? &recording_tile(six[slot]) : nullptr) << slot;
  }
  // A status of 5 turns a recording tile from green to red. Marking one tile proves that this very
  // tile was drawn at the slot's point, which green alone would not.
  recording_tile(six[3]).show_status(5);
  surface_.fill(kBlue);
  left.draw(surface_.cr());
  EXPECT_EQ(surface_.at(kLeftSixSlot[3].x, kLeftSixSlot[3].y), kRedPixel);
  // The fixed places under the veil are half as bright.
  EXPECT_EQ(surface_.at(kLeftSixSlot[0].x, kLeftSixSlot[0].y), kVeiledGreen);
  EXPECT_EQ(surface_.at(kLeftSixSlot[5].x, kLeftSixSlot[5].y), kVeiledGreen);
  // Slots 2 and 3 are the middle row, the two places a touch may change, so they keep their full
  // colour.
  EXPECT_EQ(surface_.at(kLeftSixSlot[2].x, kLeftSixSlot[2].y), kGreenPixel);

  auto& grid = open<ConfigDashboardButtonsScreen>(kGridWindow);
  for (int slot = 0; slot < kDashboardSlots; ++slot) {
    // The grid takes up the eight slots after the six left ones.
    const bool shown = slot >= 6 && slot <= 13;
    EXPECT_EQ(grid.preview().placed_tile(slot), shown ? &recording_tile(six[slot]) : nullptr) << slot;
  }
  recording_tile(six[6]).show_status(5);
  surface_.fill(kBlue);
  grid.draw(surface_.cr());
  EXPECT_EQ(surface_.at(kGridSlot6.x, kGridSlot6.y), kRedPixel);
  EXPECT_EQ(surface_.at(kGridSlot13.x, kGridSlot13.y), kGreenPixel);

  use_layout(kLayoutMediumMap);
  const DashboardLayout map = stored().dashboard_layouts[kLayoutMediumMap];
  auto& beside = open<ConfigDashboardMapButtonsScreen>(kMapWindow);
  for (int slot = 0; slot < kDashboardSlots; ++slot) {
    // Beside the medium map there is a single column, which uses every second slot.
    const bool shown = slot == 6 || slot == 8 || slot == 10;
    EXPECT_EQ(beside.preview().placed_tile(slot), shown ? &recording_tile(map[slot]) : nullptr) << slot;
  }
  recording_tile(map[8]).show_status(5);
  surface_.fill(kBlue);
  beside.draw(surface_.cr());
  EXPECT_EQ(surface_.at(kMapSlot[1].x, kMapSlot[1].y), kRedPixel);
  EXPECT_EQ(surface_.at(kMapSlot[0].x, kMapSlot[0].y), kGreenPixel);
}

TEST_F(DashboardLayoutScreensTest, TheFourTileVeilCoversTheTopRowAndTheLowerLeftTile) {
  use_layout(kQuadLayout);
  auto& left = open<ConfigDashboardLeftButtonsScreen>(kLeftWindow);
  surface_.fill(kBlue);
  left.draw(surface_.cr());
  // With four tiles on the left only slot 3, at the lower right, can be changed, so it alone is
  // free of the veil.
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(surface_.at(kLeftQuadSlot[slot].x, kLeftQuadSlot[slot].y), (slot == 3 ? kGreenPixel : kVeiledGreen))
        << slot;
  }
}

TEST_F(DashboardLayoutScreensTest, ATouchOnAChangeablePlaceOpensTheChooserOfItsTiles) {
  // The chooser's mode follows the shape of the touched place: small in the grid, wide among six
  // left tiles, large among four, medium beside the map. The offered tiles depend on the place
  // too, and their order counts: beside the map 5 comes before 4.
  const struct {
    int window;
    int layout;
    Point touch;
    int slot;
    int mode;
    std::vector<int> tiles;
  } cases[] = {
      {kGridWindow, kQuadLayout, kGridSlot6, 6, selection_mode::kTilesSmall, range(6, 42)},
      {kGridWindow, kSixLayout, kGridSlot13, 13, selection_mode::kTilesSmall, range(6, 42)},
      {kLeftWindow, kSixLayout, kLeftSixSlot[3], 3, selection_mode::kTilesWide, {5, 28, 29}},
      {kLeftWindow, kSixLayout, kLeftSixSlot[2], 2, selection_mode::kTilesWide, {5, 28, 29}},
      {kLeftWindow, kQuadLayout, kLeftQuadSlot[3], 3, selection_mode::kTilesLarge, {5, 28, 29}},
      {kMapWindow, kLayoutMediumMap, kMapSlot[2], 10, selection_mode::kTilesMedium, {2, 3, 5, 4, 28, 29}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.window << " layout " << c.layout << " slot " << c.slot);
    use_layout(c.layout);
    auto& screen = open<DashboardLayoutScreen>(c.window);
    // From the second case on, the chooser of the case before was left open, so this also checks
    // that a freshly opened window starts without one.
    EXPECT_FALSE(screen.chooser_open());
    tap(c.touch);
    // Fatal, since the slot, mode and rows read below mean nothing while no chooser is open.
    ASSERT_TRUE(screen.chooser_open());
    EXPECT_EQ(screen.chosen_slot(), c.slot);
    EXPECT_EQ(screen.selection_window().mode(), c.mode);
    EXPECT_EQ(offered_tiles(screen), c.tiles);
    EXPECT_STREQ(screen.selection_window().title_box().text(), "Dashboard Button Selection");
    EXPECT_TRUE(popup_texts().empty());
  }
}

TEST_F(DashboardLayoutScreensTest, WithTheControlModuleTheGridChooserOffersItsTilesToo) {
  // The control module's flags: bit 0 configured, bit 1 detected.
  const struct {
    uint8_t flags;
    int last_tile;
  } cases[] = {{0x00, 42}, {0x01, 47}, {0x02, 47}, {0x03, 47}, {0x04, 42}};
  // Either bit is enough to add tiles 43 to 47, as 0x01 and 0x02 show. 0x04 sets neither of them
  // and leaves the offer at 42.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << int{c.flags});
    system_info_data info{};
    info.feature_status[7] = c.flags;
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, info);
    // The flags have to be applied before the touch opens the chooser, which picks its tiles by
    // them.
    apply_waiting();
    auto& grid = open<ConfigDashboardButtonsScreen>(kGridWindow);
    tap(kGridSlot6);
    EXPECT_EQ(offered_tiles(grid), range(6, c.last_tile));
    EXPECT_EQ(grid.selection_window().mode(), selection_mode::kTilesSmall);
  }
}

TEST_F(DashboardLayoutScreensTest, FixedPlacesAndMapLayoutsOnlyReport) {
  const struct {
    int window;
    int layout;
    Point touch;
    // Null means that no popup at all is expected.
    const char* message;
  } cases[] = {
      {kLeftWindow, kQuadLayout, kLeftQuadSlot[0], kNotConfigurable},
      {kLeftWindow, kQuadLayout, kLeftQuadSlot[2], kNotConfigurable},
      {kLeftWindow, kSixLayout, kLeftSixSlot[1], kNotConfigurable},
      {kLeftWindow, kSixLayout, kLeftSixSlot[4], kNotConfigurable},
      {kGridWindow, kLayoutMediumMap, kGridSlot6, kNoButtons},
      {kGridWindow, kLayoutLargeMap, kGridSlot13, kNoButtons},
      {kMapWindow, kLayoutMediumMap, {100, 200}, nullptr},  // the panel, not a tile
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.window << " layout " << c.layout);
    use_layout(c.layout);
    auto& screen = open<DashboardLayoutScreen>(c.window);
    tap(c.touch);
    EXPECT_FALSE(screen.chooser_open());
    // Comparing the whole list also fails if the message is posted twice or comes with another.
    EXPECT_EQ(popup_texts(), c.message != nullptr ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

TEST_F(DashboardLayoutScreensTest, AChosenTileIsStoredInTheTouchedSlotAndShownOnceHandedOn) {
  auto& left = open<ConfigDashboardLeftButtonsScreen>(kLeftWindow);
  tap(kLeftSixSlot[3]);
  {
    // Each store reports success inside a save scope; its one save at the
    // end finds no manager.
    ThreadComm::ConfigSaver save_scope;
    // Row 2 of the offered {5, 28, 29} is tile 29, the number looked for below.
    choose_row(left, 2);  // Meridox2
  }
  EXPECT_FALSE(left.chooser_open());
  EXPECT_TRUE(popup_texts().empty());
  // Layouts with the same number of left tiles share their left side, so a choice made in layout 7
  // is written to slot 3 of 4, 5, 6 and 7. The four-tile layouts keep their own.
  for (int layout = 4; layout <= 7; ++layout) EXPECT_EQ(stored().dashboard_layouts[layout][3], 29) << layout;
  EXPECT_EQ(stored().dashboard_layouts[kQuadLayout], default_dashboard_layouts()[kQuadLayout]);
  publish();
  EXPECT_EQ(left.preview().placed_tile(3), &recording_tile(29));
  // Being placed in the preview is not enough: the tile must also belong to this window.
  EXPECT_EQ(recording_tile(29).window(), kLeftWindow);
}

TEST_F(DashboardLayoutScreensTest, ATapInTheChooserBesideEveryTileStoresNothing) {
  auto& left = open<ConfigDashboardLeftButtonsScreen>(kLeftWindow);
  tap(kLeftSixSlot[3]);
  left.draw(surface_.cr());
  SelectionWindow& chooser = left.selection_window();
  // The last of the page's six places is empty: the chooser offers three tiles.
  const Rect list = chooser.list_rect();
  {
    // Inside a save scope a store would go through without a popup, so it is the comparison with
    // the default layouts that would reveal one.
    ThreadComm::ConfigSaver save_scope;
    tap({list.x + chooser.hit_offset().x + list.w - 4, list.y + chooser.hit_offset().y + list.h - 4});
  }
  EXPECT_TRUE(left.chooser_open());
  EXPECT_TRUE(popup_texts().empty());
  EXPECT_EQ(stored().dashboard_layouts, default_dashboard_layouts());
}

TEST_F(DashboardLayoutScreensTest, TheQuickStartTileIsStoredWithTheLowSpeedStartNotice) {
  use_layout(kQuadLayout);
  auto& grid = open<ConfigDashboardButtonsScreen>(kGridWindow);
  tap(kGridSlot13);
  // A refused save tells only of the failure.
  choose_row(grid, kQuickStartTile - 6);
  EXPECT_TRUE(grid.chooser_open());
  // This also takes the error off the list, so the check after the second try sees the notice
  // alone. That try needs no new touch on the slot, as the chooser is still open.
  EXPECT_EQ(popup_texts(), std::vector<std::string>{"Error saving the dashboard layout."});
  {
    ThreadComm::ConfigSaver save_scope;
    choose_row(grid, kQuickStartTile - 6);
  }
  EXPECT_FALSE(grid.chooser_open());
  EXPECT_EQ(popup_texts(), std::vector<std::string>{kLowSpeedStart});
  // A tile outside 6..13 goes to every layout with the same left-tile count.
  for (int layout = 0; layout < 4; ++layout) EXPECT_EQ(stored().dashboard_layouts[layout][13], kQuickStartTile);
  EXPECT_EQ(stored().dashboard_layouts[kSixLayout][13], default_dashboard_layouts()[kSixLayout][13]);
}

TEST_F(DashboardLayoutScreensTest, ARefusedSaveIsReportedAndTheChooserStaysUntilBack) {
  DisplayConfig display = stored();
  display.dashboard_layout = kLayoutMediumMap;
  // There is one object per tile, so the chooser has to borrow tile 3 from the preview and move
  // it. The test follows that tile through the refusal and back.
  display.dashboard_layouts[kLayoutMediumMap][8] = 3;  // Singulation, which the chooser shows too
  use_display(display);
  auto& beside = open<ConfigDashboardMapButtonsScreen>(kMapWindow);
  DashboardButton* before = beside.preview().placed_tile(8);
  ASSERT_EQ(before, &recording_tile(3));
  // A copy, so it keeps the preview position while the tile itself moves.
  const Rect placed = before->rect();
  tap(kMapSlot[1]);
  // No manager runs: the save fails.
  choose_row(beside, 2);
  // Drawing the chooser has moved the shared tile to its own row.
  EXPECT_NE(before->rect(), placed);
  EXPECT_EQ(popup_texts(), std::vector<std::string>{"Error saving the dashboard layout."});
  EXPECT_TRUE(beside.chooser_open());
  // Back closes the chooser and the preview takes its tiles back.
  tap({590, 430});
  EXPECT_FALSE(beside.chooser_open());
  EXPECT_EQ(get_current_window(), kMapWindow);
  EXPECT_EQ(beside.preview().placed_tile(8), before);
  EXPECT_EQ(before->rect(), placed);
  // With no chooser open, the same touch leaves the window for the dashboard that open() showed
  // first.
  tap({590, 430});
  EXPECT_EQ(get_current_window(), kDashboardWindow);
}

TEST_F(DashboardLayoutScreensTest, TheGridChoicesKeepTheLeftTileCount) {
  // Button k picks grid k - 1 within the present group: layout 7 with button 2 gives 4 + 1 = 5,
  // and layout 0 with button 4 gives 0 + 3 = 3. The medium map counts with the four-tile group, so
  // button 3 gives 2.
  const struct {
    int layout;
    int button;
    int expected;
  } cases[] = {{kSixLayout, 2, 5}, {kQuadLayout, 2, 1}, {0, 4, 3}, {5, 1, 4}, {kLayoutMediumMap, 3, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " button " << c.button);
    use_layout(c.layout);
    auto& grid = open<ConfigDashboardButtonsScreen>(kGridWindow);
    {
      ThreadComm::ConfigSaver save_scope;
      tap_button(grid, c.button);
    }
    EXPECT_EQ(stored().dashboard_layout, c.expected);
    EXPECT_TRUE(popup_texts().empty());
  }
  // Refused (the save fails): reported.
  auto& grid = open<ConfigDashboardButtonsScreen>(kGridWindow);
  // The last case left layout 2 in use, so button 1 asks for a real change, to layout 0, this time
  // outside a save scope.
  tap_button(grid, 1);
  EXPECT_EQ(popup_texts(), std::vector<std::string>{"Error setting the dashboard layout."});
}

TEST_F(DashboardLayoutScreensTest, SixAndFourButtonsSwitchOnlyBetweenTheClassicLayouts) {
  // Switching moves by 4 and keeps the grid: 2 becomes 6 and 5 becomes 1. A layout that already
  // has the wanted count stays, and so do the map layouts 8 and 9.
  const struct {
    int layout;
    int button;
    int expected;
  } cases[] = {{2, kSixButtonsButton, 6},  {6, kSixButtonsButton, 6},  {kLayoutMediumMap, kSixButtonsButton, 8},
               {5, kFourButtonsButton, 1}, {1, kFourButtonsButton, 1}, {kLayoutLargeMap, kFourButtonsButton, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " button " << c.button);
    use_layout(c.layout);
    auto& left = open<ConfigDashboardLeftButtonsScreen>(kLeftWindow);
    // No save scope is open here, so an attempt to set a layout gives itself away by its popup.
    // That is how the cases that must do nothing are told from those that set the same number
    // again.
    tap_button(left, c.button);
    EXPECT_EQ(stored().dashboard_layout, c.expected);
    // The save fails whenever a layout is set; nothing else is reported.
    EXPECT_EQ(popup_texts(), c.expected != c.layout ? std::vector<std::string>{"Error setting the dashboard layout."}
                                                    : std::vector<std::string>{});
  }
}

TEST_F(DashboardLayoutScreensTest, TheDefaultButtonsRestoreTheirPartOfTheLayout) {
  DisplayConfig changed = stored();
  // With each slot blank, a restored one stands out wherever its default is not blank. The copy is
  // reused for each case, which wipes what the case before restored.
  for (DashboardLayout& layout : changed.dashboard_layouts) layout.fill(kTileBlank);
  const struct {
    int window;
    int layout;
    int button;
    // The grid defaults of layout 7 also go to layout 3, which has the same grid (7 - 4 = 3). The
    // left defaults go to the whole four-tile group and cover slots 0 to 5, though only four of
    // them are shown. The map defaults touch layout 8 alone.
    std::vector<int> restored_layouts;
    int first_slot;
    int last_slot;
  } cases[] = {
      {kGridWindow, kSixLayout, kGridDefaultsButton, {3, 7}, 6, 14},
      {kLeftWindow, kQuadLayout, kLeftDefaultsButton, {0, 1, 2, 3}, 0, 5},
      {kMapWindow, kLayoutMediumMap, kMapDefaultsButton, {8}, 6, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    changed.dashboard_layout = static_cast<int8_t>(c.layout);
    use_display(changed);
    auto& screen = open<DashboardLayoutScreen>(c.window);
    {
      ThreadComm::ConfigSaver save_scope;
      tap_button(screen, c.button);
    }
    EXPECT_TRUE(popup_texts().empty());
    const DisplayConfig after = stored();
    for (int layout = 0; layout < kDashboardLayoutCount; ++layout) {
      // Goes over each slot of each layout, not just the restored part, so a write outside that
      // part is caught as well.
      for (int slot = 0; slot < kDashboardSlotCount; ++slot) {
        const bool restored =
            std::find(c.restored_layouts.begin(), c.restored_layouts.end(), layout) != c.restored_layouts.end() &&
            slot >= c.first_slot && slot <= c.last_slot;
        EXPECT_EQ(after.dashboard_layouts[layout][slot],
                  restored ? default_dashboard_layouts()[layout][slot] : kTileBlank)
            << layout << "/" << slot;
      }
    }
  }
  // The large map has no defaults.
  use_layout(kLayoutLargeMap);
  auto& grid = open<ConfigDashboardButtonsScreen>(kGridWindow);
  tap_button(grid, kGridDefaultsButton);
  EXPECT_EQ(popup_texts(), std::vector<std::string>{"Error applying the default configuration."});
}

TEST_F(DashboardLayoutScreensTest, TheGridChoicesShowTheirIcons) {
  auto& grid = open<ConfigDashboardButtonsScreen>(kGridWindow);
  surface_.fill(kBlue);
  grid.draw(surface_.cr());
  // Choice k's icon: 28 x 64 at the table position + (25, 58); lines 16
  // apart; a middle line through the upper half (3, 4), the lower half (2, 4).
  const int table_y[] = {100, 182, 264, 346};
  // Nine blanks leave room for the icon.
  const char* labels[] = {"         2 x 2", "         2 x 4", "         4 x 2", "         4 x 4"};
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    const int x = 25;
    // The icon tops come out at 158, 240, 322 and 404.
    const int y = table_y[k - 1] + 58;
    // The sample points sit between the lines: 8 is the middle of the first 16-high row and 40 the
    // middle of the third.
    EXPECT_EQ(surface_.at(x + 5, y + 8), kGreenPixel);
    EXPECT_EQ(surface_.at(x + 5, y + 16), kBlackPixel);
    EXPECT_EQ(surface_.at(x + 5, y + 48), kBlackPixel);
    EXPECT_EQ(surface_.at(x + 5, y), kBlackPixel);  // the outline
    EXPECT_EQ(surface_.at(x + 14, y + 8), k >= 3 ? kBlackPixel : kGreenPixel);
    // Each half of the icon has two rows, which the middle line splits into four tiles; without it
    // there are two. The label reads upper by lower: choice 2, "2 x 4", has the line in the lower
    // half only.
    EXPECT_EQ(surface_.at(x + 14, y + 40), k == 2 || k == 4 ? kBlackPixel : kGreenPixel);
    EXPECT_EQ(text_of(grid.button(k).label_box()), labels[k - 1]);
  }
}

TEST_F(DashboardLayoutScreensTest, AChangeOfTheSettingsWaitsForTheOpenChooser) {
  auto& left = open<ConfigDashboardLeftButtonsScreen>(kLeftWindow);
  tap(kLeftSixSlot[3]);
  left.draw(surface_.cr());
  // Tile 28 is one of the three offered for slot 3, so its position shows whether the chooser was
  // disturbed.
  DashboardButton* chooser_tile = DashboardButtonCollection::button(28);
  const Rect in_chooser = chooser_tile->rect();
  DisplayConfig display = stored();
  // Tile 5 is in the open chooser's offer too. Placing it in the preview at once would pull it out
  // of the chooser, which is why the update has to wait.
  display.dashboard_layouts[kSixLayout][2] = 5;
  use_display(display);
  // The chooser keeps its tiles where it drew them.
  EXPECT_EQ(chooser_tile->rect(), in_chooser);
  // Back closes the chooser, and the preview then takes up the waiting change without a further
  // publish().
  tap({590, 430});
  EXPECT_EQ(left.preview().placed_tile(2), &recording_tile(5));
}

}  // namespace
}  // namespace Gui::test
