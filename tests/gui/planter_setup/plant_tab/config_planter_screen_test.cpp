// The planter configuration screen (window 21) on the real main window: its
// thirteen buttons and their values, the editors the buttons open, and what
// each choice hands to the configuration manager (recorded, not applied),
// with the module-reset questions, the hardware refusals and the row count
// that the planter and the active crop take in one change.
#include "gui/planter_setup/plant_tab/config_planter_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/display/dashboard_layouts.h"
#include "config/display/display_config.h"
#include "config/limits/value_limits.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/planter_setup/plant_tab/planter_rows_choice.h"
#include "gui/popups/popup_manager.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/window_manager_links.h"
#include "options/options.h"
#include "packets/gui_links.h"
#include "support/posted_popups.h"
#include "support/recording_config_manager.h"
#include "support/scoped_option.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Planter = veltrin::config::PlanterConfig_Planter;
using DownForce = veltrin::config::PlanterConfig_DownForce;
using Fertility = veltrin::config::PlanterConfig_Fertility;
using Population = veltrin::config::PlanterConfig_Population;

// The window under test, the button of the row count, and the numbers a popup's callback takes for
// the answers yes and no.
constexpr int kPlanterWindow = 21;
constexpr int kRowsButton = 1;
constexpr int kYes = 2;
constexpr int kNo = 1;

// Wraps a copy of the configuration, with an empty dependency list, in the form the GUI data
// receives. Later changes to the caller's message don't reach what was posted.
ThreadComm::ConfigData planter_screen_config(const PlanterConfig& config) {
  ThreadComm::ConfigData data;
  data.config = veltrin::config::ConfigRef(std::make_shared<PlanterConfig>(config),
                                           std::make_shared<veltrin::config::CTDependencyList>());
  return data;
}

// A 16-row Kinze on 30 inches, ground drive, side springs, planting corn
// of one hybrid on every row.
PlanterConfig kinze_planter() {
  // The values agree with each other: 16 rows x 30 in / 12 = 40 ft of effective width. A test that
  // needs another planter changes this one, so a new value here shifts the starting point of the
  // whole fixture.
  PlanterConfig config;
  Planter* planter = config.mutable_planter();
  planter->set_make(Planter::PLANTER_MAKE_KINZE);
  planter->set_type(Planter::PLANTER_TYPE_STD);
  planter->set_num_rows(16);
  planter->set_row_spacing(30);
  planter->set_drive_system(Planter::DRIVE_SYSTEM_GROUND);
  planter->set_effective_row_spacing(30);
  planter->set_effective_planter_width(40);
  // Only every second row is active. The test of the row warnings relies on it: turning the
  // remaining rows on is its row change.
  for (int r = 0; r < 16; ++r) planter->add_row_active(r % 2 == 0);
  config.mutable_down_force()->set_down_force_system(DownForce::DOWN_FORCE_SYSTEM_SIDE_SPRINGS);
  auto* crop = config.add_crop();
  crop->set_active(true);
  crop->mutable_ryzel()->set_name("Corn");
  crop->mutable_ryzel()->set_type(veltrin::config::RyzelCrop::TYPE_CORN);
  auto* hybrid = crop->add_seed_hybrid();
  hybrid->mutable_ryzel()->set_name("Early");
  hybrid->set_active(0);
  // The hybrid covers every row, active or not, so that turning on more rows does not by itself
  // leave any without seed.
  for (int r = 0; r < 16; ++r) hybrid->add_row_active(true);
  crop->add_seed_active_index(0);
  config.mutable_population()->set_mode(veltrin::config::PlanterConfig_Population::POPULATION_MODE_SINGLE_SETTING);
  return config;
}

// The configuration's crop, as another screen may have changed it meanwhile.
void become_soybeans(PlanterConfig& config) {
  // Name and type change together, so the crop that the screen still shows no longer matches one
  // in the managed configuration.
  config.mutable_crop(0)->mutable_ryzel()->set_name("Soybeans");
  config.mutable_crop(0)->mutable_ryzel()->set_type(veltrin::config::RyzelCrop::TYPE_BEANS);
}

