// The crop limits screen (window 27) driven through the main window's
// handlers: the limits of the active crop on its buttons in both unit
// systems, the lists and keypads the buttons open, what reaches the
// configuration manager, the display-mode cycle and its OFF question, the
// restored defaults, Back, and the hand-over in sidedress mode.
#include "gui/planter_setup/advanced/config_limits_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/limits/value_limits.h"
#include "gui/config_screen/crop_limit_edits.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using LimitsCrop = veltrin::config::PlanterConfig_Crop;
using LimitsScreen = ConfigLimitsScreen;

// Walks through the limits of the active crop: shown on buttons, changed in a list or keypad, and
// committed as a change set. A button opens a list whose last row, "Other", leads to a keypad; the
// SRI button goes straight to its keypad, and the misplacement button lists pairs of distances. An
// accepted value closes the editor, which shows as active item 0, while a refused one leaves it
// open with a popup. Commits are not applied to the shown data by themselves, so a test that needs
// the new state loads it with use_config.
constexpr int kLimitsWindow = 27;
constexpr int kLimitsPreviousWindow = 5;
constexpr RgbColor kLimitsYellow{1, 1, 0};
// RgbColor holds its parts from 0 to 1, so the grey level 224 is given as a fraction of 255.
constexpr RgbColor kLimitsGrey{224 / 255.0, 224 / 255.0, 224 / 255.0};

// One active corn crop of the catalogue id, every limit at its default.
PlanterConfig limits_corn(int catalogue_id) {
  PlanterConfig config;
  // The crop stays owned by config; the pointer is only for filling it in. No limit is set here,
  // so the getters return the defaults that the tests expect.
  LimitsCrop* crop = config.add_crop();
  crop->mutable_ryzel()->set_id(catalogue_id);
  crop->mutable_ryzel()->set_name("Corn");
  crop->mutable_ryzel()->set_type(veltrin::config::RyzelCrop::TYPE_CORN);
  crop->set_active(true);
  // Index 0 is the only crop added. One test sets the index to 3 to get a configuration whose
  // active crop is missing.
  config.set_crop_active_index(0);
  return config;
}

// Takes the configuration by value and returns the changed copy, so the caller's stays as it was.
// It must already hold a crop.
PlanterConfig limits_with_mode(PlanterConfig config, LimitsCrop::SingulationSpacingDisplayMode mode) {
  config.mutable_crop(0)->set_singulation_spacing_display_mode(mode);
  return config;
}

// Offers the steps shared by the tests. Editors are told apart by the item number the selection
// window reports, where 0 means that none is open.
class LimitsScreenTest : public CropScreenTest {
 protected:
  // Comes from window 5, so that is where Back must end. With the default parameters no editor is
  // open; the item number of a keypad in param2 opens it directly.
  LimitsScreen& shown_screen(int param1 = 0, int param2 = 0) {
    LimitsScreen& screen = shown_from<LimitsScreen>(kLimitsPreviousWindow, kLimitsWindow, param1, param2);
    drain();
    return screen;
  }
  static void tap_button(LimitsScreen& screen, int index) { tap_rect(screen.button(index).rect()); }
  // Lays the editor out as an expose does, then touches the row.
  static void tap_row(LimitsScreen& screen, int row) {
    ImageSurface image;
    screen.draw(image.cr());
    tap_rect(screen.selection_window().place_of(row));
  }
  // Reads the first column only, from top to bottom, in the order in which tap_row counts the
  // rows.
  static std::vector<std::string> rows(LimitsScreen& screen) {
    std::vector<std::string> texts;
    SelectionWindow& editor = screen.selection_window();
    for (int r = 0; r < editor.row_count(); ++r) texts.push_back(editor.text_at(r, 0));
    return texts;
  }
  static std::string value_text(LimitsScreen& screen, int button) { return text_in(screen.button(button).value_box()); }
};

