// Choices made in the selection window reach the configuration screen that
// opened it: a touched crop button, a population typed on the number pad,
// rows ticked in a multiple choice and a field picked from a sorted list,
// each applied through the screen's hooks, after which the editor closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/config_screen/config_screen_fixture.h"
#include "gui/keyboard/on_screen_keyboard.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "support/posted_popups.h"

namespace Gui::test {
namespace {

namespace mode = selection_mode;

// Items are numbered from 1 because 0 is taken: the apply hooks return 0 once a setting is stored,
// and active_item() is 0 after the editor has closed.
constexpr int kCropItem = 1;
constexpr int kPopulationItem = 2;
constexpr int kRowsItem = 3;
constexpr int kFieldItem = 4;

struct Crop {
  int32_t value;
  const char* name;
};
// The values follow the row order from 1, so a crop's row is its value less one; open_editor
// relies on this to mark the current crop.
constexpr Crop kCrops[] = {{1, "Corn"}, {2, "Soybeans"}, {3, "Wheat"}, {4, "Sorghum"}, {5, "Cotton"}};
// Unsorted and with one lower-case name, so the sorted list differs from the order of adding and
// shows how case is treated.
const std::vector<std::string> kFields = {"Osage", "Default Field", "Ames", "Clay", "boone", "Ankeny"};

// A setup screen with four settings, each edited in its own mode.
class PlantingSetupScreen final : public ConfigScreen {
 public:
  PlantingSetupScreen() : ConfigScreen(kRecordingWindow) {}

  void show_screen(GuiData data, GtkWidget* widget) override {
    show_with_params(data, widget);
    set_title(TextArg("Planting Setup"));
  }
  void update(GuiData, int) override {}
  void update_enter_label() override { update_nav_buttons(); }
  // Each editor is filled from the stored setting as it opens, so a test that wants another
  // starting value must set the member before select_item.
  void open_editor(int item, int) override {
    SelectionWindow& editor = selection_window();
    switch (item) {
      case kCropItem:
        editor.open(item, mode::kGrid, "Select Crop", -1, -1);
        for (const Crop& each : kCrops) {
          editor.add_item(each.value, each.name, nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
        }
        editor.select_row(crop - 1);
        break;
      case kPopulationItem:
        editor.open(item, mode::kNumberPad, "Population", -1, -1);
        editor.set_edit_text(6, std::to_string(population).c_str());
        break;
      case kRowsItem:
        editor.open(item, mode::kGridTinyMultiple, "Rows", -1, -1);
        for (int row = 1; row <= 8; ++row) editor.add_item(std::to_string(row).c_str());
        // Bit 0 stands for the row labelled 1, so 0b00001111 ticks the rows labelled 1 to 4.
        for (int row = 0; row < 8; ++row) editor.set_check_mark(row, (rows_on >> row) & 1);
        break;
      case kFieldItem:
        editor.open(item, mode::kList, "Select Field", -1, -1);
        for (const std::string& name : kFields) editor.add_item(name.c_str());
        editor.sort(0, 1);
        // Selected after the sort, so row 0 is the top of the sorted list, "Default Field", and
        // not "Osage", which was added first.
        editor.select_row(0);
        break;
      default:
        editor.open(0, mode::kClosed, nullptr, -1, -1);
        break;
    }
  }
  // Runs on a touch. Returning 0 closes the editor, which makes a crop a one-touch choice;
  // returning the item keeps it open, so the other settings wait for Enter and apply_value.
  int apply_choice(GdkEventButton*, int item, int row, const char*, int, EditResult*) override {
    if (item == kCropItem && row >= 0) {
      crop = selection_window().item_value(row);
      return 0;
    }
    return item;
  }
  // Runs on Enter. A return of 0 closes the editor; returning the item with a message set keeps it
  // open and posts that message as a popup.
  int apply_value(int item, const char* text, int int_value, double, EditResult* result) override {
    switch (item) {
      case kPopulationItem:
        if (int_value <= 0) {
          result->message = "Enter a population";
          return item;
        }
        population = int_value;
        break;
      case kRowsItem: {
        uint8_t checks[8] = {};
        // The ticks are read from the editor itself, since one text or number cannot carry eight
        // of them. The mask is then rebuilt from 0, so a row that was unticked loses its bit.
        selection_window().get_checks(checks, 8);
        rows_on = 0;
        for (int row = 0; row < 8; ++row) rows_on |= (checks[row] != 0 ? 1 : 0) << row;
        break;
      }
      case kFieldItem:
        field = text;
        break;
      default:
        break;
    }
    return 0;
  }
  void browse_enter() override {}
  void browse_up() override {}
  void browse_down() override {}
  int scroll(int, int) override { return 0; }

  int32_t crop = 1;
  int population = 34000;
  int rows_on = 0b11111111;
  std::string field = "Default Field";
};

class SelectionApplyTest : public ConfigScreenTest {
 protected:
  // Hands the screen its parameters as data on the box, then raises the notification by hand,
  // because g_object_set_data emits no notify signal. It comes last so that the handler finds
  // everything in place. The box gets a plain pointer, and the screen stays a local of the test.
  void show_screen(PlantingSetupScreen& screen) {
    set_box_int("param1", 0);
    set_box_int("param2", 0);
    set_box_int("param3", -1);
    set_box_int("window", kRecordingWindow);
    g_object_set_data(G_OBJECT(box()), "screen_object", &screen);
    gui_data()->set_window(kRecordingWindow, -1);
    g_object_notify(G_OBJECT(box()), "user-data");
  }
  // Lays the editor out as an expose would.
  void expose(PlantingSetupScreen& screen) { screen.draw(surface_.cr()); }
  // A touch in the middle of a rectangle of the drawing area (the frame's
  // handler takes one pixel off y).
  static void tap_rect(const Rect& rect) { tap(rect.x + rect.w / 2.0, rect.y + rect.h / 2.0 + 1); }