// The configuration exists twice here: the GUI data holds the one the screen shows, and the
// manager holds the one that changes are checked against. Tests normally keep both equal with
// use_config and let them differ on purpose with post_config alone. Changes are recorded, so after
// a commit the screen goes on showing the old values unless the test posts new ones.
class PlanterScreenTest : public CropScreenTest {
 protected:
  void SetUp() override {
    CropScreenTest::SetUp();
    // A skip in the base's SetUp ends that function alone, so it has to be checked here before
    // anything more is set up.
    if (IsSkipped()) return;
    manager_.emplace(kinze_planter());
    post_config(kinze_planter());
    // The links in place are kept before the window manager's take over. With those, a window
    // switch asked for by the screen really happens and get_current_window() can be checked.
    links_before_ = gui_links();
    set_gui_links(&window_manager_links());
  }
  void TearDown() override {
    // The links are shared by the process, so the former ones go back in before the base takes its
    // own setup down.
    set_gui_links(links_before_);
    veltrin::config::metric_units_shown.store(0);
    CropScreenTest::TearDown();
  }
  // The limits read the display units as the model does.
  static void post_units(bool metric) {
    // The limits take their unit from this flag and the shown values from the posted one. Both
    // have to name the same unit.
    veltrin::config::metric_units_shown.store(metric ? 1 : 0);
    CropScreenTest::post_units(metric);
  }

  // The GUI data's configuration and, unless told otherwise, the manager's.
  void use_config(const PlanterConfig& config, bool manager_too = true) {
    // The manager is replaced as a whole, so changes recorded for the earlier configuration don't
    // reach the test's next committed().
    if (manager_too) {
      manager_.reset();
      manager_.emplace(config);
    }
    post_config(config);
  }
  static void post_config(const PlanterConfig& config) {
    post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, planter_screen_config(config));
    // The packet just waits in the inbox until the tick takes it in. A screen shown before that
    // would still read the former configuration.
    gui_data()->tick();
  }
  static ConfigPlanterScreen& shown_screen(int param1 = 0, int param2 = 0) {
    // Window 11 is the caller that back leads to. A param2 other than 0 opens the screen directly
    // on the editor item of that number.
    ConfigPlanterScreen& screen = shown_from<ConfigPlanterScreen>(11, kPlanterWindow, param1, param2);
    // What opening the screen posted is thrown away, so that the popups a test takes later come
    // from its own steps.
    take_gui_inbox();
    return screen;
  }
  static void tap_button(ConfigPlanterScreen& screen, int i) {
    const Rect& r = screen.button(i).rect();
    tap(r.x + r.w / 2, r.y + r.h / 2 + 1);
  }
  // The first-column texts of the open editor.
  static std::vector<std::string> rows_of(ConfigPlanterScreen& screen) {
    std::vector<std::string> texts;
    SelectionWindow& editor = screen.selection_window();
    // The rows are read from the open editor and not from its drawing, so the ones scrolled out of
    // sight are listed too.
    for (int row = 0; row < editor.row_count(); ++row) texts.push_back(editor.text_at(row, 0));
    return texts;
  }
  // A touch on the editor's row with that text, laid out by an expose.
  static void tap_row(ConfigPlanterScreen& screen, const std::string& text) {
    ImageSurface surface;
    // The rows have no place until the editor is drawn, and a list opened by the tap just before
    // has not been.
    screen.draw(surface.cr());
    SelectionWindow& editor = screen.selection_window();
    for (int row = 0; row < editor.row_count(); ++row) {
      // The whole text must match, including line breaks: "GP24" does not find "GP24\n60'". With
      // equal texts the first row is the one tapped.
      if (editor.text_at(row, 0) != text) continue;
      const Rect r = editor.place_of(row);
      tap(r.x + r.w / 2.0, r.y + r.h / 2.0 + 1);
      return;
    }
    // This marks the test as failed but does not stop it, so later checks in the same test may
    // fail as a consequence.
    ADD_FAILURE() << "no row " << text;
  }
  static std::vector<Popup> popups() { return take_posted_popups(); }

  GuiLinks* links_before_ = nullptr;
};

