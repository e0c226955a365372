// The field setup screen (window 49) over a store the test fills: the main
// view drawn into a 640x480 image with its values, the metric size, the
// entries that rename, size and place the field (checked in the store and
// in the saved file), the field list, making a field active (and the
// snapshot question first), deleting a field or its coverage, and moving it.
#include "gui/data_management/field/config_field_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gui/config_screen/field_setup_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/popups/popup_manager.h"
#include "gui/selection_window/selection_window.h"
#include "packets/gps_status_block.h"
#include "packets/gui_live_records.h"

namespace Gui::test {
namespace {

using Screen = ConfigFieldScreen;

constexpr int kFieldWindow = 49;
constexpr Pixel kButtonFace{9, 100, 33};

class ConfigFieldScreenTest : public FieldSetupTest {
 protected:
  // Shown from the Setup tab, as its Field panel does (without an item).
  static Screen& shown_screen(int param2 = 0) { return shown_from<Screen>(11, kFieldWindow, 0, param2); }
  static std::string value_of(Screen& screen, int index) { return text_in(screen.button(index).value_box()); }
  static void tap_button(Screen& screen, int index) { tap_rect(screen.button(index).rect()); }
  static void type(Screen& screen, const char* text) {
    SelectionWindow& editor = screen.selection_window();
    editor.set_edit_text(editor.max_length(), text);
  }
  static void tap_back() { tap(590, 432); }
  // South browsed on a planter whose active rows draw an activation warning.
  void show_south_with_a_warning() {
    fill_store();
    veltrin::config::PlanterConfig config;
    config.mutable_planter()->set_num_rows(4);
    for (int r = 0; r < 4; ++r) config.mutable_planter()->add_row_active(true);
    use_config(config);
    browse(kSouthUuid);
  }