  ImageSurface surface_;
};

TEST_F(SelectionApplyTest, ATouchedButtonIsTheChoiceAndClosesTheEditor) {
  PlantingSetupScreen screen;
  show_screen(screen);
  EXPECT_FALSE(screen.selection_window().is_open());
  screen.select_item(kCropItem, -1, 0);
  ASSERT_TRUE(screen.selection_window().is_open());
  expose(screen);
  EXPECT_EQ(screen.selection_window().selected_text(), "Corn");
  // Row 3 holds the value 4, so a row number stored by mistake would show up as 3.
  tap_rect(screen.selection_window().place_of(3));
  EXPECT_EQ(screen.crop, 4);
  EXPECT_FALSE(screen.selection_window().is_open());
  EXPECT_EQ(screen.selection_window().active_item(), 0);
}

TEST_F(SelectionApplyTest, ATouchBesideTheButtonsChangesNothing) {
  PlantingSetupScreen screen;
  show_screen(screen);
  screen.select_item(kCropItem, -1, 0);
  expose(screen);
  const Rect first = screen.selection_window().place_of(0);
  // Four pixels past the right edge of the first button, level with it, where no choice lies.
  tap(first.x + first.w + 4, first.y + 10);
  EXPECT_EQ(screen.crop, 1);
  EXPECT_EQ(screen.selection_window().active_item(), kCropItem);
}

TEST_F(SelectionApplyTest, ANumberTypedOnThePadIsAppliedByEnter) {
  PlantingSetupScreen screen;
  show_screen(screen);
  screen.select_item(kPopulationItem, -1, 0);
  expose(screen);
  EXPECT_EQ(screen.enter_state(), 8);
  // Keys are found by the text they type, so the test does not depend on their places on the pad.
  // The text grows 3, 32, 325, 325000; "00" would make it eight characters.
  for (const char* typed : {"3", "2", "5", "000", "00"}) {
    for (const KeyboardKey& key : number_pad_keys()) {
      if (std::string(typed) == key.typed) press(key.hit_x + key.hit_w / 2.0, key.hit_y + key.hit_h / 2.0 + 1);
    }
  }
  // The first key replaced the population shown; the limit of six characters kept the last key out.
  EXPECT_EQ(screen.selection_window().edit_text(), "325000");
  tap_enter();
  EXPECT_EQ(screen.population, 325000);
  EXPECT_FALSE(screen.selection_window().is_open());
}

TEST_F(SelectionApplyTest, AValueTheScreenRefusesKeepsTheEditorOpenWithItsMessage) {
  PlantingSetupScreen screen;
  show_screen(screen);
  screen.select_item(kPopulationItem, -1, 0);
  // The text is set directly, so no drawing is needed to find keys. The blanks around the 0 must
  // not stop it from being read as a number that apply_value refuses.
  screen.selection_window().set_edit_text(6, "  0 ");
  drain();
  tap_enter();
  EXPECT_EQ(screen.population, 34000);
  EXPECT_EQ(screen.selection_window().active_item(), kPopulationItem);
  const std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1U);
  EXPECT_EQ(popups[0].message, "Enter a population");
}

TEST_F(SelectionApplyTest, RowsTickedInAMultipleChoiceAreAppliedByEnter) {
  PlantingSetupScreen screen;
  // Set before the editor opens, because the check marks are copied from it then.
  screen.rows_on = 0b00001111;
  show_screen(screen);
  screen.select_item(kRowsItem, -1, 0);
  expose(screen);
  // Row 1 starts ticked and row 6 does not, so the two taps cover both directions. The mask stays
  // as it was until Enter, then loses bit 1 and gains bit 6: 15 - 2 + 64 = 77, or 0b01001101.
  tap_rect(screen.selection_window().place_of(1));
  tap_rect(screen.selection_window().place_of(6));
  EXPECT_EQ(screen.selection_window().active_item(), kRowsItem);
  EXPECT_EQ(screen.rows_on, 0b00001111);
  tap_enter();
  EXPECT_EQ(screen.rows_on, 0b01001101);
  EXPECT_FALSE(screen.selection_window().is_open());
}

TEST_F(SelectionApplyTest, AFieldPickedFromTheSortedListIsAppliedByEnter) {
  PlantingSetupScreen screen;
  show_screen(screen);
  screen.select_item(kFieldItem, -1, 0);
  expose(screen);
  SelectionWindow& editor = screen.selection_window();
  std::vector<std::string> shown;
  for (int32_t row = 0; row < editor.row_count(); ++row) shown.push_back(editor.text_at(row, 0));
  // "Default Field" leads the list and the others follow alphabetically without regard to case,
  // which puts "boone" between "Ankeny" and "Clay".
  EXPECT_EQ(shown, (std::vector<std::string>{"Default Field", "Ames", "Ankeny", "boone", "Clay", "Osage"}));
  // Row 3 is "boone" as sorted but "Clay" in the order of adding, so the stored name proves which
  // order the row number refers to. The tap only selects; Enter passes the text on.
  tap_rect(editor.place_of(3));
  EXPECT_EQ(editor.selected_row(), 3);
  EXPECT_EQ(screen.field, "Default Field");
  tap_enter();
  EXPECT_EQ(screen.field, "boone");
  EXPECT_FALSE(editor.is_open());
}

}  // namespace
}  // namespace Gui::test
