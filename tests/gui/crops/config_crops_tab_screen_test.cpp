// The crops tab (window 32) on the real main window: the active crop's line
// and defaults, the crop list edits, the population in metric units, the
// restore of a crop's defaults and the multi-section switch, each edit
// checked in the change sets it commits.
#include "gui/crops/config_crops_tab_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "PlanterConfig.pb.h"
#include "RyzelConfig.pb.h"
#include "config/scoped_hybrid_catalogue.h"
#include "dataproc/system_info/system_info_queries.h"
#include "gui/config_screen/lintrel_setup_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::RyzelCrop;
using Crops = ConfigCropsTabScreen;

constexpr int kCropsWindow = 32;

// Corn is crop 0 with id 11, Soybeans crop 1 with id 12, and the active index is 0. With `active`
// false the index still points at Corn but no crop is flagged, the state in which the screen has
// to make a crop active by itself.
PlanterConfig crops_planter(bool active = true) {
  PlanterConfig config;
  for (const auto& [name, type] :
       {std::pair{"Corn", RyzelCrop::TYPE_CORN}, std::pair{"Soybeans", RyzelCrop::TYPE_BEANS}}) {
    auto* crop = config.add_crop();
    crop->mutable_ryzel()->set_name(name);
    crop->mutable_ryzel()->set_type(type);
    crop->mutable_ryzel()->set_id(type == RyzelCrop::TYPE_CORN ? 11 : 12);
  }
  config.mutable_crop(0)->set_active(active);
  config.set_crop_active_index(0);
  return config;
}

// Returns the first crop of that name, or null. The pointer leads into `config`, so the change set
// it came from has to outlive it.
const veltrin::config::PlanterConfig_Crop* crop_named(const PlanterConfig& config, const std::string& name) {
  for (const auto& crop : config.crop()) {
    if (crop.ryzel().name() == name) return &crop;
  }
  return nullptr;
}

// Two ways into the screen: taps run through the real window, while choose and enter_value call
// the screen's apply methods directly, so a test can see the returned item and the message that a
// tap would hide.
class CropsTabTest : public LintrelSetupTest {
 protected:
  // param2 is the item to open with the screen; 0 shows the main page with no list or keypad.
  Crops& crops(const PlanterConfig& config = crops_planter(), int param2 = 0) {
    use_config(config);
    return shown<Crops>(kCropsWindow, -1, param2, 11);
  }
  // Applies the row to whichever list is open, so the right item has to be active first. The
  // result is the item to go to next, 0 for none; it is not opened here, and a test that wants it
  // open calls select_item.
  static int choose(Crops& screen, int row) {
    EditResult result;
    const int next = screen.apply_choice(nullptr, screen.selection_window().active_item(), row, nullptr, -1, &result);
    last_message_ = result.message;
    return next;
  }
  // The text goes into the editor first because the integer and double handed over are read back
  // from it. All three forms then describe the same entry.
  static int enter_value(Crops& screen, const char* text) {
    SelectionWindow& editor = screen.selection_window();
    editor.set_edit_text(-1, text);
    EditResult result;
    const int next = screen.apply_value(editor.active_item(), text, editor.edit_int(), editor.edit_double(), &result);
    last_message_ = result.message;
    return next;
  }
  // The packet is built in memory from the GUI input allocator and handed over by the post, so it
  // is not freed here. Value initialisation leaves the other plain fields zero, which makes Vellox
  // the only feature reported. The tick lets the GUI data take it in before the test goes on.
  static void post_vellox() {
    void* memory = ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket));
    auto* packet = new (memory) GuiSystemInfoPacket{};
    packet->type = GUI_DATA_IN_SYSTEM_INFO;
    packet->record.feature_status[kFeatureVellox] = kFeatureConfigured;
    ThreadComm::gui_in_post(packet);
    gui_data()->tick();
  }
  // The message of the latest choose or enter_value. It is static because those helpers are, so it
  // keeps its text until the next call overwrites it.
  static inline std::string last_message_;
};