  EditResult result_;
};

TEST_F(ConfigFieldScreenTest, TheMainViewShowsTheBrowsedFieldOnItsButtons) {
  fill_store();
  Screen& screen = shown_screen();
  ASSERT_EQ(current_window_id(), kFieldWindow);
  EXPECT_EQ(text_in(screen.title_box()), "Field Setup");
  EXPECT_EQ(value_of(screen, Screen::kClientFarmButton), "Ann");
  EXPECT_EQ(text_in(screen.button(Screen::kClientFarmButton).units_box()), "Home");
  EXPECT_EQ(value_of(screen, Screen::kFieldNameButton), "North");
  EXPECT_EQ(value_of(screen, Screen::kEntranceButton), "41.50000\n-93.25000");
  EXPECT_EQ(value_of(screen, Screen::kNumberButton), "7");
  EXPECT_EQ(value_of(screen, Screen::kTillageButton), "No-Till");
  EXPECT_EQ(value_of(screen, Screen::kSizeButton), "12.5");
  EXPECT_EQ(text_in(screen.button(Screen::kSizeButton).label_box()), "Field Acres");
  EXPECT_EQ(text_in(screen.enter_box()), "Enter");  // North is the active field
  EXPECT_EQ(text_in(screen.up_box()), "Delete\nField");
  EXPECT_EQ(text_in(screen.down_box()), "Delete\nCoverage\nMap");
  EXPECT_EQ(screen.button(Screen::kClientButton).style(), kHiddenButtonStyle);

  ImageSurface image;
  screen.draw(image.cr());
  for (int index = Screen::kClientFarmButton; index <= Screen::kSizeButton; ++index) {
    const Rect& r = screen.button(index).rect();
    EXPECT_EQ(image.at(r.x + 3, r.y + r.h - 4), kButtonFace) << index;
  }
  browse(kSouthUuid);
  EXPECT_EQ(value_of(screen, Screen::kFieldNameButton), "South");
  EXPECT_EQ(text_in(screen.enter_box()), "Make\nActive");
}

TEST_F(ConfigFieldScreenTest, MetricUnitsShowAndTakeHectares) {
  fill_store(true, true, 10.0);
  post_units(true);
  set_store_metric(true);
  Screen& screen = shown_screen();
  EXPECT_EQ(text_in(screen.button(Screen::kSizeButton).label_box()), "Field Hectares");
  EXPECT_EQ(value_of(screen, Screen::kSizeButton), "4.0");
  tap_button(screen, Screen::kSizeButton);
  ASSERT_EQ(screen.current_item(), Screen::kFieldSize);
  EXPECT_EQ(screen.selection_window().edit_text(), "4.0");
  type(screen, "4.0");
  tap_enter();
  EXPECT_EQ(screen.current_item(), Screen::kMainView);
  EXPECT_TRUE(run_store_operations().notices.empty());
  pb::FieldConfig stored;
  ASSERT_TRUE(stored_field(kNorthUuid, &stored));
  EXPECT_NEAR(stored.size(), 9.884, 0.0005);
  pb::FieldConfig saved;
  ASSERT_TRUE(saved_field(kNorthUuid, &saved));
  EXPECT_NEAR(saved.size(), 9.884, 0.0005);
}

TEST_F(ConfigFieldScreenTest, TheNameQuestionLeadsToTheRenameEntryOrTheFieldList) {
  fill_store();
  Screen& screen = shown_screen();
  tap_button(screen, Screen::kFieldNameButton);
  const std::vector<std::string> asked = popup_messages();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Do you want to EDIT this field name?  Select No to select another field.");
  screen.on_popup_answer(Screen::kNameTag, 2);
  EXPECT_EQ(screen.current_item(), Screen::kSelectField);
  tap_back();
  show_window(kFieldWindow, 0, 0, 1, -1);
  screen.on_popup_answer(Screen::kNameTag, 1);
  ASSERT_EQ(screen.current_item(), Screen::kFieldName);
  EXPECT_EQ(screen.selection_window().edit_text(), "North");
  EXPECT_EQ(screen.selection_window().max_length(), 30);
  type(screen, "North 40");
  tap_enter();
  EXPECT_TRUE(run_store_operations().notices.empty());
  EXPECT_EQ(value_of(screen, Screen::kFieldNameButton), "North 40");
  pb::FieldConfig saved;
  ASSERT_TRUE(saved_field(kNorthUuid, &saved));
  EXPECT_EQ(saved.name(), "North 40");
}

TEST_F(ConfigFieldScreenTest, EmptyNamesAreRefusedAndTheEntryStaysOpen) {
  fill_store();
  Screen& screen = shown_screen();
  for (int item : {Screen::kNewFieldName, Screen::kFieldName}) {
    SCOPED_TRACE(item);
    screen.select_item(item, -1, 0);
    type(screen, "");
    tap_enter();
    EXPECT_EQ(popup_messages(), std::vector<std::string>{"A unique field name is required."});
    EXPECT_EQ(screen.current_item(), item);
    EXPECT_TRUE((*manager_)->take_store_edits().empty());
  }
}

TEST_F(ConfigFieldScreenTest, AStoreRefusalComesBackAsANotice) {
  fill_store();
  Screen& screen = shown_screen();
  screen.select_item(Screen::kFieldName, -1, 0);
  type(screen, "South");
  tap_enter();
  const StoreOutcome outcome = run_store_operations();
  ASSERT_EQ(outcome.notices.size(), 1u);
  EXPECT_NE(outcome.notices[0].find("unique"), std::string::npos) << outcome.notices[0];
  pb::FieldConfig stored;
  ASSERT_TRUE(stored_field(kNorthUuid, &stored));
  EXPECT_EQ(stored.name(), "North");
}

TEST_F(ConfigFieldScreenTest, UseCurrentGpsStoresBothCoordinatesOfTheFix) {
  fill_store();
  gps_status fix{};
  fix.latitude = 41.123456;
  fix.longitude = -89.654321;
  post_block(GUI_DATA_IN_GPS_STATE, fix);
  gui_data()->tick();
  Screen& screen = shown_screen();
  tap_button(screen, Screen::kEntranceButton);
  ASSERT_EQ(screen.current_item(), Screen::kEntranceLatitude);
  EXPECT_EQ(text_in(screen.up_box()), "Use\nCurrent\nGPS");
  tap_up();
  EXPECT_EQ(screen.current_item(), Screen::kMainView);
  EXPECT_TRUE(run_store_operations().notices.empty());
  EXPECT_EQ(value_of(screen, Screen::kEntranceButton), "41.12346\n-89.65432");
}

TEST_F(ConfigFieldScreenTest, TheLatitudeEntryLeadsToTheLongitudeAndBackReturns) {
  fill_store();
  Screen& screen = shown_screen();
  tap_button(screen, Screen::kEntranceButton);
  EXPECT_EQ(screen.selection_window().edit_text(), "41.50000");
  type(screen, "42.25");
  tap_enter();
  ASSERT_EQ(screen.current_item(), Screen::kEntranceLongitude);
  EXPECT_EQ(screen.selection_window().edit_text(), "-93.25000");
  tap_back();
  EXPECT_EQ(screen.current_item(), Screen::kEntranceLatitude);
  run_store_operations();
  pb::FieldConfig stored;
  ASSERT_TRUE(stored_field(kNorthUuid, &stored));
  EXPECT_DOUBLE_EQ(stored.entrance_latitude(), 42.25);
}

TEST_F(ConfigFieldScreenTest, TheTillageListPreselectsOtherForOwnTextAndOpensTheTextEntry) {
  fill_store();
  browse(kSouthUuid);  // tillage "Ridge"
  Screen& screen = shown_screen();
  tap_button(screen, Screen::kTillageButton);
  ASSERT_EQ(screen.current_item(), Screen::kTillageList);
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.row_count(), 5);
  EXPECT_EQ(editor.text_at(0, 0), "Conventional");
  EXPECT_EQ(editor.text_at(4, 0), "Other");
  EXPECT_EQ(editor.selected_row(), 4);
  screen.apply_choice(nullptr, Screen::kTillageList, 1, "No-Till", -1, &result_);
  run_store_operations();
  pb::FieldConfig stored;
  ASSERT_TRUE(stored_field(kSouthUuid, &stored));
  EXPECT_EQ(stored.tillage(), "No-Till");
  EXPECT_EQ(screen.apply_choice(nullptr, Screen::kTillageList, 4, "Other", -1, &result_), Screen::kTillageText);
  screen.select_item(Screen::kTillageText, -1, 0);
  EXPECT_EQ(screen.selection_window().max_length(), 20);
}

TEST_F(ConfigFieldScreenTest, TheFieldListHoldsTheFarmsFieldsAndPicksOne) {
  fill_store();
  Screen& screen = shown_screen(Screen::kSelectField);
  ASSERT_EQ(screen.current_item(), Screen::kSelectField);
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.row_count(), 2);
  EXPECT_EQ(editor.text_at(0, 0), "North");
  EXPECT_EQ(editor.text_at(1, 0), "South");
  EXPECT_EQ(editor.selected_row(), 0);
  EXPECT_EQ(screen.button(Screen::kClientButton).style(), 10);
  EXPECT_EQ(text_in(screen.button(Screen::kClientButton).value_box()), "Ann");
  EXPECT_EQ(text_in(screen.enter_box()), "Create\nNew");
  tap_enter();
  EXPECT_EQ(screen.current_item(), Screen::kNewFieldName);
  screen.select_item(Screen::kSelectField, -1, 0);
  EXPECT_EQ(screen.apply_choice(nullptr, Screen::kSelectField, 1, "South", -1, &result_), Screen::kMainView);
  gui_data()->tick();
  EXPECT_EQ(gui_data()->cff_selection().field().uuid(), kSouthUuid);
}

