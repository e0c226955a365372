// The hybrid edit screen (window 19) on the real main window: the selected
// hybrid's values in both unit systems, what each editor stores, the
// rename refusal of catalogue hybrids, the assignment by drive, mode and
// display, and the deletion of every copy of the hybrid.
#include "gui/crops/config_edit_hybrid_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "PlanterConfig.pb.h"
#include "RyzelConfig.pb.h"
#include "gui/crops/edit_hybrid_fixture.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

// Runs the screen once per unit system on the same hybrid. The shape "Odd", the population and the
// names must read the same both times; the two weight-based buttons change both label and value.
TEST_F(EditHybridTest, ButtonsShowTheSelectedHybridInBothUnitSystems) {
  struct Case {
    bool metric;
    const char* per_pound_label;
    const char* per_pound;
    const char* per_unit_label;
    const char* per_unit;
  };
  // One kilogram is about 2.2046 pounds, so 2000 seeds per pound become 2000 x 2.2046 = 4409 per
  // kilogram, while 45 pounds per unit become 45 / 2.2046 = 20.4, shown as 20.
  const Case cases[] = {{false, "Seeds Per\nPound", "2000", "Pounds\nPer Unit", "45"},
                        {true, "Seeds\nPer kg", "4409", "kg Per\nUnit", "20"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metric);
    post_units(c.metric);
    EditHybrid& screen = edit();
    EXPECT_EQ(std::string(screen.title_box().text()), "Corn Hybrid A");
    // The position in this array is the button number. The loop reads kButtons entries, so a
    // button added to the screen needs its value here in the same place, or the loop runs past the
    // seven entries.
    const char* values[] = {"P1", "A", "Odd", "90000", c.per_pound, c.per_unit, "Acme Seeds"};
    for (int i = 0; i < EditHybrid::kButtons; ++i) EXPECT_EQ(text_in(screen.button(i).value_box()), values[i]) << i;
    EXPECT_EQ(text_in(screen.button(EditHybrid::kSeedsPerPoundButton).label_box()), c.per_pound_label);
    EXPECT_EQ(text_in(screen.button(EditHybrid::kPoundsPerUnitButton).label_box()), c.per_unit_label);
  }
}

// Checks the conversion in both directions: the stored per-pound value is offered per kilogram for
// editing, and the typed per-kilogram value is turned back before it is stored.
TEST_F(EditHybridTest, MetricSeedsPerKilogramAreStoredPerPound) {
  post_units(true);
  EditHybrid& screen = edit();
  tap_rect(screen.button(EditHybrid::kSeedsPerPoundButton).rect());
  ASSERT_EQ(screen.selection_window().active_item(), EditHybrid::kSeedsPerPoundEntry);
  EXPECT_EQ(screen.selection_window().edit_text(), "4409");
  enter_text(screen, "1000");
  const auto changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // 1000 / 2.20462 is 453.592, which lies 0.008 from 453.6. The tolerance of 0.01 therefore
  // accepts the exact quotient as well as one rounded to a tenth, but not an unconverted 1000.
  EXPECT_NEAR(first_p1(changes[0]).seeds_per_pound(), 453.6, 0.01);
  // Zero means that no list or keyboard is open, so storing the value has also closed the editor.
  EXPECT_EQ(screen.selection_window().active_item(), 0);
}

// The selected hybrid stands in the crop's list twice, and an edit has to reach both entries.
// Changing one copy would split the hybrid into two that differ by lot.
TEST_F(EditHybridTest, TextEditorsStoreOnEveryCopyOfTheHybrid) {
  EditHybrid& screen = edit();
  tap_rect(screen.button(1).rect());
  ASSERT_EQ(screen.selection_window().active_item(), EditHybrid::kLotEntry);
  EXPECT_EQ(screen.selection_window().max_length(), 15);
  enter_text(screen, "B7");
  const auto changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  int renamed = 0;
  // Counting the new lot number over the whole list shows that both copies changed; looking at the
  // first P1 alone would miss a forgotten second one.
  for (const auto& hybrid : changes[0].crop(0).seed_hybrid()) renamed += hybrid.lot_number() == "B7" ? 1 : 0;
  EXPECT_EQ(renamed, 2);
}