TEST_F(CropsTabTest, TheMainPageShowsTheActiveCropInYellowAndItsDefaults) {
  Crops& screen = crops();
  EXPECT_EQ(std::string(screen.title_box().text()), "Crop Setup");
  EXPECT_EQ(text_of(screen.box(Crops::kCropLine)), "Corn (Active)");
  EXPECT_EQ(screen.box(Crops::kCropLine).fg(), (RgbColor{1, 1, 0}));
  EXPECT_EQ(screen.active_tab(), 2);
  // The planter sets no population, rows or average, so these three are defaults.
  EXPECT_EQ(text_in(screen.button(Crops::kPopulationButton).value_box()), "32,000");
  EXPECT_EQ(text_in(screen.button(Crops::kRowsButton).value_box()), "All");
  EXPECT_EQ(text_in(screen.button(Crops::kAverageButton).value_box()), "300");
  EXPECT_EQ(std::string(screen.button(Crops::kOffsetEButton).label_box().text()), "Offset\nDistance E ");
  const Rect& last = screen.button(11).rect();
  EXPECT_EQ(last.w, 133);
  EXPECT_EQ(last.h, 96);
  // No swath sections, a single frame and no liquid system dim 3, 6, 7, 10.
  for (int i = 0; i < Crops::kButtons; ++i) {
    // Label colour 3 is the dimmed one and 1 the normal one.
    const bool dim = i == Crops::kSwathButton || i == Crops::kOffsetDButton || i == Crops::kOffsetEButton ||
                     i == Crops::kLiquidButton;
    EXPECT_EQ(screen.button(i).label_colour(), dim ? 3 : 1) << i;
  }
  // Showing a crop that is already flagged active must write nothing.
  EXPECT_TRUE(committed().empty());
}

TEST_F(CropsTabTest, AnUnflaggedActiveCropIsMadeActiveOncePerConfiguration) {
  // Soybeans at the active index, not flagged: making it active writes
  // nothing and, with Vellox configured, reminds of the deflectors once.
  PlanterConfig config = crops_planter(false);
  config.set_crop_active_index(1);
  post_vellox();
  // The screen first opens on the flagged Corn, and the popups are emptied. Only then does the
  // second configuration arrive under the open screen, so the reminder below can come from that
  // change alone.
  Crops& screen = crops();
  take_posted_popups();
  use_config(config);
  // The name stands without "(Active)", as the flag in the configuration is still off.
  EXPECT_EQ(text_of(screen.box(Crops::kCropLine)), "Soybeans");
  auto popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message, "Remember to install soybean deflectors when planting soybeans with Vellox.");
  // More updates over the same configuration run nothing again.
  post_units(false);
  // One update comes through the units and one is a direct call. Neither may repeat the reminder,
  // or it would pop up on every refresh.
  screen.update(gui_data(), 1);
  EXPECT_TRUE(take_posted_popups().empty());
  EXPECT_TRUE(committed().empty());
}

