// The seed hybrids screen (window 18) on the real main window: the tiles by
// drive and hybrid mode with their titles, colours and seed counts, the
// hybrid mode list and what it clears, and the warnings on leaving.
#include "gui/crops/config_hybrids_screen.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "RyzelConfig.pb.h"
#include "gui/config_screen/lintrel_setup_fixture.h"
#include "gui/crops/hybrid_list_tiles.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {

// As the hybrid edit screen's fixture names it, outside the anonymous
// namespace so that a batch holding both files declares one alias.
using SeedHybrid = veltrin::config::PlanterConfig_Crop_SeedHybrid;

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;
using veltrin::config::PlanterConfig_VariableRate;
using veltrin::config::RyzelCrop;
using Hybrids = ConfigHybridsScreen;

constexpr int kHybridsWindow = 18;

// Builds the smallest planter these tests need: eight rows and one active crop without hybrids or
// planted slots. The default drive has no two-tank layout, so the dual mode set by default takes
// effect just when a test also passes the KSORT drive.
PlanterConfig hybrids_planter(RyzelCrop::Type type = RyzelCrop::TYPE_CORN,
                              PlanterConfig_Planter::DriveSystem drive = PlanterConfig_Planter::DRIVE_SYSTEM_OTHER,
                              PlanterConfig_VariableRate::KsortHybridMode mode =
                                  PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_DUAL) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(8);
  config.mutable_planter()->set_drive_system(drive);
  config.mutable_variable_rate()->set_ksort_hybrid_mode(mode);
  auto* crop = config.add_crop();
  crop->mutable_ryzel()->set_name(type == RyzelCrop::TYPE_CORN ? "Corn" : "Soybeans");
  crop->mutable_ryzel()->set_type(type);
  crop->set_active(true);
  return config;
}

// A named hybrid planting every row in slot 0.
SeedHybrid* plant_hybrid(PlanterConfig& config, const char* name) {
  auto* crop = config.mutable_crop(0);
  auto* hybrid = crop->add_seed_hybrid();
  hybrid->mutable_ryzel()->set_name(name);
  // The slot is the number of index entries so far, read before the one below is appended: a first
  // call gives slot 0, a second on the same config slot 1.
  hybrid->set_active(crop->seed_active_index_size());
  hybrid->set_rows(SeedHybrid::ASSIGNED_ROWS_ALL);
  // One flag per planter row is added, so num_rows must be set before this call. A test that wants
  // other rows has to clear these flags first, as further ones are appended behind them.
  for (uint32_t row = 0; row < config.planter().num_rows(); ++row) hybrid->add_row_active(true);
  // The new hybrid is the last list entry, so its position is the size less one. This keeps the
  // index and the hybrid's own slot number in step.
  crop->add_seed_active_index(crop->seed_hybrid_size() - 1);
  // The hybrid belongs to config. The caller may change it through the pointer, but must not
  // delete it or use it after config is gone.
  return hybrid;
}

// Draws the whole screen off-screen at 640 x 480 and returns one pixel as 0xRRGGBB. The position
// is not checked, so x must stay below 640 and y below 480.
uint32_t hybrids_pixel(Hybrids& screen, int x, int y) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  cairo_t* cr = cairo_create(surface);
  screen.draw(cr);
  cairo_destroy(cr);
  // Cairo requires a flush before the pixel memory is read directly, as drawing may still be
  // pending.
  cairo_surface_flush(surface);
  uint32_t pixel = 0;
  // Rows are stepped by the stride, which may be larger than the visible width, and each pixel
  // takes four bytes. At (171, 440) with a stride of 2560 the offset is 440 x 2560 + 171 x 4 =
  // 1,127,084.
  std::memcpy(&pixel, cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + x * 4,
              sizeof pixel);
  cairo_surface_destroy(surface);
  // The top byte of an RGB24 pixel is unused and its content undefined, so it is masked off before
  // colours are compared.
  return pixel & 0xFFFFFF;
}

class HybridsTest : public LintrelSetupTest {
 protected:
  Hybrids& hybrids(const PlanterConfig& config = hybrids_planter()) {
    use_config(config);
    // The configuration is put in place before the screen is shown, as the tiles depend on it.
    // Window 32, the last argument, is where the tests expect to land on leaving.
    return shown<Hybrids>(kHybridsWindow, -1, -1, 32);
  }
  // The slots of the tiles shown, left to right; -1 for the filler.
  static std::vector<int> tile_slots(Hybrids& screen) {
    std::vector<int> slots;
    for (Section* section : screen.tiles().sections()) {
      // The filler is a section of another type, so the cast yields null for it and the result
      // gets -1 in its place.
      auto* item = dynamic_cast<HybridListItem*>(section);
      slots.push_back(item != nullptr ? item->slot() : -1);
    }
    return slots;
  }
  // Applies a row of whichever list is open without tapping it, so a list must have been opened
  // first. The result is the next editor to show, or 0 for none.
  static int choose(Hybrids& screen, int row) {
    EditResult result;
    return screen.apply_choice(nullptr, screen.selection_window().active_item(), row, nullptr, -1, &result);
  }
};