// Only the population and the distances change with the units; the percentages and the SRI value
// are expected to be the same in both rounds.
TEST_F(LimitsScreenTest, TheButtonsShowTheActiveCropsLimitsInTheDisplayUnits) {
  struct Case {
    bool metric;
    const char* population;
    const char* misplacement;
  };
  // In metric 1000 seeds per acre are about 2471 per hectare, and 2.50 and 4.00 in are 6.35 and
  // 10.16 cm.
  for (const Case& c : {Case{false, "1000", "2.50, 4.00\""}, Case{true, "2471", "6.35, 10.16 cm"}}) {
    SCOPED_TRACE(c.metric);
    use_config(limits_corn(1));
    post_units(c.metric);
    LimitsScreen& screen = shown_screen();
    EXPECT_EQ(std::string(screen.title_box().text()), "Limit Adjustments");
    EXPECT_EQ(value_text(screen, kPopulationLimitButton), c.population);
    EXPECT_EQ(value_text(screen, kPopulationAlarmButton), "80.0%");
    EXPECT_EQ(value_text(screen, kSingulationButton), "98.5%");
    EXPECT_EQ(value_text(screen, kSmoothRideButton), "90.0%");
    EXPECT_EQ(value_text(screen, kSpacingLimitButton), "90.0%");
    EXPECT_EQ(value_text(screen, kGroundContactButton), "95.0%");
    EXPECT_EQ(value_text(screen, kMisplacementButton), c.misplacement);
    EXPECT_EQ(value_text(screen, kSriButton), "20");
    TextBox& heading = screen.text_box(kCropHeadingBox);
    EXPECT_EQ(text_in(heading), "Corn");
    EXPECT_EQ(std::string(heading.suffix()), " (Active)");
    EXPECT_EQ(heading.fg(), kLimitsYellow);
    EXPECT_EQ(heading.rect(), (Rect{1, 51, 540, 36}));
    EXPECT_EQ(screen.button(kSriButton).rect(), (Rect{406, 193, 133, 94}));
    // Button 15 is the last of the grid: two rows of 96 below the SRI button, in the same column.
    EXPECT_EQ(screen.button(15).rect(), (Rect{406, 385, 133, 94}));
    EXPECT_FALSE(screen.selection_window().is_open());
  }
}

// With the mode OFF the stored limit is kept, but the button reads "OFF" in place of 98.5%. Both
// buttons turn yellow, because the one mode governs singulation and spacing together.
TEST_F(LimitsScreenTest, WithTheDisplayOffSingulationAndSpacingReadOffOnYellow) {
  struct Case {
    LimitsCrop::SingulationSpacingDisplayMode mode;
    const char* mode_text;
    const char* singulation;
    RgbColor colour;
  };
  const Case cases[] = {{LimitsCrop::SINGULATION_SPACING_DISPLAY_OFF, "OFF", "OFF", kLimitsYellow},
                        {LimitsCrop::SINGULATION_SPACING_DISPLAY_ON, "ON", "98.5%", kLimitsGrey},
                        {LimitsCrop::SINGULATION_SPACING_DISPLAY_ALWAYS, "ALWAYS", "98.5%", kLimitsGrey}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode_text);
    use_config(limits_with_mode(limits_corn(1), c.mode));
    LimitsScreen& screen = shown_screen();
    EXPECT_EQ(text_in(screen.text_box(kSeedDisplayModeBox)), c.mode_text);
    EXPECT_EQ(screen.text_box(kSeedDisplayModeBox).bg(), c.colour);
    EXPECT_EQ(value_text(screen, kSingulationButton), c.singulation);
    EXPECT_EQ(screen.button(kSingulationButton).value_box().bg(), c.colour);
    EXPECT_EQ(screen.button(kSpacingLimitButton).value_box().bg(), c.colour);
    // The colours set on the boxes are checked above; drawing shows that they also reach the
    // screen.
    ImageSurface image;
    screen.draw(image.cr());
    const Rect& box = screen.button(kSingulationButton).value_box().rect();
    // Turns the 0 to 1 parts into 0 to 255. Adding 0.5 rounds, so that a product just under 224
    // does not become 223.
    const Pixel expected{static_cast<int>(c.colour.red * 255 + 0.5), static_cast<int>(c.colour.green * 255 + 0.5),
                         static_cast<int>(c.colour.blue * 255 + 0.5)};
    // Read 3 pixels from the left edge at half height, to hit the background and not the text.
    EXPECT_TRUE(near(image.at(box.x + 3, box.y + box.h / 2), expected)) << image.at(box.x + 3, box.y + box.h / 2);
  }
  // 7 is none of the modes, and the text function must still return something to show.
  EXPECT_EQ(std::string(singulation_spacing_display_mode_text(7).text()), "Unknown");
}