TEST_F(PlanterScreenTest, ThirteenButtonsShowTheConfigurationInTheDisplayUnits) {
  PlanterConfig config = kinze_planter();
  config.mutable_planter()->set_frame_type(Planter::FRAME_TYPE_DUAL_FRONT);
  // The text of the active rows depends on the frame as well. The left rows of a dual front frame
  // read "Left (Rear)".
  config.mutable_planter()->set_active_rows(PlanterConfig::ACTIVE_ROWS_LEFT);
  // For a meter of type other, the button shows the stored name instead of a fixed text.
  config.mutable_planter()->set_meter_type(Planter::METER_TYPE_OTHER);
  config.mutable_planter()->set_meter_type_name("Brush");
  config.mutable_down_force()->set_sensor_type(DownForce::SENSOR_TYPE_KINZE_TESSIK_LINK);
  config.mutable_fertility()->set_fertility_system(Fertility::FERTILITY_SYSTEM_MERIDOX);
  use_config(config);
  ConfigPlanterScreen& screen = shown_screen();
  EXPECT_EQ(std::string(screen.title_box().text()), "Planter Setup");
  EXPECT_EQ(screen.button(0).rect(), (Rect{1, 51, 268, 94}));
  EXPECT_EQ(screen.button(6).rect(), (Rect{406, 147, 133, 94}));
  EXPECT_EQ(screen.button(12).rect(), (Rect{271, 339, 268, 94}));
  const std::pair<int, const char*> texts[] = {{0, "Kinze"},   {1, "16"},     {3, "Left (Rear)"},
                                               {4, "Brush"},   {5, "Ground"}, {6, "Side Springs"},
                                               {7, "Meridox"}, {8, "None"},   {10, "Tessik Link"}};
  for (const auto& [i, text] : texts) EXPECT_EQ(text_in(screen.button(i).value_box()), text) << i;
  EXPECT_EQ(text_in(screen.button(2).value_box()), "30.0");
  EXPECT_STREQ(screen.button(2).value_box().suffix(), " in");
  EXPECT_EQ(text_in(screen.button(12).value_box()), "40.0");
  EXPECT_STREQ(screen.button(12).value_box().suffix(), " ft");

  post_units(true);
  // The new units reach the boxes with an update of the screen; posting them is not enough. 30 in
  // x 2.54 = 76.2 cm, and 40 ft is 12.192 m, shown as 12.2.
  screen.update(gui_data(), 0);
  EXPECT_EQ(text_in(screen.button(2).value_box()), "76.2");
  EXPECT_STREQ(screen.button(2).value_box().suffix(), " cm");
  EXPECT_EQ(text_in(screen.button(12).value_box()), "12.2");
  EXPECT_STREQ(screen.button(12).value_box().suffix(), " m");
}

TEST_F(PlanterScreenTest, TheRowsListOffersTheMakesModelsAndTheChoiceChangesPlanterAndCropTogether) {
  PlanterConfig config = kinze_planter();
  // The make decides what the list offers: its own models by name, neither the plain row counts
  // nor the models of another make.
  config.mutable_planter()->set_make(Planter::PLANTER_MAKE_GREAT_PLAINS);
  use_config(config);
  ConfigPlanterScreen& screen = shown_screen();
  tap_button(screen, kRowsButton);
  ASSERT_EQ(screen.selection_window().active_item(), 2);
  const std::vector<std::string> rows = rows_of(screen);
  EXPECT_EQ(rows.front(), "GP12");
  EXPECT_EQ(std::find(rows.begin(), rows.end(), "16"), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), "GP16"), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), "GP24\n60'"), rows.end()) << "split at the blank";
  EXPECT_EQ(std::find(rows.begin(), rows.end(), "KZ36"), rows.end());
  EXPECT_EQ(std::find(rows.begin(), rows.end(), "2"), rows.end());

  // "GP24" and "GP24\n60'" are two models with 24 rows, so the model's name has to be stored along
  // with the count.
  tap_row(screen, "GP24");
  const std::vector<PlanterConfig> changes = committed();
  // Planter and crop arrive in one change. Two changes would leave a moment in which their row
  // counts disagree.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].planter().num_rows(), 24u);
  // The planter began as the standard type. The chosen model brings its own type, which replaces
  // the old one.
  EXPECT_EQ(changes[0].planter().type(), Planter::PLANTER_TYPE_GP);
  EXPECT_EQ(changes[0].planter().model(), "GP24");
  ASSERT_GE(changes[0].crop_size(), 1);
  // The crop has a planter configuration of its own, which must follow the planter's row count and
  // type.
  EXPECT_EQ(changes[0].crop(0).planter_config().planter().num_rows(), 24u);
  EXPECT_EQ(changes[0].crop(0).planter_config().planter().type(), Planter::PLANTER_TYPE_GP);
  EXPECT_FALSE(screen.selection_window().is_open());
}