// The name decides, compared exactly: a small first letter or a trailing space is enough to
// silence the reminder. The crop type is set to other in every case to show that it plays no part.
TEST_F(CropsTabTest, TheSoybeanReminderNeedsExactlySoybeansAndVellox) {
  struct Case {
    const char* name;
    bool vellox;
    size_t popups;
  };
  const Case cases[] = {{"Soybeans", true, 1}, {"Soybeans", false, 0}, {"soybeans", true, 0}, {"Soybeans ", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = crops_planter();
    config.mutable_crop(1)->mutable_ryzel()->set_name(c.name);
    config.mutable_crop(1)->mutable_ryzel()->set_type(RyzelCrop::TYPE_OTHER);
    if (c.vellox) post_vellox();
    Crops& screen = crops(config, Crops::kMakeActiveList);
    // Opening the screen can post popups of its own, so they are dropped before the choice is
    // counted.
    take_posted_popups();
    choose(screen, 1);
    EXPECT_EQ(take_posted_popups().size(), c.popups);
    // The second case expects no reminder straight after one that had Vellox configured, so the
    // system record must not carry over from case to case.
    post_system_mode(0);
  }
}

// The call returns 0 for refused names as well, unlike a refused population, so only the message
// and the missing change set tell a refusal from a success.
TEST_F(CropsTabTest, ACustomCropIsAddedAndMadeActiveOrRefused) {
  struct Case {
    const char* name;
    const char* message;
  };
  const Case cases[] = {{"", "Please enter a unique crop name."},
                        {"Corn", "An error occurred while adding the crop. Please enter a unique crop name."},
                        {"Milo", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Crops& screen = crops(crops_planter(), Crops::kNewNameEntry);
    ASSERT_EQ(screen.selection_window().active_item(), Crops::kNewNameEntry);
    EXPECT_EQ(enter_value(screen, c.name), 0);
    EXPECT_EQ(last_message_, c.message);
    const auto changes = committed();
    // An expected message marks a refused name, for which nothing may have been committed.
    if (c.message[0] != '\0') {
      EXPECT_TRUE(changes.empty());
      continue;
    }
    ASSERT_EQ(changes.size(), 1u);
    const auto* milo = crop_named(changes[0], "Milo");
    ASSERT_NE(milo, nullptr);
    EXPECT_TRUE(milo->active());
    // A typed name has no catalogue entry behind it, hence the type other and the id -1.
    EXPECT_EQ(milo->ryzel().type(), RyzelCrop::TYPE_OTHER);
    EXPECT_EQ(milo->ryzel().id(), -1);
  }
}

TEST_F(CropsTabTest, ACatalogueCropIsAddedOnceWithItsTypeAndId) {
  // The catalogue has to exist before the screen opens its list, and it stays in place until the
  // test ends.
  const veltrin::config::catalogue_files::ScopedHybridCatalogue catalogue(
      {{{11, "Corn"}, {50, "Sorghum"}}, {}, {}, {}});
  Crops& screen = crops(crops_planter(), Crops::kCatalogueList);
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), Crops::kCatalogueList);
  // Two catalogue crops and the closing "Custom" row.
  ASSERT_EQ(editor.row_count(), 3);
  EXPECT_EQ(editor.text_at(1, 0), "Sorghum");
  EXPECT_EQ(editor.text_at(2, 0), "Custom");
  // Corn exists and is active: nothing is added or written.
  EXPECT_EQ(choose(screen, 0), 0);
  EXPECT_EQ(last_message_, "");
  EXPECT_TRUE(committed().empty());
  // The screen is opened afresh from the two-crop planter, so the second choice does not build on
  // the first.
  Crops& again = crops(crops_planter(), Crops::kCatalogueList);
  EXPECT_EQ(choose(again, 1), 0);
  const auto changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  const auto* sorghum = crop_named(changes[0], "Sorghum");
  ASSERT_NE(sorghum, nullptr);
  // The catalogue entry holds just the id and the name, so the type has to be worked out when the
  // crop is added.
  EXPECT_EQ(sorghum->ryzel().type(), RyzelCrop::TYPE_SORGHUM);
  EXPECT_EQ(sorghum->ryzel().id(), 50);
  EXPECT_TRUE(sorghum->active());
}

// Row 2 is "Add Crop", below the two crops. It always leads to the catalogue list; opening that
// list with no catalogue to fill it lands on the name keyboard instead.
TEST_F(CropsTabTest, WithoutACatalogueAddCropOpensTheNameKeyboard) {
  Crops& screen = crops(crops_planter(), Crops::kMakeActiveList);
  EXPECT_EQ(choose(screen, 2), Crops::kCatalogueList);
  screen.select_item(Crops::kCatalogueList, -1, 0);
  EXPECT_EQ(screen.selection_window().active_item(), Crops::kNewNameEntry);
}

TEST_F(CropsTabTest, TheCropListMakesACropActiveAndEndsWithAddCrop) {
  Crops& screen = crops(crops_planter(), Crops::kMakeActiveList);
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.row_count(), 3);
  EXPECT_EQ(editor.text_at(2, 0), "Add Crop");
  EXPECT_EQ(choose(screen, 1), 0);
  const auto changes = committed();
  // The new flag, the cleared flag and the new index travel in one change set. Split up, the
  // planter could for a moment have two active crops, or an index pointing at an unflagged one.
  ASSERT_EQ(changes.size(), 1u);
  ASSERT_EQ(changes[0].crop_size(), 2);
  EXPECT_TRUE(changes[0].crop(1).active());
  EXPECT_FALSE(changes[0].crop(0).active());
  EXPECT_EQ(changes[0].crop_active_index(), 1u);
}