// Besides the rows, this checks what the view hides while a list is open: the tapped button, the
// crop heading, and the boxes that do not belong to that list.
TEST_F(LimitsScreenTest, EachButtonOpensItsListWithTheCurrentValueSelected) {
  struct Case {
    int button;
    int item;
    std::vector<std::string> rows;
    int selected;
  };
  // The selected row is the crop's default value, for example 1000 in row 2 or 80.0% in row 4.
  // "Other" closes each list, so its row number is the list length less one, which later tests use
  // to reach the keypads.
  const Case cases[] = {
      {kPopulationLimitButton, LimitsScreen::kPopulationLimitList, {"250", "500", "1000", "2000", "Other"}, 2},
      {kPopulationAlarmButton,
       LimitsScreen::kPopulationAlarmList,
       {"60.0%", "65.0%", "70.0%", "75.0%", "80.0%", "85.0%", "90.0%", "95.0%", "Other"},
       4},
      {kSingulationButton, LimitsScreen::kSingulationList, {"98.0%", "98.5%", "99.0%", "99.5%", "Other"}, 1},
      {kSmoothRideButton, LimitsScreen::kSmoothRideList, {"80.0%", "85.0%", "90.0%", "95.0%", "Other"}, 2},
      {kSpacingLimitButton, LimitsScreen::kSpacingList, {"85.0%", "90.0%", "95.0%", "98.0%", "Other"}, 1},
      {kGroundContactButton, LimitsScreen::kGroundContactList, {"85.0%", "90.0%", "95.0%", "98.0%", "Other"}, 2},
  };
  use_config(limits_corn(1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    LimitsScreen& screen = shown_screen();
    tap_button(screen, c.button);
    EXPECT_EQ(screen.selection_window().active_item(), c.item);
    EXPECT_EQ(rows(screen), c.rows);
    EXPECT_EQ(screen.selection_window().selected_row(), c.selected);
    EXPECT_EQ(screen.button(c.button).style(), kHiddenButtonStyle);
    EXPECT_TRUE(screen.text_box(kCropHeadingBox).hidden());
    // The display mode belongs to singulation and spacing, so its box is visible only beside those
    // two lists.
    EXPECT_EQ(screen.text_box(kSeedDisplayModeBox).hidden(),
              c.item != LimitsScreen::kSingulationList && c.item != LimitsScreen::kSpacingList);
    // In the same way, the auto target box is visible only beside the population list.
    EXPECT_EQ(screen.text_box(kAutoTargetBox).hidden(), c.item != LimitsScreen::kPopulationLimitList);
  }
  // In metric units no row equals 1000 seeds per acre: "Other" is selected.
  post_units(true);
  LimitsScreen& screen = shown_screen();
  tap_button(screen, kPopulationLimitButton);
  // The stored 1000 per acre is about 2471 per hectare, while the metric rows still read as round
  // numbers.
  EXPECT_EQ(screen.selection_window().selected_row(), 4);
  // The SRI button opens its keypad with the value.
  LimitsScreen& again = shown_screen();
  tap_button(again, kSriButton);
  EXPECT_EQ(again.selection_window().active_item(), LimitsScreen::kSriPad);
  EXPECT_EQ(again.selection_window().mode(), selection_mode::kNumberPad);
  EXPECT_EQ(again.selection_window().edit_text(), "20");
  // Four characters are enough for the whole SRI range with a decimal, such as "12.5".
  EXPECT_EQ(again.selection_window().max_length(), 4);
}

TEST_F(LimitsScreenTest, APickedRowIsStoredInOneChangeSetAndClosesTheList) {
  struct Expect {
    const char* name;
    bool metric;
    int button;
    int row;
    // A pointer to the getter, so that one loop can check a different field in each case.
    float (LimitsCrop::*field)() const;
    float value;
  };
  // Limits are stored per acre: picking 1000 in metric means 1000 per hectare, which is 1000 /
  // 2.47105 = 404.69 per acre. The singulation row is picked in two cases, once to check the alert
  // and once to check the alarm written along with it.
  const Expect cases[] = {
      {"population, metric", true, kPopulationLimitButton, 2, &LimitsCrop::population_alert_deviation, 404.685642f},
      {"population", false, kPopulationLimitButton, 3, &LimitsCrop::population_alert_deviation, 2000.0f},
      {"alarm", false, kPopulationAlarmButton, 0, &LimitsCrop::population_alarm_low_pct, 60.0f},
      {"singulation", false, kSingulationButton, 2, &LimitsCrop::singulation_alert_limit, 99.0f},
      {"singulation alarm follows", false, kSingulationButton, 2, &LimitsCrop::singulation_alarm_limit, 98.0f},
      {"smooth ride", false, kSmoothRideButton, 3, &LimitsCrop::ride_quality_alert_limit, 95.0f},
      {"spacing", false, kSpacingLimitButton, 3, &LimitsCrop::spacing_alert_limit, 98.0f},
      {"ground contact", false, kGroundContactButton, 0, &LimitsCrop::ground_contact_alert_limit, 85.0f},
  };
  for (const Expect& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts again from the defaults, because picking the row already stored would not
    // show that anything was written.
    use_config(limits_corn(1));
    post_units(c.metric);
    LimitsScreen& screen = shown_screen();
    tap_button(screen, c.button);
    tap_row(screen, c.row);
    const std::vector<PlanterConfig> changes = committed();
    // Singulation writes two fields, and still only one change set may come out.
    ASSERT_EQ(changes.size(), 1u);
    ASSERT_EQ(changes[0].crop_size(), 1);
    // The brackets are needed, since a call binds more tightly than the .* operator.
    EXPECT_FLOAT_EQ((changes[0].crop(0).*c.field)(), c.value);
    EXPECT_EQ(screen.selection_window().active_item(), 0);
    EXPECT_TRUE(popup_messages().empty());
  }
}

TEST_F(LimitsScreenTest, AnAlertOf98Point5GivesTheAlarm97) {
  use_config(limits_corn(1));
  LimitsScreen& screen = shown_screen();
  tap_button(screen, kSingulationButton);
  tap_row(screen, 4);  // "Other"
  // Guards the next step, as the text must go to the keypad and not to the list it came from.
  ASSERT_EQ(screen.selection_window().active_item(), LimitsScreen::kSingulationPad);
  screen.selection_window().set_edit_text(-1, "98.5");
  tap_enter();
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FLOAT_EQ(changes[0].crop(0).singulation_alert_limit(), 98.5f);
  EXPECT_FLOAT_EQ(changes[0].crop(0).singulation_alarm_limit(), 97.0f);
  EXPECT_EQ(screen.selection_window().active_item(), 0);
}

// Covers values outside the range and entries that are not numbers, the empty one included.
// Nothing may be committed, and the keypad stays open so that the entry can be corrected.
TEST_F(LimitsScreenTest, ARefusedNumberKeepsTheKeypadAndStoresNothing) {
  struct Case {
    int button;
    int keypad_row;  // -1: the button opens the keypad itself
    int item;
    const char* typed;
    // Only a part of the message is compared; for the last two it includes the end of the
    // sentence, which tells the "must be a number" refusal from the range one.
    const char* label;
  };
  const Case cases[] = {
      {kSriButton, -1, LimitsScreen::kSriPad, "40", "SRI threshold"},
      {kPopulationAlarmButton, 8, LimitsScreen::kPopulationAlarmPad, "50", "population alarm limit"},
      {kPopulationLimitButton, 4, LimitsScreen::kPopulationLimitPad, "60000", "population limit"},
      {kSriButton, -1, LimitsScreen::kSriPad, "4x", "SRI threshold must be a number."},
      {kPopulationAlarmButton, 8, LimitsScreen::kPopulationAlarmPad, "", "population alarm limit must be a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    use_config(limits_corn(1));
    LimitsScreen& screen = shown_screen();
    tap_button(screen, c.button);
    // Row 8 or row 4 is "Other" in its list and leads on to the keypad. The SRI button has no
    // list, so this step is skipped.
    if (c.keypad_row >= 0) tap_row(screen, c.keypad_row);
    ASSERT_EQ(screen.selection_window().active_item(), c.item);
    screen.selection_window().set_edit_text(-1, c.typed);
    tap_enter();
    EXPECT_TRUE(committed().empty());
    const std::vector<std::string> messages = popup_messages();
    // Exactly one popup is expected, and messages[0] is read only after that is certain.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(c.label), std::string::npos) << messages[0];
    EXPECT_EQ(screen.selection_window().active_item(), c.item);
  }
}

// The metric bounds are rounded for display, so a bound typed as shown does not convert back
// exactly. It must be accepted all the same and stored as the exact limit.
TEST_F(LimitsScreenTest, ABoundTypedAsShownIsTakenAndAnyPastItIsRefusedInTheShownUnits) {
  struct Case {
    bool metric;
    int button;
    int keypad_row;  // -1: the button opens the keypad itself
    const char* typed;
    float stored;         // when taken
    const char* refusal;  // else
  };
  // 50000 per acre is about 123552.7 per hectare, shown as 123553, which converts back to slightly
  // more than 50000. At the lower end 247 converts to slightly less than 100. Both must store the
  // round limit, while 123554 is refused. "1e1" and "0x10" would be 10 and 16, within the SRI
  // range, but only plain numbers are taken.
  const Case cases[] = {
      {false, kPopulationLimitButton, 4, "50000", 50000.0f, nullptr},
      {false, kPopulationLimitButton, 4, "50001", 0.0f,
       "The population limit must be between 100 and 50000 seeds/acre."},
      {true, kPopulationLimitButton, 4, "123553", 50000.0f, nullptr},
      {true, kPopulationLimitButton, 4, "123554", 0.0f,
       "The population limit must be between 247 and 123553 seeds/hectare."},
      {true, kPopulationLimitButton, 4, "247", 100.0f, nullptr},
      {false, kSriButton, -1, "35", 35.0f, nullptr},
      {false, kSriButton, -1, "36", 0.0f, "The SRI threshold must be between 1 and 35."},
      {false, kSriButton, -1, "1e1", 0.0f, "The SRI threshold must be a number."},
      {false, kSriButton, -1, "0x10", 0.0f, "The SRI threshold must be a number."},
  };
  // The limits read the display units as the model does.
  struct EnglishAfter {
    // The units flag is a global. Resetting it in a destructor works on every way out, also when
    // an ASSERT ends the test early, so later tests begin in English units.
    ~EnglishAfter() { veltrin::config::metric_units_shown.store(0); }
  } english_after;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.metric ? "metric " : "English ") << c.typed);
    // The limits read this flag and the screen reads the posted units, so both must be set to the
    // same system in each case.
    veltrin::config::metric_units_shown.store(c.metric ? 1 : 0);
    use_config(limits_corn(1));
    post_units(c.metric);
    LimitsScreen& screen = shown_screen();
    tap_button(screen, c.button);
    if (c.keypad_row >= 0) tap_row(screen, c.keypad_row);
    screen.selection_window().set_edit_text(-1, c.typed);
    tap_enter();
    const std::vector<PlanterConfig> sets = committed();
    const std::vector<std::string> messages = popup_messages();
    // A null refusal marks a case that must be stored; otherwise the text is the full message
    // expected, with its bounds in the typed units.
    if (c.refusal == nullptr) {
      ASSERT_EQ(sets.size(), 1u);
      const LimitsCrop& crop = sets[0].crop(0);
      // Compared exactly on purpose, since a stored 50000.1 would mean the converted entry was
      // kept instead of the limit.
      EXPECT_EQ(c.button == kSriButton ? crop.sri_alert_threshold() : crop.population_alert_deviation(), c.stored);
      EXPECT_TRUE(messages.empty());
    } else {
      EXPECT_TRUE(sets.empty());
      EXPECT_EQ(messages, std::vector<std::string>{c.refusal});
    }
  }
}