// A refusal of either half of the row count change commits neither.
TEST_F(PlanterScreenTest, ARefusedRowCountChangesNeitherThePlanterNorTheCrop) {
  struct Case {
    const char* name;
    Planter::PlanterMake make;
    const char* model;
    bool crop_known_to_manager;
  };
  // In the first case the planter half is fine on its own, since Kinze offers 12 rows, and the
  // crop half fails. In the second it is the model that is refused while the crop is known.
  const Case cases[] = {
      {"the crop is gone from the configuration", Planter::PLANTER_MAKE_KINZE, "12", false},
      {"a model the make does not offer", Planter::PLANTER_MAKE_GREAT_PLAINS, "DB24 <2012", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig shown = kinze_planter();
    shown.mutable_planter()->set_make(c.make);
    PlanterConfig managed = shown;
    if (!c.crop_known_to_manager) become_soybeans(managed);
    // This manager belongs to the case alone, so its queue starts empty and holds nothing but what
    // this choice would add.
    ScopedConfigManager manager(managed);
    const auto& table = veltrin::config::planter_model_table();
    // The model is looked up by its untranslated name, so the test does not depend on the display
    // language.
    const auto model = std::find_if(table.begin(), table.end(), [&](const veltrin::config::PlanterModel& m) {
      return std::string(m.display_name.untranslated()) == c.model;
    });
    ASSERT_NE(model, table.end());
    // The choice is called directly, without the screen, and judged by the result it returns. How
    // the screen presents a refusal is the next test's matter.
    const veltrin::config::ValidationResult result = choose_planter_model(shown, *model);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.message.empty());
    EXPECT_TRUE(manager->take_queued().empty());
  }
}

TEST_F(PlanterScreenTest, ARefusedRowCountKeepsTheListOpenWithTheMessage) {
  PlanterConfig managed = kinze_planter();
  become_soybeans(managed);
  use_config(managed);
  // The order matters: use_config gives the soybeans to the manager and the GUI data, and this
  // puts the corn back into the GUI data alone. The screen now offers a change for a crop the
  // manager no longer has.
  post_config(kinze_planter());
  ConfigPlanterScreen& screen = shown_screen();
  tap_button(screen, kRowsButton);
  tap_row(screen, "12");
  EXPECT_TRUE(committed().empty());
  // The list stays open after the refusal, so another choice can be made at once.
  EXPECT_EQ(screen.selection_window().active_item(), 2);
  const std::vector<Popup> shown = popups();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].message, "Invalid crop");
}

TEST_F(PlanterScreenTest, ACustomMakesRowsButtonOpensTheCustomPlanterScreen) {
  PlanterConfig config = kinze_planter();
  config.mutable_planter()->set_make(Planter::PLANTER_MAKE_CUSTOM);
  use_config(config);
  ConfigPlanterScreen& screen = shown_screen();
  tap_button(screen, kRowsButton);
  // A custom planter has no list of models, so the same button leaves for another window instead
  // of opening the editor.
  EXPECT_EQ(get_current_window(), 113);
  EXPECT_EQ(box_int("param2"), 1);
}

TEST_F(PlanterScreenTest, TheSpacingListAndItsOtherEntrySpinAndStoreInches) {
  post_units(true);
  ConfigPlanterScreen& screen = shown_screen();
  tap_button(screen, 2);
  ASSERT_EQ(screen.selection_window().active_item(), 3);
  // The usual spacings are whole inches shown in rounded centimetres: 15 in is 38.1 and reads 38,
  // 22 in is 55.88 and reads 56.
  EXPECT_EQ(rows_of(screen),
            (std::vector<std::string>{"38 cm", "51 cm", "56 cm", "76 cm", "91 cm", "97 cm", "102 cm", "Other"}));
  // The stored 30 in is 76.2 cm, which selects the "76 cm" row.
  EXPECT_EQ(screen.selection_window().selected_row(), 3);
  tap_row(screen, "Other");
  ASSERT_EQ(screen.selection_window().active_item(), 4);
  screen.selection_window().set_edit_text(-1, "609.0");
  // The step from 609.0 would pass the upper bound and is held there, at 240 x 2.54 = 609.6.
  EXPECT_EQ(screen.scroll(+1, 1), 1);
  EXPECT_EQ(screen.selection_window().edit_text(), "609.6");  // 240 in
  screen.selection_window().set_edit_text(-1, "20.0");
  // The same at the lower end: 6 in is 15.24 cm, and the text shows it as 15.2.
  screen.scroll(-1, 1);
  EXPECT_EQ(screen.selection_window().edit_text(), "15.2");  // 6 in
  // With 0 as the second argument the step is one whole centimetre, from 15.2 to 16.2. With 1 it
  // was large enough to go from 20.0 past the bound.
  screen.scroll(+1, 0);
  EXPECT_EQ(screen.selection_window().edit_text(), "16.2");
  screen.selection_window().set_edit_text(-1, "76.2");
  tap_enter();
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // Stored in inches: 76.2 / 2.54 = 30. The tolerance allows for the float conversion.
  EXPECT_NEAR(changes[0].planter().row_spacing(), 30.0, 1e-4);
}