TEST_F(HybridsTest, TilesFollowTheDriveAndTheHybridMode) {
  using Mode = PlanterConfig_VariableRate;
  struct Case {
    PlanterConfig_Planter::DriveSystem drive;
    PlanterConfig_VariableRate::KsortHybridMode mode;
    std::vector<int> slots;
    std::vector<std::string> titles;
    const char* heading;
  };
  // The slots are listed as drawn, left to right: dual mode puts slot 1 before slot 0. Where fewer
  // than four tiles are shown, a filler closes the line, and it has no title, so titles can be one
  // shorter than slots.
  const Case cases[] = {
      {PlanterConfig_Planter::DRIVE_SYSTEM_OTHER, Mode::VR_KSORT_HYBRID_MODE_SINGLE, {0, 1, 2, 3},
       {"Hybrid A", "Hybrid B", "Hybrid C", "Hybrid D"}, "Corn (Active)"},
      {PlanterConfig_Planter::DRIVE_SYSTEM_KSORT, Mode::VR_KSORT_HYBRID_MODE_DUAL, {1, 0, -1},
       {"Tank Blue Hybrid", "Tank Orange Hybrid"}, "Corn (Active)"},
      {PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM, Mode::VR_KSORT_HYBRID_MODE_SINGLE, {0, -1}, {"Hybrid"},
       "Corn (Active) - Single Hybrid Mode"},
      {PlanterConfig_Planter::DRIVE_SYSTEM_KSORT, Mode::VR_KSORT_HYBRID_MODE_ADVANCED, {0, 1, 2, 3},
       {"Hybrid A", "Hybrid B", "Hybrid C", "Hybrid D"}, "Corn (Active) - Plot Mode"},
  };
  for (const Case& c : cases) {
    // The first two cases share their heading, so the tile count is added to tell them apart:
    // "Corn (Active)4" and "Corn (Active)3".
    SCOPED_TRACE(c.heading + std::to_string(c.slots.size()));
    Hybrids& screen = hybrids(hybrids_planter(RyzelCrop::TYPE_CORN, c.drive, c.mode));
    EXPECT_EQ(std::string(screen.title_box().text()), "Corn Hybrid Setup");
    EXPECT_EQ(text_of(screen.heading()), c.heading);
    ASSERT_EQ(tile_slots(screen), c.slots);
    for (std::size_t i = 0; i < c.titles.size(); ++i) {
      // The producer is asked by slot, not by position on the screen. In dual mode the first
      // title, "Tank Blue Hybrid", is thus compared with item 1.
      EXPECT_EQ(text_in(screen.producer().item(c.slots[i]).text_boxes()[HybridListItem::kTitleBox]), c.titles[i]);
    }
  }
}

// The order of the tiles alone would not show a swapped colour, so this samples a pixel from each
// title box. The tiles begin at (1, 194), which puts the first sample seven pixels inside, and 135
// pixels further right lies the neighbouring tile.
TEST_F(HybridsTest, DualModeDrawsTheBlueTankLeftOfTheOrangeTank) {
  Hybrids& screen = hybrids(hybrids_planter(RyzelCrop::TYPE_CORN, PlanterConfig_Planter::DRIVE_SYSTEM_KSORT));
  EXPECT_EQ(hybrids_pixel(screen, 8, 201), 0x0070C0u);        // slot 1's title box, blue
  EXPECT_EQ(hybrids_pixel(screen, 8 + 135, 201), 0xE16C0Au);  // slot 0's, orange
}

TEST_F(HybridsTest, TheRowStripOverTheLowerPanelShowsEachRowsHybrid) {
  // Panel 1 at (1, 387): the strip's top at y 357, its boxes 80 below;
  // eight rows of 25 pixels centred in the band from x 5, row 1's from x 169.
  constexpr int kRowOneX = 171;
  // This gives y 440, three pixels below the top of the row boxes, so the sample falls inside a
  // box and not on its edge.
  constexpr int kRowsY = 357 + 80 + 3;
  PlanterConfig config = hybrids_planter();
  for (int row = 0; row < 8; ++row) config.mutable_planter()->add_row_active(true);
  EXPECT_EQ(hybrids_pixel(hybrids(config), kRowOneX, kRowsY), 0x808080u) << "no hybrid plants it";
  // The hybrid is planted in all eight rows and then loses the last, index 7, so one drawing shows
  // both a coloured and a grey box.
  plant_hybrid(config, "P1197")->set_row_active(7, false);
  Hybrids& screen = hybrids(config);
  EXPECT_EQ(hybrids_pixel(screen, kRowOneX, kRowsY), 0xFF00FFu) << "hybrid A's magenta";
  // Seven boxes of 25 pixels further on, x is 171 + 175 = 346, inside row 8, which begins at 344.
  EXPECT_EQ(hybrids_pixel(screen, kRowOneX + 7 * 25, kRowsY), 0x808080u) << "row 8 is not planted";
}