// The crops 60 and 13 get one more pair, placed first, so all later pairs move down by one row.
// The selected entry is therefore checked by its item value, 4, which is the same in both lists.
TEST_F(LimitsScreenTest, MisplacementPairsStartWithTheFinePairOnlyForCrops13And60) {
  struct Case {
    int catalogue_id;
    bool metric;
    std::size_t count;
    const char* first;
  };
  // The metric case is the same ten-row list as for crop 1 in inches: 1.50 x 2.54 = 3.81 and 2.50
  // x 2.54 = 6.35.
  const Case cases[] = {{60, false, 11, "0.75, 1.25\""},
                        {13, false, 11, "0.75, 1.25\""},
                        {1, false, 10, "1.50, 2.50\""},
                        {1, true, 10, "3.81, 6.35 cm"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.catalogue_id);
    use_config(limits_corn(c.catalogue_id));
    post_units(c.metric);
    LimitsScreen& screen = shown_screen();
    tap_button(screen, kMisplacementButton);
    const std::vector<std::string> texts = rows(screen);
    // Must hold before texts[0] is read.
    ASSERT_EQ(texts.size(), c.count);
    EXPECT_EQ(texts[0], c.first);
    // The default pair 2.5 and 4.0 is selected.
    EXPECT_EQ(screen.selection_window().item_value(screen.selection_window().selected_row()), 4);
  }
}