TEST_F(PlanterScreenTest, TypedTextThatIsNoNumberIsRefused) {
  ConfigPlanterScreen& screen = shown_screen();
  tap_button(screen, 11);
  ASSERT_EQ(screen.selection_window().active_item(), 7);
  // The text starts with a digit but is refused as a whole; the 3 must not be taken and stored.
  screen.selection_window().set_edit_text(-1, "3x");
  tap_enter();
  EXPECT_TRUE(committed().empty());
  EXPECT_EQ(screen.selection_window().active_item(), 7);
  const std::vector<Popup> shown = popups();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].message.find("must be a number"), std::string::npos);
}

TEST_F(PlanterScreenTest, TypedSpacingsAndWidthsAreJudgedAtOneDecimalInTheShownUnit) {
  struct Case {
    int item;
    bool metric;
    const char* typed;
    float stored;         // when taken
    const char* refusal;  // else
  };
  // The item number of the editor decides which field the typed value ends up in: 4 is the row
  // spacing, 7 the effective row spacing, and anything else here the effective planter width.
  const auto stored_of = [](int item, const PlanterConfig& c) {
    if (item == 4) return c.planter().row_spacing();
    if (item == 7) return c.planter().effective_row_spacing();
    return c.planter().effective_planter_width();
  };
  // A bound typed as it is shown is stored as the exact bound. 6 in is 15.24 cm and shows as 15.2,
  // yet typing 15.2 stores 6.0 and not 15.2 / 2.54 = 5.984. Likewise 540 ft is 164.592 m and 164.6
  // stores 540. Just inside the bound the value is converted plainly, as 15.3 is. "2.4e1" and
  // "0x20" would be 24 and 32, within their ranges, so their form is refused.
  const Case cases[] = {
      {4, true, "609.6", 240.0f, nullptr},
      {4, true, "15.2", 6.0f, nullptr},
      {4, true, "15.3", 15.3f / 2.54f, nullptr},
      {4, true, "609.7", 0, "The row spacing must be between 15.2 and 609.6 cm."},
      {4, false, "240.1", 0, "The row spacing must be between 6.0 and 240.0 in."},
      {7, false, "5.9", 0, "The effective row spacing must be between 6.0 and 240.0 in."},
      {7, false, "2.4e1", 0, "The effective row spacing must be a number."},
      {8, true, "164.6", 540.0f, nullptr},
      {8, true, "164.7", 0, "The effective planter width must be between 0.3 and 164.6 m."},
      {8, false, "0x20", 0, "The effective planter width must be a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.item << (c.metric ? " metric " : " english ") << c.typed);
    post_units(c.metric);
    ConfigPlanterScreen& screen = shown_screen();
    // The editor is opened by its number, because item 4 otherwise takes the way through the
    // spacing list.
    screen.select_item(c.item, -1, 0);
    SelectionWindow& editor = screen.selection_window();
    ASSERT_EQ(editor.active_item(), c.item);
    editor.set_edit_text(-1, c.typed);
    tap_enter();
    const std::vector<PlanterConfig> changes = committed();
    const std::vector<Popup> shown = popups();
    if (c.refusal == nullptr) {
      ASSERT_EQ(changes.size(), 1u);
      // The tolerance is tight enough to tell an exact bound from a merely converted one, such as
      // 6.0 from 5.984.
      EXPECT_NEAR(stored_of(c.item, changes[0]), c.stored, 1e-4f);
    } else {
      EXPECT_TRUE(changes.empty());
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].message, c.refusal);
      // A refused entry stays in its editor and can be corrected there.
      EXPECT_EQ(editor.active_item(), c.item);
    }
  }
}

TEST_F(PlanterScreenTest, ElectricDrivesAreRefusedWithoutTheirHardware) {
  ConfigPlanterScreen& screen = shown_screen();
  tap_button(screen, 5);
  ASSERT_EQ(screen.selection_window().active_item(), 11);
  const std::vector<std::string> drives = rows_of(screen);
  // The electric drives are offered even without their hardware. The refusal comes when one is
  // chosen.
  EXPECT_EQ(drives, (std::vector<std::string>{"Ground", "Lintrel", "kRotor", "kPrism Select", "Other"}));
  tap_row(screen, "kRotor");
  EXPECT_TRUE(committed().empty());
  const std::vector<Popup> shown = popups();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].message, "This drive system is not supported on this hardware.");
  EXPECT_EQ(screen.selection_window().active_item(), 11);
}