// Taps the same name button on a catalogue hybrid and on one that is not. The first gets a message
// and no keyboard, the second a keyboard already holding the present name.
TEST_F(EditHybridTest, ACatalogueHybridIsNotRenamed) {
  for (bool catalogue : {true, false}) {
    SCOPED_TRACE(catalogue);
    EditHybrid& screen = edit(edit_planter(catalogue));
    // Taking the popups here empties the queue, so the next call returns just what the tap on the
    // name posted.
    take_posted_popups();
    tap_rect(screen.button(EditHybrid::kNameButton).rect());
    const auto popups = take_posted_popups();
    if (catalogue) {
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0].message, "This hybrid cannot be renamed.");
      EXPECT_EQ(screen.selection_window().active_item(), 0);
    } else {
      EXPECT_TRUE(popups.empty());
      EXPECT_EQ(screen.selection_window().active_item(), EditHybrid::kNameEntry);
      EXPECT_EQ(screen.selection_window().edit_text(), "P1");
    }
  }
}

TEST_F(EditHybridTest, AShapeOutsideTheListSelectsOtherWhichOpensTheKeyboard) {
  EditHybrid& screen = edit();
  tap_rect(screen.button(2).rect());
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), EditHybrid::kShapeList);
  // The hybrid's shape is "Odd", which has no row of its own, so the list opens with "Other"
  // selected.
  EXPECT_EQ(editor.text_at(editor.selected_row(), 0), "Other");
  // The return value is the editor to open next: this row leads on to the keyboard for a free
  // text, whereas row 3 below stores its own label.
  EXPECT_EQ(choose(screen, 6), EditHybrid::kShapeEntry);
  EditHybrid& again = edit();
  tap_rect(again.button(2).rect());
  choose(again, 3);
  const auto changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(first_p1(changes[0]).shape(), "Lg Flat");
}