TEST_F(LimitsScreenTest, APickedPairWritesBothDistancesInOneChangeSet) {
  use_config(limits_corn(1));
  LimitsScreen& screen = shown_screen();
  tap_button(screen, kMisplacementButton);
  // For this crop the list begins with pair 1, so row 2 is pair 3. For crop 60 or 13 the same row
  // would be another pair.
  tap_row(screen, 2);  // pair 3
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // The smaller distance of the pair is the severe threshold and the larger one the moderate
  // threshold.
  EXPECT_FLOAT_EQ(changes[0].crop(0).severe_misplacement_threshold(), 2.2f);
  EXPECT_FLOAT_EQ(changes[0].crop(0).moderate_misplacement_threshold(), 3.5f);
  EXPECT_EQ(screen.selection_window().active_item(), 0);
}

// Calls the edit directly, without the screen, because the list offers fixed pairs and cannot
// produce a refused distance.
TEST_F(LimitsScreenTest, ARefusedDistanceOfAPairKeepsNeitherDistance) {
  const PlanterConfig config = limits_corn(1);
  use_config(config);
  // The 25 is refused once in each position. The other distance is acceptable, so committing the
  // two separately would leave half a pair behind.
  for (const MisplacementPair pair : {MisplacementPair{2.0f, 25.0f}, MisplacementPair{25.0f, 3.0f}}) {
    const veltrin::config::ValidationResult verdict = edit_misplacement_pair(config.crop(0), pair);
    EXPECT_FALSE(verdict.ok);
    EXPECT_NE(verdict.message.find("misplaced seed limit"), std::string::npos) << verdict.message;
    EXPECT_TRUE(committed().empty());
  }
}