// Make Active tapped after a field was picked from the list but before the
// GUI data shows it: the tap waits for the pick, then makes the picked field
// active. Shown before the pick: the active field (whose Make Active only
// returns) or no field (whose uuid selects nothing).
struct PickedThenActivatedCase {
  const char* name;
  bool active_field_shown;
};

class PickedThenActivatedTest : public ConfigFieldScreenTest,
                                public testing::WithParamInterface<PickedThenActivatedCase> {};

TEST_P(PickedThenActivatedTest, MakeActiveBeforeThePickShowsActivatesThePickedField) {
  fill_store();
  if (!GetParam().active_field_shown) {
    ASSERT_TRUE(FieldConfig::set_current_field_locked(nullptr));
    settle_selection();
  }
  Screen& screen = shown_screen(Screen::kSelectField);
  ASSERT_EQ(screen.apply_choice(nullptr, Screen::kSelectField, 1, "South", -1, &result_), Screen::kMainView);
  screen.select_item(Screen::kMainView, -1, 0);
  tap_enter();
  EXPECT_TRUE((*manager_)->take_store_edits().empty());
  EXPECT_EQ(current_window_id(), kFieldWindow);
  gui_data()->tick();
  const StoreOutcome outcome = run_store_operations();
  EXPECT_TRUE(outcome.notices.empty()) << outcome.notices.front();
  EXPECT_EQ(outcome.jumps, std::vector<int>{11});
  pb::FieldConfig stored;
  ASSERT_TRUE(stored_field(kSouthUuid, &stored));
  EXPECT_TRUE(stored.selected());
  ASSERT_TRUE(saved_field(kSouthUuid, &stored));
  EXPECT_TRUE(stored.selected());
  // A later update holds nothing more to activate.
  gui_data()->tick();
  EXPECT_TRUE((*manager_)->take_store_edits().empty());
}

