// The liquid product mix (window 182) on the real main window over a real
// client/farm/field store: the rows an empty mix offers, the carrier named
// and measured, the remaining volume while a quantity is typed, the
// removal of an ingredient, the capacity in metric units, and the saved
// mixes loaded, deleted after a question and saved (overwrite question,
// rename first).
#include "gui/liquid/control/config_liquid_product_mix_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/cff/field_setters/cff_liquid_products.h"
#include "gui/config_screen/field_setup_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/window/screen_of_window.h"
#include "support/posted_popups.h"

namespace Gui::test {
namespace {

using MixTestProduct = veltrin::config::LiquidProduct;
using MixTestScreen = ConfigLiquidProductMixScreen;

// Drives the mix screen with taps and typed text, then checks the text in its boxes, the mix kept
// in the field store and the planter change sets queued by the config manager. A test seeds a
// planter, and a field mix where it needs one, before it opens the window through mix_screen().
// Edits made on the screen are carried out by run_store_operations(), so that call comes between
// an edit and stored_mix(). Popups and change sets are taken out of their queues when read, so
// each read covers what came since the last one.
constexpr int kMixWindowOfTest = 182;

// Keeps the order of the tuples, so an ingredient's position in the list is also its row on the
// screen, with the carrier at position 0. The units of the capacity are left unset, so the
// message's default applies.
MixTestProduct mix_of(const std::string& name, double capacity,
                      const std::vector<std::tuple<std::string, double, MixTestProduct::Units>>& ingredients) {
  MixTestProduct mix;
  mix.set_blend_name(name);
  mix.set_total_quantity(capacity);
  for (const auto& [ingredient, quantity, units] : ingredients) {
    auto* entry = mix.add_ingredient();
    entry->mutable_ryzel()->set_name(ingredient);
    // The same id the screen stores for a typed name, so a seeded ingredient looks like one
    // entered by hand.
    entry->mutable_ryzel()->set_id(-1);
    entry->set_quantity(quantity);
    entry->set_units(units);
  }
  return mix;
}

class LiquidMixScreenTest : public FieldSetupTest {
 protected:
  // The base fixture has to come first because the planter and the store are filled through its
  // helpers. The planter posted here has no saved mixes; a test that needs some posts its own
  // planter afterwards.
  void SetUp() override {
    FieldSetupTest::SetUp();
    // A skip in the base SetUp does not end this function, so it has to return by itself before it
    // uses anything the base did not prepare.
    if (IsSkipped()) return;
    post_mix_planter({});
    fill_store(false, false);
    // Popups raised by the setup are dropped, so the first popup_texts() of a test holds what the
    // test itself caused.
    take_posted_popups();
  }
  void TearDown() override {
    take_posted_popups();
    FieldSetupTest::TearDown();
  }
  // Posts a planter with one kDose HD product and the given saved mixes. Calling it again within a
  // test replaces the planter posted by SetUp.
  void post_mix_planter(const std::vector<MixTestProduct>& saved) {
    veltrin::config::PlanterConfig config;
    config.mutable_planter()->set_num_rows(0);
    auto* fertility = config.mutable_fertility();
    fertility->set_fertility_system(veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE_HD);
    auto* product = fertility->add_product();
    product->set_control_style(veltrin::config::PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE_HD);
    // An empty field mix takes this tank volume as its capacity. Tests read it back as "300 gal",
    // and as "1136" in liters, since 300 * 3.785412 = 1135.6.
    product->set_tank_volume(300);
    // The mixes are copied in order, so a position in the argument is the position in the saved
    // list: with Alpha and Beta, Beta is entry 1.
    for (const MixTestProduct& mix : saved) *fertility->add_liquid_blend_list() = mix;
    use_config(config);
  }
  // The field's mix of product 0 in the store, as the GUI data then shows it.
  void put_mix(const MixTestProduct& mix) {
    const std::string uuid = kNorthUuid;
    // A failed ASSERT in this helper returns from the helper alone; the calling test goes on and
    // then fails on its own checks.
    ASSERT_EQ(FieldConfig::set_field_liquid_product(&uuid, 0, mix, nullptr), 1);
    take_outcome();
  }
  // Reads the field from the store anew on each call and returns product 0 by value. A field
  // without a mix gives a default one, so a check then fails on a value instead of indexing an
  // empty list.
  MixTestProduct stored_mix() {
    pb::FieldConfig field;
    EXPECT_TRUE(stored_field(kNorthUuid, &field));
    return field.liquid_product_size() > 0 ? field.liquid_product(0) : MixTestProduct();
  }
  // Passes through window 5 first, so the mix window is entered again even when an earlier case
  // left it open. The returned reference is to the main window's own screen, not to a copy.
  MixTestScreen& mix_screen() {
    show_window(5, 0, 0, 1, -1);
    show_window(kMixWindowOfTest, 0, 0, 1, -1);
    MixTestScreen& screen = screen_of_window<MixTestScreen>(kMixWindowOfTest);
    // Has to run before the screen is used: with an empty mix, the field's mix holds the tank
    // volume of 300 once this is done, which the first test reads back.
    run_store_operations();
    screen.draw(surface_.cr());
    return screen;
  }
  // Taps the middle of the button. Button i belongs to ingredient row i, so 0 is the carrier and 3
  // the third product.
  static void tap_button(MixTestScreen& screen, int i) {
    const Rect& r = screen.button(i).rect();
    tap(r.x + r.w / 2, r.y + r.h / 2);
  }
  // Types text into the open editor and presses Enter.
  static void type_and_enter(MixTestScreen& screen, const char* text) {
    screen.selection_window().set_edit_text(-1, text);
    tap_enter();
  }
  // Empties the popup queue as it reads, so a second call lists only later popups and an empty
  // result means that nothing was asked or reported in between.
  static std::vector<std::string> popup_texts() {
    std::vector<std::string> texts;
    for (const Popup& popup : take_posted_popups()) texts.push_back(popup.message);
    return texts;
  }
  // Takes the queued change sets away from the manager. A test that needs several checks on one
  // change has to keep the returned vector.
  std::vector<veltrin::config::PlanterConfig> committed() { return (*manager_)->take_queued(); }