// Each Down commits the next mode at once and keeps the list open. Crop 60 goes through ON, ALWAYS
// and OFF, while crop 1 has no ALWAYS and changes between ON and OFF.
TEST_F(LimitsScreenTest, DownCyclesTheDisplayModeOfTheOpenList) {
  struct Case {
    int catalogue_id;
    std::vector<LimitsCrop::SingulationSpacingDisplayMode> cycle;
  };
  const Case cases[] = {
      {60,
       {LimitsCrop::SINGULATION_SPACING_DISPLAY_ON, LimitsCrop::SINGULATION_SPACING_DISPLAY_ALWAYS,
        LimitsCrop::SINGULATION_SPACING_DISPLAY_OFF, LimitsCrop::SINGULATION_SPACING_DISPLAY_ON}},
      {1,
       {LimitsCrop::SINGULATION_SPACING_DISPLAY_ON, LimitsCrop::SINGULATION_SPACING_DISPLAY_OFF,
        LimitsCrop::SINGULATION_SPACING_DISPLAY_ON}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.catalogue_id);
    use_config(limits_corn(c.catalogue_id));
    LimitsScreen& screen = shown_screen();
    tap_button(screen, kSpacingLimitButton);
    EXPECT_FALSE(screen.down_shows_arrow());  // "Display"
    // Starts at 1 because entry 0 is the mode the crop already has. The last entry repeats it to
    // show that the cycle closes.
    for (std::size_t i = 1; i < c.cycle.size(); ++i) {
      tap_down();
      const std::vector<PlanterConfig> changes = committed();
      ASSERT_EQ(changes.size(), 1u);
      EXPECT_EQ(changes[0].crop(0).singulation_spacing_display_mode(), c.cycle[i]);
      // The manager applies it; the GUI data brings it back.
      use_config(limits_with_mode(limits_corn(c.catalogue_id), c.cycle[i]));
      EXPECT_EQ(text_in(screen.text_box(kSeedDisplayModeBox)),
                std::string(singulation_spacing_display_mode_text(c.cycle[i]).text()));
    }
    EXPECT_EQ(screen.selection_window().active_item(), LimitsScreen::kSpacingList);
  }
  // Down in any other list changes nothing.
  use_config(limits_corn(1));
  LimitsScreen& screen = shown_screen();
  tap_button(screen, kSmoothRideButton);
  // Down is tried where no display mode is shown, in the smooth ride list.
  tap_down();
  EXPECT_TRUE(committed().empty());
}