TEST_F(CropsTabTest, DeletingTheOnlyCropLeavesCornActive) {
  PlanterConfig only;
  auto* crop = only.add_crop();
  crop->mutable_ryzel()->set_name("Milo");
  crop->mutable_ryzel()->set_type(RyzelCrop::TYPE_OTHER);
  crop->mutable_ryzel()->set_id(-1);
  crop->set_active(true);
  Crops& screen = crops(only, Crops::kDeleteList);
  take_posted_popups();
  // Choosing a row only asks. The list stays the open item until the question is answered.
  EXPECT_EQ(choose(screen, 0), Crops::kDeleteList);
  const auto popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message, "Are you sure that you want to delete the selected crop?");
  // Answer 2 declines and leaves the crop alone; answer 1 deletes it.
  screen.on_popup_answer(Crops::kDeleteQuestion, 2);
  EXPECT_TRUE(committed().empty());
  // A planter may not end up without a crop, so removing the last one puts an active Corn in its
  // place within the same change set.
  screen.on_popup_answer(Crops::kDeleteQuestion, 1);
  const auto changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  ASSERT_EQ(changes[0].crop_size(), 1);
  EXPECT_EQ(changes[0].crop(0).ryzel().name(), "Corn");
  EXPECT_TRUE(changes[0].crop(0).active());
  // The committed set is loaded back as a configuration to show that the screen accepts its own
  // result.
  Crops& again = crops(changes[0]);
  EXPECT_EQ(text_of(again.box(Crops::kCropLine)), "Corn (Active)");
}

// 32,000 per acre times 2.47105 is 79,073.7, shown as 79074 per hectare. Typing 79074 back gives
// 32,000.1 per acre, within the tolerance of 1, and that value reads 79,074 again, so opening and
// confirming the keypad does not make the figure drift.
TEST_F(CropsTabTest, AMetricPopulationIsStoredPerAcreAndReadsBack) {
  post_units(true);
  Crops& screen = crops();
  tap_rect(screen.button(Crops::kPopulationButton).rect());
  ASSERT_EQ(screen.selection_window().active_item(), Crops::kPopulationEntry);
  // The keypad text has no thousands separator, while the button shows one.
  EXPECT_EQ(screen.selection_window().edit_text(), "79074");
  EXPECT_FALSE(screen.box(Crops::kPopulationSource).hidden());
  EXPECT_EQ(text_in(screen.box(Crops::kPopulationSource)), "Default");
  EXPECT_EQ(enter_value(screen, "79074"), 0);
  EXPECT_EQ(last_message_, "");
  const auto changes = committed();
  ASSERT_FALSE(changes.empty());
  // Read from the last change set, since the test does not fix how many the edit makes.
  const double stored = changes.back().crop(0).default_population();
  EXPECT_NEAR(stored, 32000.0, 1.0);
  PlanterConfig saved = crops_planter();
  saved.mutable_crop(0)->set_default_population(stored);
  Crops& again = crops(saved);
  EXPECT_EQ(text_in(again.button(Crops::kPopulationButton).value_box()), "79,074");
}

TEST_F(CropsTabTest, ThePopulationSourceSitsUnderOutOfRxClearOfTheDownArrow) {
  Crops& screen = crops();
  tap_rect(screen.button(Crops::kPopulationButton).rect());
  ASSERT_EQ(screen.selection_window().active_item(), Crops::kPopulationEntry);
  EXPECT_EQ(text_in(screen.up_box()), "Out of\nRx\n\n");
  const TextBox& source = screen.box(Crops::kPopulationSource);
  ASSERT_FALSE(source.hidden());
  const Rect r = source.rect();
  EXPECT_EQ(r, (Rect{550, 244, 80, 32}));
  // The box ends at 244 + 32 = 276, which has to lie inside the up cell and above the start of the
  // down cell.
  EXPECT_GE(r.y, kUpCell.y);
  EXPECT_LE(r.y + r.h, kUpCell.y + kUpCell.h);
  EXPECT_LT(r.y + r.h, kDownCell.y);
  // Drawn with and without the box: it changes its own place and leaves
  // the down cell, where it used to cover the arrow, as it is.
  ImageSurface with_box;
  screen.draw(with_box.cr());
  // The box is the only thing that differs between the two drawings, so every changed pixel
  // belongs to it.
  screen.box(Crops::kPopulationSource).set_hidden(true);
  ImageSurface without_box;
  screen.draw(without_box.cr());
  const auto changed_pixels = [&](const Rect& area) {
    int changed = 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
      for (int x = area.x; x < area.x + area.w; ++x) changed += with_box.at(x, y) == without_box.at(x, y) ? 0 : 1;
    }
    return changed;
  };
  // Without this check the next one would also pass if the box were never drawn.
  EXPECT_GT(changed_pixels(r), 0);
  EXPECT_EQ(changed_pixels(kDownCell), 0);
}