INSTANTIATE_TEST_SUITE_P(ShownBeforeThePick, PickedThenActivatedTest,
                         testing::Values(PickedThenActivatedCase{"TheActiveField", true},
                                         PickedThenActivatedCase{"NoField", false}),
                         [](const testing::TestParamInfo<PickedThenActivatedCase>& case_info) {
                           return std::string(case_info.param.name);
                         });

TEST_F(ConfigFieldScreenTest, ANewFieldIsCreatedUnderTheClientAndFarm) {
  fill_store();
  Screen& screen = shown_screen();
  screen.select_item(Screen::kNewFieldName, -1, 0);
  type(screen, "West");
  tap_enter();
  EXPECT_TRUE(run_store_operations().notices.empty());
  std::string client = "Ann", farm = "Home";
  const pb::ClientFarmFieldConfig home = FieldConfig::farm_fields_view(&client, &farm);
  ASSERT_EQ(home.client(0).farm(0).field_size(), 3);
  EXPECT_EQ(gui_data()->cff_selection().field().name(), "West");
}

// Make Active tapped after Create New but before the store's record of the
// new field comes: South, shown and not active, is not made active; the tap
// waits and makes the new field active once it shows. A name the store
// refuses brings no field: the waiting tap goes with the refusal and a
// later one acts on South.
struct CreatedThenActivatedCase {
  const char* name;
  const char* entered;
  bool created;
};

class CreatedThenActivatedTest : public ConfigFieldScreenTest,
                                 public testing::WithParamInterface<CreatedThenActivatedCase> {};

TEST_P(CreatedThenActivatedTest, MakeActiveBeforeTheNewFieldShowsWaitsForIt) {
  fill_store();
  browse(kSouthUuid);
  Screen& screen = shown_screen();
  screen.select_item(Screen::kNewFieldName, -1, 0);
  type(screen, GetParam().entered);
  tap_enter();
  ASSERT_EQ(screen.current_item(), Screen::kMainView);
  tap_enter();
  std::vector<veltrin::config::StoreEdit> edits = (*manager_)->take_store_edits();
  ASSERT_EQ(edits.size(), 1u);  // the creation; the tap waits
  EXPECT_EQ(current_window_id(), kFieldWindow);
  for (veltrin::config::StoreEdit& edit : edits) edit();
  const StoreOutcome created = take_outcome();
  pb::FieldConfig stored;
  if (GetParam().created) {
    EXPECT_TRUE(created.notices.empty()) << created.notices.front();
    const pb::FieldConfig shown = gui_data()->cff_selection().field();
    ASSERT_EQ(shown.name(), GetParam().entered);
    const StoreOutcome activated = run_store_operations();
    EXPECT_TRUE(activated.notices.empty()) << activated.notices.front();
    EXPECT_EQ(activated.jumps, std::vector<int>{11});
    ASSERT_TRUE(stored_field(shown.uuid(), &stored));
    EXPECT_TRUE(stored.selected());
    ASSERT_TRUE(stored_field(kSouthUuid, &stored));
    EXPECT_FALSE(stored.selected());
    return;
  }
  ASSERT_EQ(created.notices.size(), 1u);
  EXPECT_NE(created.notices[0].find("unique"), std::string::npos) << created.notices[0];
  gui_data()->tick();
  EXPECT_TRUE((*manager_)->take_store_edits().empty());
  ASSERT_TRUE(stored_field(kSouthUuid, &stored));
  EXPECT_FALSE(stored.selected());
  tap_enter();
  EXPECT_EQ(run_store_operations().jumps, std::vector<int>{11});
  ASSERT_TRUE(stored_field(kSouthUuid, &stored));
  EXPECT_TRUE(stored.selected());
}