  ImageSurface surface_;
};

// Walks an empty mix through its first ingredient. Row r uses boxes 3r+1 to 3r+3 for label, name
// and amount: the carrier has boxes 1 to 3, the first product starts at box 4 and the second at
// box 7.
TEST_F(LiquidMixScreenTest, AnEmptyMixOffersTheCarrierThenAProductAndNamesAndMeasuresTheCarrier) {
  MixTestScreen& screen = mix_screen();
  EXPECT_DOUBLE_EQ(stored_mix().total_quantity(), 300) << "the field's mix starts with the tank volume";
  screen.update(gui_data(), 1);
  EXPECT_EQ(text_in(screen.box(1)), "Click to add Carrier");
  EXPECT_EQ(text_in(screen.box(4)), "Click to add Product");
  EXPECT_FALSE(screen.box(7).is_visible()) << "later rows are hidden";
  EXPECT_FALSE(screen.button(2).is_valid());
  EXPECT_EQ(text_in(screen.box(MixTestScreen::kCapacityBox)), "300 gal");
  EXPECT_EQ(text_in(screen.title_box()), "Product 1 Tank Mix");

  // A row without an ingredient asks for the name first, and Enter then leads straight on to the
  // quantity. Both are typed before the store is checked.
  tap_button(screen, 0);
  EXPECT_EQ(screen.selection_window().active_item(), MixTestScreen::kIngredientName);
  EXPECT_EQ(text_in(screen.selection_window().title_box()), "Carrier Name");
  EXPECT_EQ(screen.selection_window().max_length(), MixTestScreen::kIngredientNameLength);
  type_and_enter(screen, "Water");
  EXPECT_EQ(screen.selection_window().active_item(), MixTestScreen::kIngredientQuantity);
  EXPECT_EQ(text_in(screen.box(MixTestScreen::kInstructionBox)),
            "Enter the volume (gallons) of Water\nto be added to the tank mix");
  type_and_enter(screen, "250");
  EXPECT_EQ(screen.selection_window().active_item(), MixTestScreen::kButtonPage);
  // This call also carries out the write that stored_mix() reads next, so it is needed even apart
  // from the check on its notices.
  EXPECT_TRUE(run_store_operations().notices.empty());
  const MixTestProduct stored = stored_mix();
  ASSERT_EQ(stored.ingredient_size(), 1);
  EXPECT_EQ(stored.ingredient(0).ryzel().name(), "Water");
  EXPECT_EQ(stored.ingredient(0).ryzel().id(), -1) << "a typed name is a custom product";
  EXPECT_DOUBLE_EQ(stored.ingredient(0).quantity(), 250);
  EXPECT_EQ(stored.ingredient(0).units(), MixTestProduct::GALLONS);
  screen.draw(surface_.cr());
  EXPECT_EQ(text_in(screen.box(1)), "Carrier");
  EXPECT_EQ(text_in(screen.box(2)), "Water");
  EXPECT_EQ(text_in(screen.box(3)), "250.00 gal");
  EXPECT_EQ(text_in(screen.box(4)), "Click to add Product");
}

// Row 1, Urea, is edited in a mix of 300 gallons. As stored, 300 - 250 - 5 leaves 45. While
// typing, the typed amount replaces Urea's stored 5, so "30" leaves 300 - 250 - 30 = 20. The 40
// pounds of Zinc do not change either result, and text that is no number counts as 0, which leaves
// 50.
TEST_F(LiquidMixScreenTest, TheRemainingVolumeCountsOnlyIngredientsInTheCapacityUnit) {
  struct Case {
    std::vector<std::tuple<std::string, double, MixTestProduct::Units>> ingredients;
    const char* typed;
    const char* remaining;
  };
  const Case cases[] = {
      {{{"Water", 250, MixTestProduct::GALLONS}, {"Urea", 5, MixTestProduct::GALLONS}}, "30", "20.00 gal"},
      {{{"Water", 250, MixTestProduct::GALLONS},
        {"Urea", 5, MixTestProduct::GALLONS},
        {"Zinc", 40, MixTestProduct::POUNDS}},
       "30",
       "20.00 gal"},
      {{{"Water", 250, MixTestProduct::GALLONS}, {"Urea", 5, MixTestProduct::GALLONS}}, "not a number", "50.00 gal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ingredients.size());
    put_mix(mix_of("Starter", 300, c.ingredients));
    MixTestScreen& screen = mix_screen();
    // This row already has an ingredient, so the tap opens its quantity and not the name editor
    // that an empty row opens.
    tap_button(screen, 1);
    ASSERT_EQ(screen.selection_window().active_item(), MixTestScreen::kIngredientQuantity);
    EXPECT_EQ(text_in(screen.box(MixTestScreen::kRemainingBox)), "45.00 gal") << "as stored";
    screen.selection_window().set_edit_text(-1, c.typed);
    // The pad is laid out where it is drawn, as before any tap on the display.
    screen.draw(surface_.cr());
    tap(300, 300);  // beside the pad
    EXPECT_EQ(text_in(screen.box(MixTestScreen::kRemainingBox)), c.remaining);
    EXPECT_EQ(text_in(screen.box(MixTestScreen::kRemainingLabelBox)), "Remaining Mix Volume");
    screen.draw(surface_.cr());
    const Rect& remaining = screen.box(MixTestScreen::kRemainingBox).rect();
    // The pixel is taken close to the corner, where it shows the fill of the box and not its text.
    EXPECT_EQ(surface_.at(remaining.x + 3, remaining.y + 3), (Pixel{224, 224, 224})) << "the remaining amount's box";
    const Rect& units = screen.button(MixTestScreen::kUnitsButton).rect();
    EXPECT_EQ(text_in(screen.button(MixTestScreen::kUnitsButton).label_box()), "Gallons");
    tap(units.x + units.w / 2, units.y + units.h / 2);
    EXPECT_EQ(screen.selection_window().active_item(), MixTestScreen::kIngredientUnits);
    // Steps back out of the unit list and the quantity editor, so the next case does not start
    // inside an open editor.
    screen.back();
    screen.back();
    screen.back();
    // Popups left by this case would otherwise be found by whoever reads the queue next.
    take_posted_popups();
  }
}

// A removed product is erased from the list, while a removed carrier keeps its slot. Taking out
// entry 3 of six, P3, leaves five entries with P4 now at 3 and P5 at 4, and the first free row
// becomes row 5, whose label is box 3 * 5 + 1 = 16.
TEST_F(LiquidMixScreenTest, RemovingAProductMovesTheLaterOnesUpAndTheCarrierIsEmptiedInPlace) {
  put_mix(mix_of("Starter", 300,
                 {{"Water", 200, MixTestProduct::GALLONS},
                  {"P1", 1, MixTestProduct::GALLONS},
                  {"P2", 2, MixTestProduct::GALLONS},
                  {"P3", 3, MixTestProduct::GALLONS},
                  {"P4", 4, MixTestProduct::GALLONS},
                  {"P5", 5, MixTestProduct::GALLONS}}));
  MixTestScreen& screen = mix_screen();
  tap_button(screen, 3);
  ASSERT_EQ(screen.ingredient_index(), 3);
  tap_down();  // "Remove\nProduct"
  EXPECT_EQ(screen.selection_window().active_item(), MixTestScreen::kButtonPage);
  run_store_operations();
  MixTestProduct stored = stored_mix();
  ASSERT_EQ(stored.ingredient_size(), 5);
  EXPECT_EQ(stored.ingredient(3).ryzel().name(), "P4");
  EXPECT_EQ(stored.ingredient(4).ryzel().name(), "P5");
  EXPECT_TRUE(screen.box(16).is_visible());
  EXPECT_EQ(text_in(screen.box(16)), "Click to add Product") << "row 5 is free";
  EXPECT_FALSE(screen.box(19).is_visible()) << "and the one after it hidden";

  // The same key on the carrier's row blanks entry 0 and leaves the size at 5. Erasing it would
  // move P1 into slot 0 and turn it into the carrier.
  tap_button(screen, 0);
  tap_down();
  run_store_operations();
  stored = stored_mix();
  ASSERT_EQ(stored.ingredient_size(), 5);
  EXPECT_TRUE(stored.ingredient(0).ryzel().name().empty());
  // The screen takes over the changed mix here, before its boxes are read again.
  screen.update(gui_data(), 1);
  EXPECT_EQ(text_in(screen.box(1)), "Click to add Carrier");
  EXPECT_EQ(text_in(screen.box(5)), "P1") << "the products stay";
  EXPECT_FALSE(screen.box(16).is_visible()) << "only the first free row, the carrier's, is offered";
}

// The store keeps the capacity in gallons whatever the display shows. Typing 757.0824 liters
// stores 757.0824 / 3.785412 = 200 gallons.
TEST_F(LiquidMixScreenTest, TheCapacityIsTypedInTheShownUnitsAndTheUnitListChangesIt) {
  // Posted before the window opens, so the title and the text in the editor are already built in
  // liters.
  post_units(true);
  MixTestScreen& screen = mix_screen();
  tap_down();  // "Tank\nSize"
  ASSERT_EQ(screen.selection_window().active_item(), MixTestScreen::kCapacity);
  EXPECT_EQ(text_in(screen.selection_window().title_box()), "Tank Mix Volume (Liters)");
  EXPECT_EQ(screen.selection_window().edit_text(), "1136");
  // Text that is no number is refused with one popup and the editor stays open, so the next text
  // can be typed without opening it again.
  type_and_enter(screen, "lots");
  EXPECT_EQ(screen.selection_window().active_item(), MixTestScreen::kCapacity) << "no number stays open";
  EXPECT_EQ(popup_texts().size(), 1u);
  type_and_enter(screen, "757.0824");
  run_store_operations();
  EXPECT_NEAR(stored_mix().total_quantity(), 200, 1e-9);
  // Enter closed the editor, so the first Down opens the capacity again and the second one, inside
  // it, opens the unit list.
  tap_down();
  tap_down();  // "Change\nUnits"
  ASSERT_EQ(screen.selection_window().active_item(), MixTestScreen::kCapacityUnits);
  screen.draw(surface_.cr());
  // The weight unit is the last row. Its text is checked before the tap, so a change in the list's
  // order fails here and not further on.
  const int row = screen.selection_window().row_count() - 1;
  ASSERT_EQ(screen.selection_window().text_at(row, 0), "Kilograms");
  const Rect& hit = screen.selection_window().place_of(row);
  // The place of a row does not include this offset, so it is added to get the point on the
  // display to tap.
  const Point offset = screen.selection_window().hit_offset();
  tap(hit.x + offset.x + hit.w / 2, hit.y + offset.y + hit.h / 2);
  EXPECT_EQ(screen.selection_window().active_item(), MixTestScreen::kCapacity);
  EXPECT_EQ(text_in(screen.selection_window().title_box()), "Tank Mix Capacity (Kilograms)");
  run_store_operations();
  // The unit is stored in its US form too: kilograms on a metric display are kept as pounds.
  EXPECT_EQ(stored_mix().total_units(), MixTestProduct::POUNDS);
}

// Covers the two columns of the saved list: a tap on the right of a row asks to delete it, and a
// tap on its name selects it for Enter to load.
TEST_F(LiquidMixScreenTest, ASavedMixIsDeletedOnlyAfterYesAndLoadedByEnter) {
  post_mix_planter({mix_of("Alpha", 100, {{"Water", 90, MixTestProduct::GALLONS}}), mix_of("Beta", 200, {})});
  MixTestScreen& screen = mix_screen();
  tap_up();    // "Load / Save / Rename"
  tap_down();  // "Load\nfrom Mix\nList"
  ASSERT_EQ(screen.selection_window().active_item(), MixTestScreen::kSavedMixes);
  EXPECT_EQ(text_in(screen.title_box()), "Product 1 - Load from List");
  screen.draw(surface_.cr());
  const Rect& band = screen.selection_window().place_of(1);
  const Point offset = screen.selection_window().hit_offset();
  // An x of 470 into the list hits the delete column, while the later tap at 100 hits the name.
  // Row 1 is Beta, as the question confirms.
  tap(screen.selection_window().list_rect().x + 470, band.y + offset.y + band.h / 2);
  EXPECT_EQ(popup_texts(), std::vector<std::string>{"Are you sure that you want to delete the &quot;Beta&quot; mix from "
                                                    "the list of saved mixes?"});
  // The popup was already taken from the queue, so the answer is handed to the screen directly.
  // Answer 2 is No and 1 is Yes.
  screen.on_popup_answer(MixTestScreen::kDeleteTag, 2);
  EXPECT_TRUE(committed().empty()) << "No keeps it";
  screen.on_popup_answer(MixTestScreen::kDeleteTag, 1);
  std::vector<veltrin::config::PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  ASSERT_EQ(changes[0].fertility().liquid_blend_list_size(), 1);
  EXPECT_NE(changes[0].fertility().liquid_blend_list(0).blend_name(), "Beta") << "Alpha stays, unchanged";
  EXPECT_EQ(screen.selection_window().active_item(), MixTestScreen::kMixName);

  // The deletion led back to the mix name page, so Down opens the list again.
  tap_down();
  screen.draw(surface_.cr());
  const Rect& first = screen.selection_window().place_of(0);
  tap(screen.selection_window().list_rect().x + 100, first.y + offset.y + first.h / 2);
  EXPECT_TRUE(popup_texts().empty()) << "the name column only selects";
  // Loading replaces the field's whole mix, capacity included: the 300 taken from the tank becomes
  // Alpha's 100.
  tap_enter();
  run_store_operations();
  const MixTestProduct stored = stored_mix();
  EXPECT_EQ(stored.blend_name(), "Alpha");
  EXPECT_DOUBLE_EQ(stored.total_quantity(), 100);
  ASSERT_EQ(stored.ingredient_size(), 1);
  EXPECT_EQ(stored.ingredient(0).ryzel().name(), "Water");
}

// Saving has three outcomes: an empty name is refused, a name already in the list needs a Yes, and
// a new name first renames the field's mix and saves after that.
TEST_F(LiquidMixScreenTest, SavingAsksBeforeOverwritingAndARenamedMixIsSavedOnceShown) {
  // The saved Alpha has a capacity of 100 and the field's Alpha 300, so the value in the change
  // set shows which of the two was kept.
  post_mix_planter({mix_of("Alpha", 100, {})});
  put_mix(mix_of("Alpha", 300, {{"Water", 250, MixTestProduct::GALLONS}}));
  MixTestScreen& screen = mix_screen();
  tap_up();
  ASSERT_EQ(screen.selection_window().active_item(), MixTestScreen::kMixName);
  EXPECT_EQ(screen.selection_window().max_length(), MixTestScreen::kMixNameLength);
  screen.selection_window().set_edit_text(-1, "");
  tap_up();  // "Save\nto Mix\nList"
  EXPECT_EQ(popup_texts(), std::vector<std::string>{"Please specify a mix name."});

  screen.selection_window().set_edit_text(-1, "Alpha");
  tap_up();
  EXPECT_EQ(popup_texts(), std::vector<std::string>{"A mix with the same name already exists in the list of saved "
                                                    "mixes?  Would you like to overwrite the existing saved mix with "
                                                    "the current mix?"});
  EXPECT_TRUE(committed().empty());
  screen.on_popup_answer(MixTestScreen::kOverwriteTag, 1);
  EXPECT_EQ(popup_texts(), std::vector<std::string>{"Save Complete"});
  std::vector<veltrin::config::PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  ASSERT_EQ(changes[0].fertility().liquid_blend_list_size(), 1);
  EXPECT_DOUBLE_EQ(changes[0].fertility().liquid_blend_list(0).total_quantity(), 300) << "overwritten";

  // Gamma differs from the name of the field's mix, so the store has to take the new name first.
  // Until run_store_operations() runs, no change set is queued and "Save Complete" is not yet
  // expected.
  screen.selection_window().set_edit_text(-1, "Gamma");
  tap_up();
  EXPECT_TRUE(committed().empty()) << "the save waits for the renamed mix";
  run_store_operations();
  EXPECT_EQ(stored_mix().blend_name(), "Gamma");
  EXPECT_EQ(popup_texts(), std::vector<std::string>{"Save Complete"});
  changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // A new name is appended and replaces nothing: Alpha keeps entry 0 and Gamma becomes entry 1.
  ASSERT_EQ(changes[0].fertility().liquid_blend_list_size(), 2);
  EXPECT_EQ(changes[0].fertility().liquid_blend_list(1).blend_name(), "Gamma");
}

}  // namespace
}  // namespace Gui::test