// A refusal returns the keypad's own item and leaves it open, so the corrected number goes into
// the same keypad. The ten digits are also more than a 32-bit integer can hold.
TEST_F(CropsTabTest, ARefusedDefaultPopulationKeepsTheKeypadOpen) {
  Crops& screen = crops();
  tap_rect(screen.button(Crops::kPopulationButton).rect());
  ASSERT_EQ(screen.selection_window().active_item(), Crops::kPopulationEntry);
  EXPECT_EQ(enter_value(screen, "9999999999"), Crops::kPopulationEntry);
  EXPECT_NE(last_message_, "");
  EXPECT_EQ(screen.selection_window().active_item(), Crops::kPopulationEntry);
  EXPECT_EQ(enter_value(screen, "32000"), 0);
  EXPECT_EQ(last_message_, "");
}

TEST_F(CropsTabTest, TheFifthConsecutiveDownInTheSeedDiskListUnlocksMultiSection) {
  Crops& screen = crops(crops_planter(), Crops::kSeedDiskList);
  ASSERT_EQ(screen.selection_window().active_item(), Crops::kSeedDiskList);
  // Four Downs, an Up and a Down make five Downs in all, but the Up ends the run, so the count
  // stands at one and the list stays locked. Four more Downs bring it to five in a row.
  for (int i = 0; i < 4; ++i) tap_down();
  tap_up();
  tap_down();
  EXPECT_FALSE(screen.multi_unlocked());
  EXPECT_TRUE(screen.box(Crops::kModeValue).hidden());
  for (int i = 0; i < 4; ++i) tap_down();
  EXPECT_TRUE(screen.multi_unlocked());
  EXPECT_TRUE(screen.multi_section());
  EXPECT_EQ(screen.selection_window().active_item(), Crops::kSectionList);
  EXPECT_FALSE(screen.box(Crops::kModeCaption).hidden());
  EXPECT_EQ(text_in(screen.box(Crops::kModeValue)), "Multi");
  take_posted_popups();
  // Once unlocked, a single Down switches between multi and single, and the open list follows: the
  // section list for multi, the seed disk list for single.
  tap_down();
  EXPECT_FALSE(screen.multi_section());
  EXPECT_EQ(screen.selection_window().active_item(), Crops::kSeedDiskList);
  EXPECT_EQ(text_in(screen.box(Crops::kModeValue)), "Single");
}

// What is stored is the disk's seeds per revolution, not the row: row 2 gives 108. The rows depend
// on the meter type, seven for the default meter and six for kPrism, so a row number means nothing
// without its meter.
TEST_F(CropsTabTest, TheSeedDiskListFollowsTheMeterAndStoresTheChosenDisk) {
  Crops& screen = crops(crops_planter(), Crops::kSeedDiskList);
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.row_count(), 7);
  EXPECT_EQ(editor.text_at(0, 0), "30\njPrism Corn,\nJD std");
  EXPECT_EQ(editor.text_at(6, 0), "Custom");
  EXPECT_EQ(choose(screen, 2), 0);
  const auto changes = committed();
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes[0].crop(0).vr_drive().seeds_per_revolution(), 108u);
  PlanterConfig kprism = crops_planter();
  kprism.mutable_planter()->set_meter_type(veltrin::config::PlanterConfig_Planter::METER_TYPE_VAC_KPRISM);
  Crops& electric = crops(kprism, Crops::kSeedDiskList);
  EXPECT_EQ(electric.selection_window().row_count(), 6);
  EXPECT_EQ(electric.selection_window().text_at(0, 0), "27\nkPrism Corn\nkPrism Specialty");
}

TEST_F(CropsTabTest, RestoreDefaultsAsksThenWritesTheCropsDefaultsInItsOwnChangeSets) {
  // Both figures are moved off their defaults first, 150 against 140 and 900 against 500;
  // otherwise a restore that did nothing could pass.
  PlanterConfig changed = crops_planter();
  changed.mutable_crop(0)->set_ears_per_bushel(150.0f);
  changed.mutable_crop(0)->set_display_population_adjustment(900);
  Crops& screen = crops(changed);
  take_posted_popups();
  // With no list open, Down on the main page asks for the restore and writes nothing until it is
  // answered.
  tap_down();
  const auto popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message,
            "This will restore selected values on this screen and associated screens to default values. Are you sure?");
  screen.on_popup_answer(Crops::kRestoreQuestion, 1);
  const auto changes = committed();
  ASSERT_GE(changes.size(), 4u);
  EXPECT_FLOAT_EQ(changes[0].crop(0).ears_per_bushel(), 140.0f);
  bool adjustment_restored = false;
  // The adjustment may come in any of the change sets, so all are searched; the ears figure is
  // expected in the first.
  for (const auto& change : changes) adjustment_restored |= change.crop(0).display_population_adjustment() == 500;
  EXPECT_TRUE(adjustment_restored);
}