// The question depends on two modes, the one when the list was opened and the current one. It
// comes only when the display went from on to OFF while the list was open.
TEST_F(LimitsScreenTest, LeavingTheListWithTheDisplayTurnedOffAsksFirst) {
  use_config(limits_corn(1));
  LimitsScreen& screen = shown_screen();
  tap_button(screen, kSingulationButton);
  tap_down();
  ASSERT_EQ(committed().size(), 1u);
  // Stands in for the configuration manager applying the commit. The current mode is now OFF, but
  // the mode remembered at opening must still be ON, as the next line checks.
  use_config(limits_with_mode(limits_corn(1), LimitsCrop::SINGULATION_SPACING_DISPLAY_OFF));
  EXPECT_EQ(screen.display_mode_at_list_open(), LimitsCrop::SINGULATION_SPACING_DISPLAY_ON);

  tap_row(screen, 2);  // 99.0%
  std::vector<Popup> asked = take_posted_popups();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].message,
            "With Display set to OFF, Singulation AND Spacing will NOT be shown on the Dashboard. Continue?");
  EXPECT_EQ(asked[0].buttons[0], "Yes");
  EXPECT_EQ(asked[0].buttons[1], "No");
  // Answers count from 1, so 2 is buttons[1], "No". The picked 99.0% is dropped and the list stays
  // open.
  asked[0].callback(2);
  EXPECT_TRUE(committed().empty());
  EXPECT_EQ(screen.selection_window().active_item(), LimitsScreen::kSingulationList);

  // Picked a second time, because "No" did not keep the choice. "Yes" then stores it and closes
  // the list.
  tap_row(screen, 2);
  asked = take_posted_popups();
  ASSERT_EQ(asked.size(), 1u);
  asked[0].callback(1);
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FLOAT_EQ(changes[0].crop(0).singulation_alert_limit(), 99.0f);
  EXPECT_EQ(screen.selection_window().active_item(), 0);
}

// The counterpart to the test before: no question when the mode was left alone, and none when it
// was OFF from the start.
TEST_F(LimitsScreenTest, LeavingTheListWithoutTurningTheDisplayOffDoesNotAsk) {
  use_config(limits_corn(1));
  LimitsScreen& screen = shown_screen();
  tap_button(screen, kSingulationButton);
  tap(590, 430);  // Back
  EXPECT_TRUE(take_posted_popups().empty());
  EXPECT_EQ(screen.selection_window().active_item(), 0);
  // The list opened with the display already OFF does not ask either.
  use_config(limits_with_mode(limits_corn(1), LimitsCrop::SINGULATION_SPACING_DISPLAY_OFF));
  tap_button(screen, kSpacingLimitButton);
  tap_row(screen, 0);
  EXPECT_TRUE(take_posted_popups().empty());
  // Without a question in between, the picked row is stored directly.
  EXPECT_EQ(committed().size(), 1u);
}

// The auto target list is one level below the population list, so a pick there returns to the
// population list and does not close the editor.
TEST_F(LimitsScreenTest, UpInThePopulationListOpensTheAutoTargetList) {
  use_config(limits_corn(1));
  LimitsScreen& screen = shown_screen();
  tap_button(screen, kPopulationLimitButton);
  EXPECT_FALSE(screen.up_shows_arrow());
  EXPECT_EQ(text_in(screen.text_box(kAutoTargetBox)), "ON");
  tap_up();
  ASSERT_EQ(screen.selection_window().active_item(), LimitsScreen::kAutoTargetList);
  EXPECT_EQ(rows(screen), (std::vector<std::string>{"On", "Off"}));
  // Auto target is on by default, so "On" is selected, and picking row 1 is a real change.
  EXPECT_EQ(screen.selection_window().selected_row(), 0);
  tap_row(screen, 1);
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FALSE(changes[0].crop(0).population_auto_target_enabled());
  EXPECT_EQ(screen.selection_window().active_item(), LimitsScreen::kPopulationLimitList);
}