TEST_F(PlanterScreenTest, AChangeToAnElectricDriveAsksForTheModuleResetFirst) {
  // With this option set the hardware check lets the electric drive through, and the question of
  // the module reset comes next.
  ScopedOption x86(opt::x86, 1);
  ConfigPlanterScreen& screen = shown_screen();
  tap_button(screen, 5);
  tap_row(screen, "kRotor");
  EXPECT_TRUE(committed().empty());
  std::vector<Popup> asked = popups();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].message.find("all of the modules connected to the Trelix must be reset"), std::string::npos);
  // The popup was copied out of the inbox, so its callback can be called twice. No must change
  // nothing, and the later yes must still work.
  asked[0].callback(kNo);
  EXPECT_TRUE(committed().empty());
  asked[0].callback(kYes);
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].planter().drive_system(), Planter::DRIVE_SYSTEM_KROTOR);
  // The name is stored beside the drive's number, and both have to be set by the same change.
  EXPECT_EQ(changes[0].planter().drive_system_name(), "kRotor");
  // The switch to the drive motor screen took the notice into the popup list.
  EXPECT_EQ(get_current_window(), 40);
  // This is a reference to the live list, so the check at the end sees the notice disappear from
  // it.
  const std::list<Popup>& listed = popup_manager().popup_list();
  const auto notice = std::find_if(listed.begin(), listed.end(), [](const Popup& p) {
    return p.message == "Please update your motor configuration and swath configuration";
  });
  ASSERT_NE(notice, listed.end());
  // The popup is copied before it is answered. Taking it off the list invalidates the iterator,
  // and the group and number are still needed afterwards.
  const Popup answered = *notice;
  const PopupManager::Key key{answered.group, answered.number};
  answered.cancel();
  // The answer takes effect with the next tick, and only then is the list looked at again.
  gui_data()->tick();
  EXPECT_TRUE(std::none_of(listed.begin(), listed.end(), [&key](const Popup& p) {
    return PopupManager::Key{p.group, p.number} == key;
  }));
}

TEST_F(PlanterScreenTest, GroundToLintrelIsAppliedAtOnce) {
  ConfigPlanterScreen& screen = shown_screen();
  tap_button(screen, 5);
  tap_row(screen, "Lintrel");
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // "Lintrel" is stored as the hydraulic drive. It needs no module reset, so there is no question
  // and no switch to the drive motor screen as there is for kRotor.
  EXPECT_EQ(changes[0].planter().drive_system(), Planter::DRIVE_SYSTEM_HYDRAULIC);
  EXPECT_TRUE(popups().empty());
  EXPECT_EQ(get_current_window(), kPlanterWindow);
  EXPECT_FALSE(screen.selection_window().is_open());
}

TEST_F(PlanterScreenTest, KalvornDownForceAsksThenAddsItsTileToEveryLayout) {
  // The option makes this down force system available on the hardware the test pretends to run on.
  ScopedOption omap(opt::omap, 1);
  // The display configuration is shared by the whole process, so it is saved here and put back at
  // the end.
  DisplayConfig saved;
  get_display_config(&saved);
  {
    // The lock is held for this block alone. The screen changes the layouts itself further down,
    // and a std::mutex must not be locked again by the thread that holds it.
    std::lock_guard<std::mutex> lock(display_config_mutex);
    display_config.dashboard_layouts = default_dashboard_layouts();
  }
  ConfigPlanterScreen& screen = shown_screen();
  tap_button(screen, 6);
  ASSERT_EQ(screen.selection_window().active_item(), 14);
  tap_row(screen, "Kalvorn");
  // Until the question is answered the choice is just remembered by the screen; the yes below is
  // what turns it into a change.
  EXPECT_EQ(screen.pending_down_force_system(), DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  std::vector<Popup> asked = popups();
  ASSERT_EQ(asked.size(), 1u);
  asked[0].callback(kYes);
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].down_force().down_force_system(), DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  DisplayConfig after;
  get_display_config(&after);
  // The tile must be found in all eight layouts, not just in the one on display.
  for (int layout = 0; layout < 8; ++layout) {
    const DashboardLayout& tiles = after.dashboard_layouts[static_cast<std::size_t>(layout)];
    EXPECT_NE(std::find(tiles.begin(), tiles.end(), kTileDownForceControl), tiles.end()) << layout;
  }
  EXPECT_FALSE(screen.selection_window().is_open());
  // The saved layouts go back in under the same mutex that guards them elsewhere.
  std::lock_guard<std::mutex> lock(display_config_mutex);
  display_config = saved;
}