TEST_F(HybridsTest, SeedCountsOfUnnamedAndNamedHybrids) {
  struct Case {
    RyzelCrop::Type type;
    bool named;
    bool metric;
    const char* seeds;
  };
  // Without a hybrid the tile shows a per-unit count that depends on the crop type, and no count
  // by weight. For the metric case 2,500 x 2.20462 is about 5,511.6, and the expected text drops
  // the fraction.
  const Case cases[] = {
      {RyzelCrop::TYPE_BEANS, false, false, "140,000 / unit"},
      {RyzelCrop::TYPE_CORN, false, false, "80,000 / unit"},
      {RyzelCrop::TYPE_CORN, true, false, "95,000 / unit\n2,500 / lb"},
      {RyzelCrop::TYPE_CORN, true, true, "95,000 / unit\n5,511 / kg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seeds);
    post_units(c.metric);
    PlanterConfig config = hybrids_planter(c.type);
    if (c.named) {
      SeedHybrid* hybrid = plant_hybrid(config, "P1197");
      hybrid->set_seeds_per_unit(95000);
      hybrid->set_seeds_per_pound(2500);
      hybrid->set_shape("Flat");
      hybrid->set_lot_number("L-22");
      hybrid->set_rows(SeedHybrid::ASSIGNED_ROWS_CUSTOM);
      // The eight flags set by plant_hybrid must go first, or the nine below would be appended as
      // rows 9 to 17 and the tile would still show all eight rows planted.
      hybrid->clear_row_active();
      for (bool on : {true, true, true, false, true, false, false, false, true}) hybrid->add_row_active(on);
    }
    Hybrids& screen = hybrids(config);
    auto boxes = screen.producer().item(0).text_boxes();
    EXPECT_EQ(text_in(boxes[HybridListItem::kSeedsBox]), c.seeds);
    // A tile without a hybrid has no rows to report, so its box is hidden instead of left blank.
    EXPECT_EQ(boxes[HybridListItem::kRowsBox].hidden(), !c.named);
    if (c.named) {
      EXPECT_EQ(text_of(boxes[HybridListItem::kTitleBox]), "Hybrid A\n\nP1197");
      EXPECT_EQ(text_in(boxes[HybridListItem::kRowsBox]), "1-3, 5");  // row 9 is past the planter
      EXPECT_EQ(text_in(boxes[HybridListItem::kShapeBox]), "Flat");
      EXPECT_EQ(text_in(boxes[HybridListItem::kLotBox]), "L-22");
    }
  }
}

// The first hybrid has a tank set and the second has not. The colour is added to the rows text
// just for the first; an unset tank must not be shown as a tank.
TEST_F(HybridsTest, PlotModeShowsTheTankOfEachPlantedHybrid) {
  PlanterConfig config = hybrids_planter(RyzelCrop::TYPE_CORN, PlanterConfig_Planter::DRIVE_SYSTEM_KSORT,
                                         PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_ADVANCED);
  plant_hybrid(config, "First")->set_active_tank(1);
  plant_hybrid(config, "Second");
  Hybrids& screen = hybrids(config);
  EXPECT_EQ(text_in(screen.producer().item(0).text_boxes()[HybridListItem::kRowsBox]), "All Blue");
  EXPECT_EQ(text_in(screen.producer().item(1).text_boxes()[HybridListItem::kRowsBox]), "All");
}

// Switching the mode makes the old slots meaningless, so every crop loses its assignments, not
// just the active one. The mini hopper feed adds a third mode to the list but leaves the first two
// where they are.
TEST_F(HybridsTest, AdvancedModesChangeTheModeAndClearEveryCropsHybrids) {
  for (bool mini_hopper : {false, true}) {
    SCOPED_TRACE(mini_hopper);
    PlanterConfig config = hybrids_planter(RyzelCrop::TYPE_CORN, PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
    if (mini_hopper) config.mutable_planter()->set_feed_system(PlanterConfig_Planter::FEED_TYPE_MINI_HOPPER);
    plant_hybrid(config, "First");
    *config.add_crop() = config.crop(0);
    config.mutable_crop(1)->mutable_ryzel()->set_name("Popcorn");
    // The copied crop is inactive, which makes it the one that would keep its hybrids if just the
    // active crop were cleared.
    config.mutable_crop(1)->set_active(false);
    Hybrids& screen = hybrids(config);
    tap(590, 240);
    SelectionWindow& editor = screen.selection_window();
    ASSERT_EQ(editor.active_item(), Hybrids::kModesList);
    ASSERT_EQ(editor.row_count(), mini_hopper ? 3 : 2);
    EXPECT_EQ(editor.text_at(1, 0), "Plot Mode");

    // Choosing the mode already in force must not commit, since a commit would wipe the
    // assignments for nothing.
    EXPECT_EQ(choose(screen, 0), 0);  // "Normal" is the mode in force
    EXPECT_TRUE(committed().empty());

    tap(590, 240);
    ASSERT_EQ(editor.active_item(), Hybrids::kModesList);
    choose(screen, 1);
    const auto changes = committed();
    // The switch arrives as two changes in a fixed order: the new mode first, then the crops with
    // their slots emptied.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].variable_rate().ksort_hybrid_mode(), PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_ADVANCED);
    for (const auto& crop : changes[1].crop()) {
      EXPECT_EQ(crop.seed_active_index_size(), 0) << crop.ryzel().name();
      // The hybrids themselves stay in the list; they lose their rows and their places in the
      // index, and can be planted again.
      EXPECT_EQ(crop.seed_hybrid(0).rows(), SeedHybrid::ASSIGNED_ROWS_NONE);
    }
    EXPECT_EQ(editor.active_item(), 0);
  }
}

// The tap is the same as in the mode test above. With the default drive there are no modes to
// choose from, so no list may open.
TEST_F(HybridsTest, UpDoesNothingWithoutATwoTankDrive) {
  Hybrids& screen = hybrids();
  tap(590, 240);
  EXPECT_EQ(screen.selection_window().active_item(), 0);
}

TEST_F(HybridsTest, ATileOpensTheEditScreenForItsSlotAndEnterTheCropsTab) {
  hybrids(hybrids_planter(RyzelCrop::TYPE_CORN, PlanterConfig_Planter::DRIVE_SYSTEM_KSORT));
  // The point is 60 pixels right of and 100 below the corner of the leftmost tile, which in dual
  // mode belongs to slot 1.
  tap(1 + 60, 194 + 100);
  EXPECT_EQ(get_current_window(), 19);
  // The tile tap has left this window, so the screen is shown afresh before Enter is tried.
  hybrids();
  tap(590, 140);
  EXPECT_EQ(get_current_window(), 32);
}

// Leaving is held back by a question in two situations. Answer 2 stays on the screen and answer 1
// goes on to window 32.
TEST_F(HybridsTest, LeavingWithUnplantedRowsOrAHybridWithoutRowsAsksFirst) {
  struct Case {
    bool second_hybrid;
    const char* warning;
  };
  const Case cases[] = {
      {false, "Warning:  Rows 1-8 are not assigned to a seed hybrid."},
      {true, "Warning:  Not all of the active hybrids have assigned rows."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    PlanterConfig config = hybrids_planter();
    SeedHybrid* first = plant_hybrid(config, "First");
    if (c.second_hybrid) {
      // The first hybrid still covers all eight rows, so no row is unassigned and the second
      // warning appears. Its own row flags remain set; the rows setting of NONE is what counts.
      plant_hybrid(config, "Second")->set_rows(SeedHybrid::ASSIGNED_ROWS_NONE);
    } else {
      // Here the sole hybrid has no rows either, so both warnings would fit. The expected one
      // names the unassigned rows, which shows that it takes precedence.
      first->set_rows(SeedHybrid::ASSIGNED_ROWS_NONE);
      first->clear_row_active();
    }
    hybrids(config);
    take_posted_popups();
    tap_back();
    auto popups = take_posted_popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].message, c.warning);
    popups[0].callback(2);
    EXPECT_EQ(get_current_window(), kHybridsWindow);
    popups[0].callback(1);
    EXPECT_EQ(get_current_window(), 32);
  }
}

// The counterpart of the test above: one hybrid on all eight rows satisfies both conditions, so
// Back leaves at once without a popup.
TEST_F(HybridsTest, LeavingWithEveryRowPlantedAsksNothing) {
  PlanterConfig config = hybrids_planter();
  plant_hybrid(config, "First");
  hybrids(config);
  take_posted_popups();
  tap_back();
  EXPECT_TRUE(take_posted_popups().empty());
  EXPECT_EQ(get_current_window(), 32);
}

}  // namespace
}  // namespace Gui::test