// Back goes up one level at a time: keypad, list, button view, previous window. Each step is
// checked, since skipping one would still end at window 5.
TEST_F(LimitsScreenTest, BackLeadsFromAKeypadToItsListAndFromTheViewToThePreviousWindow) {
  use_config(limits_corn(1));
  LimitsScreen& screen = shown_screen();
  tap_button(screen, kGroundContactButton);
  tap_row(screen, 4);
  ASSERT_EQ(screen.selection_window().active_item(), LimitsScreen::kGroundContactPad);
  tap(590, 430);
  EXPECT_EQ(screen.selection_window().active_item(), LimitsScreen::kGroundContactList);
  tap(590, 430);
  EXPECT_EQ(screen.selection_window().active_item(), 0);
  tap(590, 430);
  EXPECT_EQ(get_current_window(), kLimitsPreviousWindow);
}

// Opened by parameter there is no list behind the keypad, so a single Back leaves for the previous
// window.
TEST_F(LimitsScreenTest, OpenedForTheKeypadItShowsItAndBackReturns) {
  use_config(limits_corn(1));
  LimitsScreen& screen = shown_screen(1, LimitsScreen::kPopulationLimitPad);
  EXPECT_EQ(screen.selection_window().active_item(), LimitsScreen::kPopulationLimitPad);
  EXPECT_EQ(screen.selection_window().edit_text(), "1000");
  tap(590, 430);
  EXPECT_EQ(get_current_window(), kLimitsPreviousWindow);
}

TEST_F(LimitsScreenTest, TheRestoreDefaultsAnswerRestoresTheActiveCrop) {
  PlanterConfig config = limits_corn(1);
  // Both values differ from what the restore is expected to leave in metric, so a restore that
  // does nothing is noticed.
  config.mutable_crop(0)->set_sri_alert_threshold(30);
  config.mutable_crop(0)->set_loss_good_threshold(5);
  for (bool metric : {false, true}) {
    SCOPED_TRACE(metric);
    use_config(config);
    post_units(metric);
    shown_screen();
    // The answer arrives as a message to the current screen, with the button number as its second
    // value. "No" must leave the crop as it is.
    send_to_current_screen(0, 2);  // "No"
    EXPECT_TRUE(committed().empty());
    send_to_current_screen(0, 1);
    const std::vector<PlanterConfig> changes = committed();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0].crop(0).sri_alert_threshold(), 20.0f);
    // The restored loss threshold depends on the units: it must be 0 in metric and anything but 0
    // in English. Comparing the result with the loop variable checks both in one line.
    EXPECT_EQ(changes[0].crop(0).loss_good_threshold() == 0.0f, metric);
    EXPECT_TRUE(popup_messages().empty());
  }
  // A crop the configuration does not hold cannot be restored.
  PlanterConfig missing = limits_corn(1);
  // Only crop 0 exists, so index 3 points past the end. The answer "Yes" must then give the error
  // popup and no change set.
  missing.set_crop_active_index(3);
  use_config(missing);
  shown_screen();
  send_to_current_screen(0, 1);
  EXPECT_TRUE(committed().empty());
  EXPECT_EQ(popup_messages(), (std::vector<std::string>{"Error restoring crop defaults."}));
}

TEST_F(LimitsScreenTest, InSidedressModeTheScreenHandsOverToTheLiquidAlerts) {
  use_config(limits_corn(1));
  // Posted before showing, because the screen decides on the hand-over when it is shown and window
  // 110 is current straight afterwards.
  post_system_mode(2);
  shown_screen();
  EXPECT_EQ(get_current_window(), 110);
  // Going back from window 110 must lead to window 5. If the limits window had stayed in the
  // history, it would be shown again and hand over once more.
  show_previous_window(1);
  EXPECT_EQ(get_current_window(), kLimitsPreviousWindow);
}

}  // namespace
}  // namespace Gui::test