INSTANTIATE_TEST_SUITE_P(NewFieldName, CreatedThenActivatedTest,
                         testing::Values(CreatedThenActivatedCase{"Created", "West", true},
                                         CreatedThenActivatedCase{"Refused", "North", false}),
                         [](const testing::TestParamInfo<CreatedThenActivatedCase>& case_info) {
                           return std::string(case_info.param.name);
                         });

TEST_F(ConfigFieldScreenTest, MakingAFieldActiveWhileASnapshotRunsAsksFirst) {
  fill_store();
  browse(kSouthUuid);
  post_block(GUI_DATA_IN_SNAPSHOT_STATUS, GuiSnapshotStatusRecord{1, 20});
  gui_data()->tick();
  Screen& screen = shown_from<Screen>(2, kFieldWindow);
  tap_enter();
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"One or more snapshots are in progress.  Would you like to "
                                                       "abort the snapshots and proceed with the configuration "
                                                       "change?"});
  EXPECT_TRUE((*manager_)->take_store_edits().empty());
  screen.on_popup_answer(Screen::kActivateTag, 2);
  EXPECT_TRUE((*manager_)->take_store_edits().empty());
  screen.on_popup_answer(Screen::kActivateTag, 1);
  const StoreOutcome outcome = run_store_operations();
  EXPECT_TRUE(outcome.notices.empty());
  EXPECT_EQ(outcome.jumps, std::vector<int>{2});  // the window it was entered from
  pb::FieldConfig stored;
  ASSERT_TRUE(stored_field(kSouthUuid, &stored));
  EXPECT_TRUE(stored.selected());
}

TEST_F(ConfigFieldScreenTest, ActivationWarningsLeadToTheHybridsScreen) {
  show_south_with_a_warning();
  Screen& screen = shown_from<Screen>(2, kFieldWindow);
  tap_enter();
  const StoreOutcome outcome = run_store_operations();
  ASSERT_EQ(outcome.notices.size(), 1u);
  EXPECT_EQ(outcome.notices[0].rfind("Warning:  Rows ", 0), 0u) << outcome.notices[0];
  EXPECT_EQ(outcome.jumps, std::vector<int>{18});
  EXPECT_EQ(screen.return_window(), 18);
}

TEST_F(ConfigFieldScreenTest, TheActivationWarningShowsOverTheHybridsScreen) {
  show_south_with_a_warning();
  shown_from<Screen>(2, kFieldWindow);
  tap_enter();
  for (veltrin::config::StoreEdit& edit : (*manager_)->take_store_edits()) edit();
  gui_data()->tick();
  EXPECT_EQ(get_current_window(), 18);
  EXPECT_TRUE(popup_shown());
}

TEST_F(ConfigFieldScreenTest, MakingTheActiveFieldActiveOnlyReturns) {
  fill_store();
  shown_from<Screen>(2, kFieldWindow);
  tap_enter();
  EXPECT_TRUE((*manager_)->take_store_edits().empty());
  EXPECT_EQ(current_window_id(), 2);
}

TEST_F(ConfigFieldScreenTest, WhileABoundaryIsRecordedNoFieldIsMadeActive) {
  fill_store();
  browse(kSouthUuid);
  gui_data()->set_boundary_state(2);
  shown_screen();
  tap_enter();
  EXPECT_EQ(popup_messages(),
            std::vector<std::string>{"The field cannot be changed while a boundary is being recorded."});
  EXPECT_TRUE((*manager_)->take_store_edits().empty());
}