// More rows than the row flags hold: the crop's own steps pass, the
// planter's active rows refuse.
TEST_F(CropsTabTest, ARefusedRestoreStepTellsItsSentenceUnderTheRestoreLine) {
  PlanterConfig too_many_rows = crops_planter();
  too_many_rows.mutable_planter()->set_num_rows(60);
  Crops& screen = crops(too_many_rows);
  take_posted_popups();
  // The answer is given without the question being asked first, as the handler depends only on the
  // question's number and the answer.
  screen.on_popup_answer(Crops::kRestoreQuestion, 1);
  // The restore stops at the refused step with one popup, and the steps before it stay committed.
  const auto popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message, "Error restoring crop defaults.\nInvalid row set for selected row option.");
  EXPECT_EQ(committed().size(), 3u);  // the steps before the refused one
}

// The liquid system both lights the button, which is dimmed on the plain planter, and decides that
// a tap leads to window 110.
TEST_F(CropsTabTest, LiquidAlertsOpenTheLintrelLimitsOnALintrelPlanter) {
  PlanterConfig lintrel = crops_planter();
  lintrel.mutable_fertility()->set_fertility_system(
      veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_LINTREL_LIQUID);
  Crops& screen = crops(lintrel);
  EXPECT_EQ(screen.button(Crops::kLiquidButton).label_colour(), 1);
  tap_rect(screen.button(Crops::kLiquidButton).rect());
  EXPECT_EQ(get_current_window(), 110);
}

TEST_F(CropsTabTest, UnlockedTheModeBoxesLabelTheDownCellInPlaceOfItsArrow) {
  // The arrow picture is looked up from the working directory. The arrow has to be really drawn,
  // or the white pixels counted at the end would prove nothing.
  const ScopedWorkingDir runtime(ORV_RUNTIME_IMAGES "/..");
  Crops& screen = crops(crops_planter(), Crops::kSeedDiskList);
  ImageSurface locked;
  screen.draw(locked.cr());
  EXPECT_TRUE(screen.down_shows_arrow());
  // Five Downs in a row, the run that unlocks the mode switch.
  for (int i = 0; i < 5; ++i) tap_down();
  ASSERT_TRUE(screen.multi_unlocked());
  ASSERT_EQ(screen.selection_window().active_item(), Crops::kSectionList);
  EXPECT_FALSE(screen.down_shows_arrow());
  EXPECT_TRUE(screen.up_shows_arrow());
  const Rect caption = screen.box(Crops::kModeCaption).rect();
  const Rect value = screen.box(Crops::kModeValue).rect();
  for (const Rect& r : {caption, value}) {
    EXPECT_GE(r.y, kDownCell.y);
    EXPECT_LE(r.y + r.h, kDownCell.y + kDownCell.h);
  }
  ImageSurface unlocked;
  screen.draw(unlocked.cr());
  // The white arrow is gone from the cell, no arrow half covered by the
  // boxes: the caption is grey, the value box black on grey.
  const Pixel white{255, 255, 255};
  int arrow_left = 0;
  int locked_arrow = 0;
  // Four pixels are left out along each side, so that only the inside of the cell counts and not
  // its edge.
  for (int y = kDownCell.y + 4; y < kDownCell.y + kDownCell.h - 4; ++y) {
    for (int x = kDownCell.x + 4; x < kDownCell.x + kDownCell.w - 4; ++x) {
      locked_arrow += locked.at(x, y) == white ? 1 : 0;
      arrow_left += unlocked.at(x, y) == white ? 1 : 0;
    }
  }
  // Makes sure that the arrow is found while locked, so that zero white pixels afterwards mean it
  // has gone.
  EXPECT_GT(locked_arrow, 0) << "the locked list shows its arrow";
  EXPECT_EQ(arrow_left, 0);
  // The sixth Down still flips the mode; item 6, still unlocked, keeps the
  // boxes in place of the arrow.
  tap_down();
  EXPECT_EQ(screen.selection_window().active_item(), Crops::kSeedDiskList);
  EXPECT_EQ(text_in(screen.box(Crops::kModeValue)), "Single");
  EXPECT_FALSE(screen.down_shows_arrow());
}

}  // namespace
}  // namespace Gui::test