TEST_F(PlanterScreenTest, ASpringToAirbagChangeIsAppliedAndOpensTheLiftForceList) {
  ConfigPlanterScreen& screen = shown_screen();
  tap_button(screen, 6);
  // The list wraps this text, so the line break is part of what tap_row looks for. The stored
  // name, "Dual Airbags", is a different text.
  tap_row(screen, "Dual Factory\nAirbags");
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].down_force().down_force_system(), DownForce::DOWN_FORCE_SYSTEM_DUAL_AIRBAGS);
  EXPECT_EQ(changes[0].down_force().down_force_system_name(), "Dual Airbags");
  // The editor doesn't close after this choice. It goes on to the lift force, which is offered for
  // airbags.
  ASSERT_EQ(screen.selection_window().active_item(), 16);
  EXPECT_EQ(rows_of(screen), (std::vector<std::string>{"None", "Veltrin\nAirbags"}));
}

TEST_F(PlanterScreenTest, TheFertilityListOffersKDoseAfterFiveDownPresses) {
  ConfigPlanterScreen& screen = shown_screen();
  tap_button(screen, 7);
  ASSERT_EQ(screen.selection_window().active_item(), 20);
  const std::vector<std::string> without = {"None", "kDose HD", "Meridox", "Lintrel Liquid"};
  EXPECT_EQ(rows_of(screen), without);
  // Four presses must leave the list as it was. The fifth adds the entry at its end, where it can
  // be chosen like the others.
  for (int i = 0; i < 4; ++i) tap_down();
  EXPECT_EQ(rows_of(screen), without);
  tap_down();
  EXPECT_EQ(rows_of(screen).back(), "kDose");
  tap_row(screen, "kDose");
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].fertility().fertility_system(), Fertility::FERTILITY_SYSTEM_KDOSE);
}

TEST_F(PlanterScreenTest, WithSnapshotsRunningTheRowsListAsksFirst) {
  GuiSnapshotStatusRecord snapshots{1, 40};
  post_block(GUI_DATA_IN_SNAPSHOT_STATUS, snapshots);
  // The status has to be taken in before the button is pressed, since the press decides between
  // the list and the question.
  gui_data()->tick();
  ConfigPlanterScreen& screen = shown_screen();
  tap_button(screen, kRowsButton);
  EXPECT_FALSE(screen.selection_window().is_open());
  std::vector<Popup> asked = popups();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].message.find("snapshots are in progress"), std::string::npos);
  // The same copied popup is answered twice: no leaves the editor closed, and yes then opens the
  // list the press had asked for.
  asked[0].callback(kNo);
  EXPECT_FALSE(screen.selection_window().is_open());
  asked[0].callback(kYes);
  EXPECT_EQ(screen.selection_window().active_item(), 2);
}

TEST_F(PlanterScreenTest, BackLeadsFromASubItemToItsParentThenToTheMainView) {
  ConfigPlanterScreen& screen = shown_screen();
  tap_button(screen, 2);
  tap_row(screen, "Other");
  ASSERT_EQ(screen.selection_window().active_item(), 4);
  // Each back goes up one step: from the typed spacing (item 4) to the spacing list (item 3), then
  // to the buttons, and from there to window 11.
  screen.back();
  EXPECT_EQ(screen.selection_window().active_item(), 3);
  screen.back();
  EXPECT_FALSE(screen.selection_window().is_open());
  EXPECT_EQ(get_current_window(), kPlanterWindow);
  screen.back();
  EXPECT_EQ(get_current_window(), 11);
}

TEST_F(PlanterScreenTest, OpenedOnAnItemEnterAndBackReturnToTheCaller) {
  ConfigPlanterScreen& screen = shown_screen(0, 5);
  ASSERT_EQ(screen.selection_window().active_item(), 5);
  tap_row(screen, "Even");
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].planter().active_rows(), PlanterConfig::ACTIVE_ROWS_EVEN);
  // The screen was opened for this one item, so the choice returns to the caller. Opened without
  // an item, it would stay on its buttons.
  EXPECT_EQ(get_current_window(), 11);
}