TEST_F(ConfigFieldScreenTest, DeletingTheOnlyFieldIsRefusedAndAnotherIsRemoved) {
  struct Case {
    bool others;
    const char* deleted_uuid;
    bool removed;
  };
  for (const Case& c : {Case{false, kNorthUuid, false}, Case{true, kSouthUuid, true}}) {
    SCOPED_TRACE(c.deleted_uuid);
    clear_store();
    fill_store(c.others, c.others);
    browse(c.deleted_uuid);
    Screen& screen = shown_screen();
    tap_up();
    ASSERT_EQ(popup_messages().size(), 1u);
    screen.on_popup_answer(Screen::kDeleteTag, 1);
    ASSERT_EQ(popup_messages().size(), 1u);
    EXPECT_TRUE((*manager_)->take_store_edits().empty());
    screen.on_popup_answer(Screen::kDeleteConfirmTag, 1);
    const StoreOutcome outcome = run_store_operations();
    pb::FieldConfig stored;
    EXPECT_EQ(stored_field(c.deleted_uuid, &stored), !c.removed);
    if (c.removed) {
      EXPECT_TRUE(outcome.notices.empty());
      EXPECT_EQ(outcome.jumps, std::vector<int>{11});
      std::string client = "Ann", farm = "Home";
      const pb::ClientFarmFieldConfig home = FieldConfig::farm_fields_view(&client, &farm);
      ASSERT_EQ(home.client(0).farm(0).field_size(), 1);
      EXPECT_EQ(home.client(0).farm(0).field(0).uuid(), kNorthUuid);
      pb::FieldConfig saved;
      EXPECT_FALSE(saved_field(kSouthUuid, &saved));
    } else {
      EXPECT_EQ(outcome.notices, std::vector<std::string>{"Error deleting field."});
      EXPECT_TRUE(outcome.jumps.empty());
    }
  }
}

TEST_F(ConfigFieldScreenTest, DeletingAnotherFieldsCoverageRemovesItsFiles) {
  fill_store();
  browse(kSouthUuid);
  const std::string folder = std::string("data/") + kSouthUuid;
  std::filesystem::create_directories(folder);
  for (const char* name : {"planted.tm", "overplanted.tm", "passlines.vec", "notes.txt"})
    write_file_text(folder + "/" + name, "x");
  Screen& screen = shown_screen();
  tap_down();
  ASSERT_EQ(popup_messages().size(), 1u);
  screen.on_popup_answer(Screen::kCoverageTag, 2);
  EXPECT_TRUE((*manager_)->take_store_edits().empty());
  screen.on_popup_answer(Screen::kCoverageTag, 1);
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"Coverage data for this field has been deleted."});
  run_store_operations();
  EXPECT_FALSE(std::filesystem::exists(folder + "/planted.tm"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/passlines.vec"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/notes.txt"));
}

TEST_F(ConfigFieldScreenTest, AMovedFieldEndsUnderTheClientAndFarmPickedOnTheMoveScreens) {
  fill_store();
  browse(kSouthUuid);
  Screen& screen = shown_screen();
  tap_button(screen, Screen::kClientFarmButton);
  ASSERT_EQ(popup_messages().size(), 1u);
  screen.on_popup_answer(Screen::kMoveTag, 1);
  EXPECT_EQ(current_window_id(), 55);
  EXPECT_EQ(screen.move_copy().field().uuid(), kSouthUuid);
  ASSERT_EQ(FieldConfig::cff_select_farm("Ann", "Away"), 1);
  gui_data()->tick();
  show_window(54, 0, 0, 1, -1);
  show_window(kFieldWindow, 0, 0, 1, -1);
  EXPECT_TRUE(screen.move_copy().field().uuid().empty());
  EXPECT_TRUE(run_store_operations().notices.empty());
  pb::FieldConfig stored;
  std::string farm;
  ASSERT_TRUE(stored_field(kSouthUuid, &stored, &farm));
  EXPECT_EQ(farm, "Ann/Away");
  EXPECT_EQ(gui_data()->cff_selection().field().uuid(), kSouthUuid);
}

TEST_F(ConfigFieldScreenTest, WithoutClientOrFarmTheClientOrFarmScreenOpens) {
  struct Case {
    const char* client;
    const char* farm;
    int window;
  };
  for (const Case& c : {Case{"", "", 51}, Case{"Ann", "", 50}}) {
    pb::ClientFarmFieldSingleConfig selection;
    selection.mutable_client()->set_name(c.client);
    selection.mutable_farm()->set_name(c.farm);
    post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
    gui_data()->tick();
    show_window(11, 0, 0, 1, -1);
    show_window(kFieldWindow, 0, 0, 1, -1);
    EXPECT_EQ(current_window_id(), c.window) << c.client;
  }
}

}  // namespace
}  // namespace Gui::test