// Enter plants the edited hybrid in the slot the screen was opened for. The first two cases commit
// at once; the third has to ask for the rows first.
TEST_F(EditHybridTest, EnterAssignsByDriveModeAndDisplay) {
  using Mode = PlanterConfig_VariableRate;
  struct Case {
    PlanterConfig_Planter::DriveSystem drive;
    PlanterConfig_VariableRate::KsortHybridMode mode;
    int slot;
    bool rows_list;
    unsigned tank;
  };
  // With the KSORT drive in dual mode the slot decides the tank, so slot 1 gives tank 1. The last
  // case also carries the dual mode, yet its drive brings up the rows list and leaves the tank at
  // 0.
  const Case cases[] = {
      {PlanterConfig_Planter::DRIVE_SYSTEM_KSORT, Mode::VR_KSORT_HYBRID_MODE_DUAL, 1, false, 1},
      {PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM, Mode::VR_KSORT_HYBRID_MODE_SINGLE, 0, false, 0},
      {PlanterConfig_Planter::DRIVE_SYSTEM_OTHER, Mode::VR_KSORT_HYBRID_MODE_DUAL, 2, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    EditHybrid& screen = edit(edit_planter(false, c.drive, c.mode), c.slot);
    EXPECT_EQ(screen.slot(), c.slot);
    tap_enter();
    if (c.rows_list) {
      ASSERT_EQ(screen.selection_window().active_item(), EditHybrid::kRowsList);
      // Opening the rows list must not store a half-finished assignment; the change follows the
      // choice of rows.
      EXPECT_TRUE(committed().empty());
      choose(screen, 1);  // "All"
    }
    const auto changes = committed();
    ASSERT_EQ(changes.size(), 1u);
    const auto& crop = changes[0].crop(0);
    ASSERT_GT(crop.seed_active_index_size(), c.slot);
    // The lookup takes two steps: seed_active_index gives the list entry planted in a slot, and
    // that entry is the hybrid. The size check before it keeps the slot within the index.
    const auto& planted = crop.seed_hybrid(crop.seed_active_index(c.slot));
    EXPECT_EQ(planted.ryzel().name(), "P1");
    EXPECT_EQ(planted.rows(), SeedHybrid::ASSIGNED_ROWS_ALL);
    EXPECT_EQ(planted.active_tank(), c.tank);
    EXPECT_EQ(get_current_window(), kHybridListWindow);
  }
}

// Follows the longest path through Enter: rows list, tank list, then a single commit that carries
// both answers. Nothing may be stored between the steps.
TEST_F(EditHybridTest, PlotModeAsksForTheTankOfTheChosenRows) {
  EditHybrid& screen = edit(edit_planter(false, PlanterConfig_Planter::DRIVE_SYSTEM_KSORT,
                                         PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_ADVANCED),
                            3);
  tap_enter();
  ASSERT_EQ(screen.selection_window().active_item(), EditHybrid::kRowsList);
  EXPECT_EQ(choose(screen, 2), EditHybrid::kTankList);  // "Left"
  ASSERT_EQ(screen.selection_window().active_item(), EditHybrid::kTankList);
  tap_enter();  // does nothing: a tank is chosen by a tap
  EXPECT_TRUE(committed().empty());
  choose(screen, 1);  // "Blue"
  const auto changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  const auto& crop = changes[0].crop(0);
  const auto& planted = crop.seed_hybrid(crop.seed_active_index(3));
  EXPECT_EQ(planted.rows(), SeedHybrid::ASSIGNED_ROWS_LEFT);
  EXPECT_EQ(planted.active_tank(), 1u);
}

// Choosing "None" asks for no tank, so the new hybrid takes over the tank of the one planted in
// the slot before. Slot 1 holds list entry 2, whose tank is 1; reading list entry 1 by mistake
// would give 0.
TEST_F(EditHybridTest, NoRowsInPlotModeKeepTheTankOfTheSlotsOwnHybrid) {
  PlanterConfig config = edit_planter(false, PlanterConfig_Planter::DRIVE_SYSTEM_KSORT,
                                      PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_ADVANCED);
  auto* crop = config.mutable_crop(0);
  // "Cat 9" (entry 2) plants slot 1 from tank 1; entry 1 of the list has no tank.
  auto* planted = crop->mutable_seed_hybrid(2);
  planted->set_active(1);
  planted->set_active_tank(1);
  planted->set_rows(SeedHybrid::ASSIGNED_ROWS_ALL);
  for (int row = 0; row < 8; ++row) planted->add_row_active(true);
  // Positions are slots and values are entries of seed_hybrid, with -1 for an empty slot: slot 1
  // points to entry 2 and the other three are free.
  for (int slot : {-1, 2, -1, -1}) crop->add_seed_active_index(slot);
  EditHybrid& screen = edit(config, 1);
  tap_enter();
  ASSERT_EQ(screen.selection_window().active_item(), EditHybrid::kRowsList);
  choose(screen, 0);  // "None"
  const auto changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  const auto& changed = changes[0].crop(0);
  ASSERT_GT(changed.seed_active_index_size(), 1);
  const auto& slot_hybrid = changed.seed_hybrid(changed.seed_active_index(1));
  EXPECT_EQ(slot_hybrid.ryzel().name(), "P1");
  EXPECT_EQ(slot_hybrid.active_tank(), 1u);
}

// The list holds two copies of P1 and one "Cat 9", so a full deletion leaves exactly one entry.
// Deleting just the selected copy would leave two.
TEST_F(EditHybridTest, DeleteRemovesEveryHybridOfThatNameAndLotAfterTheQuestion) {
  EditHybrid& screen = edit();
  take_posted_popups();
  tap(590, 240);
  const auto popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message, "Are you sure that you want to delete the selected seed hybrid?");
  // Answer 2 declines and must change nothing. Answer 1 confirms, and the same question is then
  // still open to it.
  screen.on_popup_answer(EditHybrid::kDeleteQuestion, 2);
  EXPECT_TRUE(committed().empty());
  screen.on_popup_answer(EditHybrid::kDeleteQuestion, 1);
  const auto changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  ASSERT_EQ(changes[0].crop(0).seed_hybrid_size(), 1);
  EXPECT_EQ(changes[0].crop(0).seed_hybrid(0).ryzel().name(), "Cat 9");
  EXPECT_EQ(get_current_window(), kHybridListWindow);
}

// The first call gives the screen slot 2 to remember. Asking for slot 7 afterwards is ignored, not
// clamped to the nearest slot, so 2 remains.
TEST_F(EditHybridTest, ASlotOutsideTheRangeKeepsThePreviousSlot) {
  edit(edit_planter(), 2);
  EditHybrid& screen = edit(edit_planter(), 7);
  EXPECT_EQ(screen.slot(), 2);
}

}  // namespace
}  // namespace Gui::test