TEST_F(PlanterScreenTest, ARowChangeWarnsOfUnassignedRowsAndJumpsToTheHybrids) {
  struct Case {
    const char* name;
    bool specific_rows;
    bool hybrid_plants_every_row;
    const char* message;
    bool jumps;
  };
  // Two conditions are crossed: whether the set points are kept for specific rows, and whether a
  // hybrid covers the rows. Both missing are told in one message with "Warnings", a single one
  // with "Warning". The jump follows the hybrid condition alone, so a missing population set point
  // does not switch the window.
  const Case cases[] = {
      {"both", true, false,
       "Warnings:  Rows 1-16 are not assigned to a population set point.  Also, rows 1-16 are not assigned to a seed "
       "hybrid.",
       true},
      {"population only", true, true, "Warning:  Rows 1-16 are not assigned to a population set point.", false},
      {"hybrids only", false, false, "Warning:  Rows 1-16 are not assigned to a seed hybrid.", true},
      {"neither", false, true, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts again from the planter with every second row active. Otherwise the second
    // case would find all rows active already and see no row change.
    post_config(kinze_planter());  // warns of nothing
    shown_screen();
    PlanterConfig changed = kinze_planter();
    for (int r = 0; r < 16; ++r) changed.mutable_planter()->set_row_active(r, true);
    // In the specific rows mode no set point is given here, so all 16 rows lack one. A single
    // setting covers every row by itself.
    changed.mutable_population()->set_mode(c.specific_rows ? Population::POPULATION_MODE_SPECIFIC_ROWS
                                                           : Population::POPULATION_MODE_SINGLE_SETTING);
    if (!c.hybrid_plants_every_row) {
      // The hybrid and the index that points to it are removed together, so that no index is left
      // to a hybrid that is gone.
      changed.mutable_crop(0)->clear_seed_hybrid();
      changed.mutable_crop(0)->clear_seed_active_index();
    }
    post_config(changed);
    // Popups and jumps are taken from the inbox in one go, so both can be checked for the same
    // change.
    const GuiInboxContent sent = take_gui_inbox();
    std::vector<std::string> messages;
    for (const PostedPopup& posted : sent.popups) messages.push_back(posted.popup.message);
    // A null message in the table stands for no popup at all, which is compared as an empty list.
    EXPECT_EQ(messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    const bool jumped = std::any_of(sent.jumps.begin(), sent.jumps.end(),
                                    [](const GuiJumpToWindowPacket& jump) { return jump.window == 18; });
    EXPECT_EQ(jumped, c.jumps);
  }
}

TEST_F(PlanterScreenTest, TheCropRowsItemOfAnInactiveCropChangesThatCropAlone) {
  PlanterConfig config = kinze_planter();
  config.mutable_crop(0)->set_active(false);
  use_config(config);
  ConfigPlanterScreen& screen = shown_screen(0, 18);
  ASSERT_EQ(screen.selection_window().active_item(), 18);
  tap_row(screen, "Odd");
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // kinze_planter() never sets the planter's active rows, so a set field here could only come from
  // this choice. For an inactive crop the choice belongs in the crop's own planter configuration.
  EXPECT_FALSE(changes[0].planter().has_active_rows());
  ASSERT_GE(changes[0].crop_size(), 1);
  EXPECT_EQ(changes[0].crop(0).planter_config().planter().active_rows(), PlanterConfig::ACTIVE_ROWS_ODD);
  EXPECT_EQ(get_current_window(), 11);
}

TEST_F(PlanterScreenTest, DuringAFirmwareUpdateTheRowsListDoesNotOpen) {
  // The packet is built in memory from the inbox's own allocator and handed over by the post, so
  // the test must not delete it or use it afterwards.
  auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
  packet->type = GUI_DATA_IN_SYSTEM_INFO;
  packet->record.rum_updating = 1;
  ThreadComm::gui_in_post(packet);
  // The tick takes the update state in before the screen is shown and the button pressed.
  gui_data()->tick();
  ConfigPlanterScreen& screen = shown_screen();
  tap_button(screen, kRowsButton);
  // Unlike the question about snapshots, this popup offers no way on to the list.
  EXPECT_FALSE(screen.selection_window().is_open());
  const std::vector<Popup> shown = popups();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].message,
            "A firmware update is in progress.  Please wait until the update is complete before proceeding.");
}

}  // namespace
}  // namespace Gui::test
