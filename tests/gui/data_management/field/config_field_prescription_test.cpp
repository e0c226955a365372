// The seeding prescription side of the field setup screen over a planter
// of three seed drives and one liquid drive and shapefiles the test
// writes: the file list of the field's folder and "./mapping", one
// attribute for all seed motors or motor by motor, then the liquid motors
// with the liquid scale's change set, the save and its notices (the zones
// whose rate holds no number among them), clearing, the Fendrix question
// and the sidedress save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/cff/prescriptions/cff_attributes.h"
#include "gui/config_screen/field_setup_fixture.h"
#include "gui/data_management/data_screen_fixture.h"
#include "gui/data_management/field/config_field_screen.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

using Screen = ConfigFieldScreen;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;
using DriveState = veltrin::config::PlanterConfig_VariableRate_DriveSection;

// Drive sections: three seeding, then one fluid (or, for sidedress, the
// fluid one first and a disabled one at slot 1, and with a second liquid
// drive a granular one at slot 2).
veltrin::config::PlanterConfig drives(bool sidedress, bool second_liquid = false) {
  veltrin::config::PlanterConfig config;
  // With no rows there is no active row without a hybrid, so no activation warning gets in the
  // way; compare two_tanks.
  config.mutable_planter()->set_num_rows(0);
  VariableRate* rate = config.mutable_variable_rate();
  if (sidedress) {
    // Sidedress drives live in a list of their own, so the planting list stays empty and this
    // setup has no seed motors at all.
    rate->set_config_mode(VariableRate::VR_CONFIG_SIDEDRESS);
    rate->add_sidedress_drive_section()->set_state(DriveState::VR_DRIVE_STATE_FLUID);
    rate->add_sidedress_drive_section()->set_state(DriveState::VR_DRIVE_STATE_DISABLED);
    if (second_liquid) rate->add_sidedress_drive_section()->set_state(DriveState::VR_DRIVE_STATE_GRANULAR);
  } else {
    // The slot in the list is the motor number the tests use: 0 to 2 are the seed motors and 3 is
    // the liquid one.
    for (int i = 0; i < 3; ++i) rate->add_planting_drive_section()->set_state(DriveState::VR_DRIVE_STATE_SEEDING);
    rate->add_planting_drive_section()->set_state(DriveState::VR_DRIVE_STATE_FLUID);
  }
  // Starts at 3 so that a save which sets the scale to 1 shows up as a change.
  rate->set_liquid_prescription_scale(3);
  return config;
}

// Each test begins with two prescriptions in two places, rx_a in the shared mapping folder and own
// in the north field's folder, and chooses its drives when it shows the screen.
class ConfigFieldPrescriptionTest : public FieldSetupTest {
 protected:
  void SetUp() override {
    FieldSetupTest::SetUp();
    // A skip in the base class ends only the base SetUp, so it has to be asked for here before any
    // files are written.
    if (IsSkipped()) return;
    fill_store();
    write_test_prescription("mapping/rx_a");
    write_test_prescription(std::string("data/") + kNorthUuid + "/own");
  }
  Screen& shown_screen(bool sidedress = false, bool second_liquid = false) {
    // The drives and the system mode are set before the screen is shown, because they decide which
    // attribute lists it walks through.
    use_config(drives(sidedress, second_liquid));
    if (sidedress) post_system_mode(2);
    return shown_from<Screen>(11, 49);
  }
  static std::vector<std::string> rows(Screen& screen) {
    std::vector<std::string> names;
    SelectionWindow& editor = screen.selection_window();
    for (int row = 0; row < editor.row_count(); ++row) names.push_back(editor.text_at(row, 0));
    return names;
  }
  // Chooses the row with that text and presses Enter.
  static void accept(Screen& screen, const std::string& text) {
    SelectionWindow& editor = screen.selection_window();
    for (int row = 0; row < editor.row_count(); ++row) {
      if (editor.text_at(row, 0) == text) editor.select_row(row);
    }
    // If no row has the text, the selection is still on another row, and the assertion returns
    // before Enter can accept it. It ends only this helper; the test itself goes on.
    ASSERT_EQ(editor.selected_text(), text);
    tap_enter();
  }
  // Reads the store, so edits must have been run first. A motor set to none gives an empty text.
  static std::string attribute(const std::string& uuid, unsigned motor, unsigned tank = 0) {
    pb::FieldConfig field;
    EXPECT_TRUE(stored_field(uuid, &field));
    return FieldConfig::prescription_attribute_for_tank(field, motor, tank);
  }
};

TEST_F(ConfigFieldPrescriptionTest, OneAttributeForAllSeedMotorsThenTheLiquidMotorIsSavedWithTheScale) {
  Screen& screen = shown_screen();
  tap_rect(screen.button(Screen::kPrescriptionButton).rect());
  ASSERT_EQ(screen.current_item(), Screen::kPrescriptionFiles);
  // The none row comes first, then the files of both folders in one list: own from the field's
  // folder, rx_a from the mapping folder.
  EXPECT_EQ(rows(screen), (std::vector<std::string>{"** None ** (No Prescription Map)", "own", "rx_a"}));
  EXPECT_EQ(screen.selection_window().selected_row(), 0);
  accept(screen, "rx_a");
  ASSERT_EQ(screen.current_item(), Screen::kSeedAttributeAll);
  // The list shows the bare name, while the selection and the store keep it with a prefix: rx_a
  // becomes M/rx_a.
  EXPECT_EQ(screen.selected_file(), "M/rx_a");
  EXPECT_EQ(rows(screen), (std::vector<std::string>{"** None **", "SEED_RATE", "FERT"}));
  EXPECT_EQ(screen.button(Screen::kPerMotorButton).style(), 10);
  accept(screen, "SEED_RATE");
  ASSERT_EQ(screen.current_item(), Screen::kLiquidAttributeAll);
  EXPECT_TRUE((*manager_)->take_store_edits().empty());  // nothing saved before the last motor
  accept(screen, "FERT");
  EXPECT_EQ(screen.current_item(), Screen::kMainView);
  const std::vector<veltrin::config::PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // The liquid attribute was the last one needed, and accepting it also committed a planter change
  // that takes the scale from 3 to 1.
  EXPECT_EQ(changes[0].variable_rate().liquid_prescription_scale(), 1u);
  EXPECT_TRUE(run_store_operations().notices.empty());
  // The one choice for all seed motors is written out to each of them.
  for (unsigned motor : {0u, 1u, 2u}) EXPECT_EQ(attribute(kNorthUuid, motor), "SEED_RATE") << motor;
  EXPECT_EQ(attribute(kNorthUuid, 3), "FERT");
  pb::FieldConfig saved;
  ASSERT_TRUE(saved_field(kNorthUuid, &saved));
  EXPECT_EQ(saved.prescription_name(), "M/rx_a");
  // The panel: the button shows the file, the first three motors their attribute.
  EXPECT_EQ(text_in(screen.button(Screen::kPrescriptionButton).value_box()), "rx_a");
  // Each motor has two boxes, number and attribute, starting at 19: motor 0 uses 19 and 20, and
  // motor 2 has its number in 19 + 2 * 2 = 23. The numbers shown count from 1.
  EXPECT_EQ(text_in(screen.text_box(19)), "1");
  EXPECT_EQ(text_in(screen.text_box(20)), "SEED_RATE");
  EXPECT_EQ(text_in(screen.text_box(23)), "3");
  EXPECT_FALSE(screen.per_motor());
}

TEST_F(ConfigFieldPrescriptionTest, MotorByMotorWalksTheSeedMotorsThenTheLiquidOneAndBack) {
  Screen& screen = shown_screen();
  screen.select_item(Screen::kPrescriptionFiles, -1, 1);
  accept(screen, "own");
  ASSERT_EQ(screen.current_item(), Screen::kSeedAttributeAll);
  tap_rect(screen.button(Screen::kPerMotorButton).rect());
  ASSERT_EQ(screen.current_item(), Screen::kSeedAttributeMotor);
  // Motors count from 0 in the code and from 1 in the title, so motor 0 is shown as Motor 1.
  EXPECT_EQ(screen.current_motor(), 0);
  EXPECT_EQ(text_in(screen.selection_window().title_box()), "Select Seeding Prescription Attribute - Motor 1");
  accept(screen, "SEED_RATE");
  EXPECT_EQ(screen.current_motor(), 1);
  accept(screen, "FERT");
  EXPECT_EQ(screen.current_motor(), 2);
  accept(screen, "** None **");
  // Motor 2 was the last seed motor, so the next step changes the item as well and goes on with
  // the liquid drive in slot 3.
  ASSERT_EQ(screen.current_item(), Screen::kLiquidAttributeMotor);
  EXPECT_EQ(screen.current_motor(), 3);
  tap(590, 432);  // Back: the last seed motor
  EXPECT_EQ(screen.current_item(), Screen::kSeedAttributeMotor);
  EXPECT_EQ(screen.current_motor(), 2);
  tap(590, 432);
  EXPECT_EQ(screen.current_motor(), 1);
  // The walk resumes at motor 1: FERT goes to motor 1, none to motor 2 and FERT to motor 3. Motor
  // 0 keeps the SEED_RATE given before the steps back.
  accept(screen, "FERT");
  accept(screen, "** None **");
  accept(screen, "FERT");
  EXPECT_EQ(screen.current_item(), Screen::kMainView);
  run_store_operations();
  EXPECT_EQ(attribute(kNorthUuid, 0), "SEED_RATE");
  EXPECT_EQ(attribute(kNorthUuid, 1), "FERT");
  // None replaces nothing with a placeholder: the stored attribute is simply empty.
  EXPECT_EQ(attribute(kNorthUuid, 2), "");
  EXPECT_EQ(attribute(kNorthUuid, 3), "FERT");
  EXPECT_TRUE(screen.per_motor());
}

TEST_F(ConfigFieldPrescriptionTest, SavingTellsWhichOtherPrescriptionsWereCleared) {
  struct Case {
    bool kdose;
    bool insecticide;
    const char* notice;  // null: none
  };
  const Case cases[] = {
      {true, true,
       "Since the system currently only supports one unique prescription name, the kDose HD and kRotor Insecticide "
       "prescriptions have been cleared."},
      {true, false,
       "Since the system currently only supports one unique prescription name, the kDose HD prescription has been "
       "cleared."},
      {false, true,
       "Since the system currently only supports one unique prescription name, the kRotor Insecticide prescription "
       "has been cleared."},
      {false, false, nullptr},
  };
  Screen& screen = shown_screen();
  bool own = false;  // a file other than the one stored, each time
  for (const Case& c : cases) {
    // Numbers the cases by their two flags: 3 for both, 2 for kDose alone, 1 for insecticide
    // alone, 0 for neither.
    SCOPED_TRACE(c.kdose * 2 + c.insecticide);
    // The files alternate own, rx_a, own, rx_a, so no pass picks the file the pass before it
    // stored.
    own = !own;
    {
      std::lock_guard<std::mutex> lock(cff_store().lock);
      for (pb::FieldConfig& field : *cff_store().config.mutable_client(0)->mutable_farm(0)->mutable_field()) {
        if (field.uuid() != kNorthUuid) continue;
        // M/other differs from both files the test picks, so saving has to clear it; an empty name
        // leaves nothing to clear or to tell.
        field.set_kdose_prescription_name(c.kdose ? "M/other" : "");
        field.set_insecticide_prescription_name(c.insecticide ? "M/other" : "");
      }
    }
    screen.select_item(Screen::kPrescriptionFiles, -1, 1);
    accept(screen, own ? "own" : "rx_a");
    accept(screen, "SEED_RATE");
    accept(screen, "FERT");
    committed();
    const StoreOutcome outcome = run_store_operations();
    EXPECT_EQ(outcome.notices, c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
  }
}

TEST_F(ConfigFieldPrescriptionTest, TheNoneRowClearsThePrescription) {
  {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    cff_store().config.mutable_client(0)->mutable_farm(0)->mutable_field(0)->set_prescription_name("M/rx_a");
  }
  // The name was written straight into the store, so the field is browsed again before the screen
  // is shown and expected to display it.
  browse(kNorthUuid);
  Screen& screen = shown_screen();
  EXPECT_EQ(text_in(screen.button(Screen::kPrescriptionButton).value_box()), "rx_a");
  screen.select_item(Screen::kPrescriptionFiles, -1, 1);
  // The list opens on the row of the stored file, not on the none row at the top.
  EXPECT_EQ(screen.selection_window().selected_text(), "rx_a");
  accept(screen, "** None ** (No Prescription Map)");
  // Without a file there are no attributes to ask for, so the none row leads straight back to the
  // main view.
  EXPECT_EQ(screen.current_item(), Screen::kMainView);
  run_store_operations();
  pb::FieldConfig stored;
  ASSERT_TRUE(stored_field(kNorthUuid, &stored));
  EXPECT_TRUE(stored.prescription_name().empty());
}

TEST_F(ConfigFieldPrescriptionTest, AFendrixScriptIsReplacedOnlyAfterYes) {
  {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    // The prefix S/ makes this a script, where the shapefiles of the other tests carry M/; it is
    // what brings up the question.
    cff_store().config.mutable_client(0)->mutable_farm(0)->mutable_field(0)->set_prescription_name("S/plan");
  }
  browse(kNorthUuid);
  Screen& screen = shown_screen();
  tap_rect(screen.button(Screen::kPrescriptionButton).rect());
  EXPECT_EQ(popup_messages(),
            std::vector<std::string>{"A Fendrix is assigned to this field. Are you sure you wish to remove it?"});
  EXPECT_EQ(screen.current_item(), Screen::kMainView);
  // Answer 2 keeps the script and the main view; only answer 1 opens the file list.
  screen.on_popup_answer(Screen::kFendrixTag, 2);
  EXPECT_EQ(screen.current_item(), Screen::kMainView);
  screen.on_popup_answer(Screen::kFendrixTag, 1);
  EXPECT_EQ(screen.current_item(), Screen::kPrescriptionFiles);
}

TEST_F(ConfigFieldPrescriptionTest, AFileWithoutAttributesReturnsToTheFileList) {
  std::filesystem::create_directories("mapping");
  // The name alone puts the file in the list. Its content is no shapefile, so choosing it yields
  // no attributes.
  write_file_text("mapping/broken.shp", "not a shapefile");
  Screen& screen = shown_screen();
  screen.select_item(Screen::kPrescriptionFiles, -1, 1);
  accept(screen, "broken");
  EXPECT_EQ(screen.current_item(), Screen::kPrescriptionFiles);
  EXPECT_EQ(screen.selection_window().selected_text(), "broken");
  const std::vector<std::string> notices = popup_messages();
  ASSERT_FALSE(notices.empty());
  // Only the last message is compared, since reading the damaged file may bring others before it.
  EXPECT_EQ(notices.back(), "Error, no attributes to map. At least one attribute is required for prescription files.");
  EXPECT_TRUE((*manager_)->take_store_edits().empty());
}

TEST_F(ConfigFieldPrescriptionTest, TheSidedressSaveTakesTheFirstLiquidMotorsAttribute) {
  Screen& screen = shown_screen(true);
  screen.select_item(Screen::kPrescriptionFiles, -1, 1);
  accept(screen, "rx_a");
  // There are no seed motors in this mode, so the file list is followed directly by the liquid
  // attributes.
  ASSERT_EQ(screen.current_item(), Screen::kLiquidAttributeAll);
  // Slot 0 is the only liquid drive and slot 1 is disabled, so a single attribute completes the
  // save.
  accept(screen, "FERT");
  EXPECT_EQ(screen.current_item(), Screen::kMainView);
  EXPECT_TRUE(run_store_operations().notices.empty());
  pb::FieldConfig stored;
  ASSERT_TRUE(stored_field(kNorthUuid, &stored));
  EXPECT_EQ(stored.sidedress_prescription_name(), "M/rx_a");
  EXPECT_EQ(stored.sidedress_prescription_attribute(), "FERT");
  // Sidedress has its own name and attribute in the field; the planting prescription must stay
  // untouched.
  EXPECT_TRUE(stored.prescription_name().empty());
}

TEST_F(ConfigFieldPrescriptionTest, TheSaveTellsHowManyZonesOfAnAttributeHoldNoNumber) {
  using namespace shapefile_fixture;
  // Three squares side by side are the three zones, matched in order by the three records written
  // next.
  write_shapes("mapping/rx_lots", {{square_ring(41.0, -93.0, 0.01, true)},
                                   {square_ring(41.0, -92.98, 0.01, true)},
                                   {square_ring(41.0, -92.96, 0.01, true)}});
  // Both columns are text, so they can hold values that are no numbers. SEED_RATE has lots, 32000
  // and an empty text, two zones without a number; FERT has 5, x and 5, one zone.
  write_records("mapping/rx_lots", {{"SEED_RATE", 'C'}, {"FERT", 'C'}}, {{"lots", "5"}, {"32000", "x"}, {"", "5"}});
  // The sidedress case uses FERT alone, so SEED_RATE is not reported there although the file is
  // the same. It stands last because shown_screen posts the sidedress mode and never posts another
  // one to undo it.
  const struct {
    bool sidedress;
    std::vector<const char*> picks;  // the file, then each attribute list's row
    std::vector<std::string> notices;
  } cases[] = {
      {false,
       {"rx_lots", "SEED_RATE", "FERT"},
       {"The attribute FERT holds no number in 1 zones of the prescription; they are read as 0.",
        "The attribute SEED_RATE holds no number in 2 zones of the prescription; they are read as 0."}},
      {false, {"rx_a", "SEED_RATE", "FERT"}, {}},
      {true,
       {"rx_lots", "FERT"},
       {"The attribute FERT holds no number in 1 zones of the prescription; they are read as 0."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.picks[0]) + (c.sidedress ? ", sidedress" : ""));
    Screen& screen = shown_screen(c.sidedress);
    screen.select_item(Screen::kPrescriptionFiles, -1, 1);
    for (const char* pick : c.picks) accept(screen, pick);
    EXPECT_EQ(screen.current_item(), Screen::kMainView);
    EXPECT_EQ(run_store_operations().notices, c.notices);
    pb::FieldConfig stored;
    ASSERT_TRUE(stored_field(kNorthUuid, &stored));
    // The name is looked up where the mode of this pass saves it, in the sidedress or the planting
    // field.
    EXPECT_EQ(c.sidedress ? stored.sidedress_prescription_name() : stored.prescription_name(),
              std::string("M/") + c.picks[0]);
    // Leaves the screen so that the next pass opens it afresh with its own drives.
    show_window(0, 0, 0, 1, -1);
  }
}

TEST_F(ConfigFieldPrescriptionTest, ARefusedLiquidScaleShowsItsMessageAndSavesNothing) {
  // This setup has liquid drives in slots 0 and 2, fluid and granular, with the disabled slot
  // between them.
  Screen& screen = shown_screen(true, true);
  screen.select_item(Screen::kPrescriptionFiles, -1, 1);
  accept(screen, "rx_a");
  accept(screen, "FERT");
  const std::vector<std::string> notices = popup_messages();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("Liquid Motor"), std::string::npos) << notices[0];
  // The screen stays on the attribute list after the refusal, and neither the field nor the
  // planter configuration is changed.
  EXPECT_EQ(screen.current_item(), Screen::kLiquidAttributeAll);
  EXPECT_TRUE((*manager_)->take_store_edits().empty());
  EXPECT_TRUE(committed().empty());
}

// Changes the shared settings in memory only, under their mutex. The screen learns of them through
// publish_display_settings.
void set_polygon_modes(int8_t boundary, int8_t prescription) {
  std::lock_guard<std::mutex> lock(display_config_mutex);
  display_config.boundary_poly_processing_mode = boundary;
  display_config.rx_poly_processing_mode = prescription;
}

// The display settings the manager hands the GUI data after a save, with
// the field announced again.
DisplayConfig stored_display_settings() {
  DisplayConfig settings;
  get_display_config(&settings);
  return settings;
}

// The settings and the field are both posted before the one tick, which lets the GUI data take
// them in together.
void publish_display_settings() {
  post_struct<GuiDisplayConfigPacket>(GUI_DATA_IN_DISPLAY_CONFIG, stored_display_settings());
  FieldConfig::publish_selected_field_locked(false);
  gui_data()->tick();
}

// Without a manager to save it the mode stays changed in memory, and the
// failed save is told.
TEST_F(ConfigFieldPrescriptionTest, EachFileListSetsItsPolygonModeAndShowsTheModeInForceYellow) {
  struct Case {
    int item;
    // True when the list sets the boundary mode. The other three lists share the prescription
    // mode.
    bool boundary;
  };
  // Jobs run inside the call that starts them, so the message of the failed save is already there
  // right after the tap.
  run_data_jobs_at_once();
  Screen& screen = shown_screen();
  for (const Case c : {Case{Screen::kBoundaryFiles, true}, Case{Screen::kPrescriptionFiles, false},
                       Case{Screen::kKDoseFiles, false}, Case{Screen::kInsecticideFiles, false}}) {
    SCOPED_TRACE(c.item);
    // Every pass starts with both modes at 0, the standard one, so a change made by the pass
    // before cannot hide a missing one.
    set_polygon_modes(0, 0);
    publish_display_settings();
    screen.select_item(c.item, -1, 1);
    ASSERT_EQ(screen.current_item(), c.item);
    SettingButton& standard = screen.button(Screen::kStandardPolygonButton);
    SettingButton& exterior = screen.button(Screen::kExteriorPolygonButton);
    EXPECT_EQ(standard.style(), 10);
    EXPECT_EQ(exterior.style(), 10);
    // Colour 8 marks the mode in force and 1 the other, so the two buttons must swap colours once
    // mode 1 is published.
    EXPECT_EQ(standard.label_colour(), 8);
    EXPECT_EQ(exterior.label_colour(), 1);
    tap_rect(exterior.rect());
    const DisplayConfig stored = stored_display_settings();
    // A tap in the boundary list must give 1 and 0, in the other lists 0 and 1: the mode that does
    // not belong to the list stays as it was.
    EXPECT_EQ(stored.boundary_poly_processing_mode, c.boundary ? 1 : 0);
    EXPECT_EQ(stored.rx_poly_processing_mode, c.boundary ? 0 : 1);
    EXPECT_EQ(popup_messages(), std::vector<std::string>{"Error setting the polygon processing mode."});
    publish_display_settings();
    EXPECT_EQ(screen.current_item(), c.item);
    EXPECT_EQ(standard.label_colour(), 1);
    EXPECT_EQ(exterior.label_colour(), 8);
    tap_rect(standard.rect());
    EXPECT_EQ(stored_display_settings().boundary_poly_processing_mode, 0);
    EXPECT_EQ(stored_display_settings().rx_poly_processing_mode, 0);
    // Takes away the message of the second failed save, so the next pass finds only its own.
    popup_messages();
    screen.select_item(Screen::kMainView, -1, 1);
  }
  // Outside the file lists the buttons are hidden.
  for (int item : {Screen::kMainView, Screen::kFieldName, Screen::kBoundaryAttribute}) {
    screen.select_item(item, -1, 1);
    EXPECT_EQ(screen.button(Screen::kStandardPolygonButton).style(), kHiddenButtonStyle) << item;
    EXPECT_EQ(screen.button(Screen::kExteriorPolygonButton).style(), kHiddenButtonStyle) << item;
  }
  // The job runner and the polygon modes outlive the test, so both are put back for the tests that
  // follow.
  set_data_job_runner(nullptr);
  set_polygon_modes(0, 0);
}

}  // namespace
}  // namespace Gui::test

namespace Gui::test {
namespace {

// A kSort planter in dual-hybrid mode with two seed drives; with rows, its
// active rows, without hybrids, draw an activation warning.
veltrin::config::PlanterConfig two_tanks(int rows = 0) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(rows);
  for (int r = 0; r < rows; ++r) config.mutable_planter()->add_row_active(true);
  config.mutable_planter()->set_drive_system(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
  VariableRate* rate = config.mutable_variable_rate();
  // Dual mode gives each motor two tanks, 0 and 1, each with an attribute of its own.
  rate->set_ksort_hybrid_mode(VariableRate::VR_KSORT_HYBRID_MODE_DUAL);
  // There are only seed drives, so no liquid attribute is asked for after the tanks.
  for (int i = 0; i < 2; ++i) rate->add_planting_drive_section()->set_state(DriveState::VR_DRIVE_STATE_SEEDING);
  return config;
}

// The configuration set here has no rows and so draws no activation warning; a test that needs the
// warning replaces it before showing the screen.
class TwoTankPrescriptionTest : public FieldSetupTest {
 protected:
  void SetUp() override {
    FieldSetupTest::SetUp();
    if (IsSkipped()) return;
    fill_store();
    write_test_prescription("mapping/rx_a");
    use_config(two_tanks());
  }
  static void accept(Screen& screen, const std::string& text) {
    SelectionWindow& editor = screen.selection_window();
    for (int row = 0; row < editor.row_count(); ++row) {
      if (editor.text_at(row, 0) == text) editor.select_row(row);
    }
    ASSERT_EQ(editor.selected_text(), text);
    tap_enter();
  }
  // The answer the leave check gives: the popup's text, answered with button.
  static std::string leave_answer(Screen& screen, int button, int* proceeded) {
    *proceeded = 0;
    // The callback records the answer it gets, so a value still at 0 means that it was never
    // called.
    screen.confirm_leave([proceeded](int answer) { *proceeded = answer; });
    // The popups are taken from the inbox before they are displayed, which lets the test run the
    // callback with the button it wants.
    std::vector<PostedPopup> popups = take_gui_inbox().popups;
    // When nothing has to be asked there is no popup, and the screen has called the callback by
    // itself.
    if (popups.empty()) return "";
    popups.back().popup.callback(button);
    return popups.back().popup.message;
  }
};

TEST_F(TwoTankPrescriptionTest, EachTankGetsItsAttributeThroughTheTankSummary) {
  Screen& screen = shown_from<Screen>(11, 49);
  screen.select_item(Screen::kPrescriptionFiles, -1, 1);
  accept(screen, "rx_a");
  // With two tanks a file leads to the summary first, and each tank's attribute list is opened
  // from there.
  ASSERT_EQ(screen.current_item(), Screen::kTankSummary);
  EXPECT_FALSE(screen.saved());
  EXPECT_EQ(screen.button(Screen::kTank0Button).style(), 11);
  EXPECT_EQ(text_in(screen.button(Screen::kTank0Button).value_box()), "Hybrid:\n(None Selected)");
  tap_rect(screen.button(Screen::kTank0Button).rect());
  ASSERT_EQ(screen.current_item(), Screen::kSeedAttributeAll);
  EXPECT_EQ(screen.current_tank(), 0);
  accept(screen, "SEED_RATE");
  // One attribute serves all motors of the tank, so the choice returns to the summary and saves
  // nothing yet.
  ASSERT_EQ(screen.current_item(), Screen::kTankSummary);
  EXPECT_EQ(text_in(screen.button(Screen::kTank0Button).units_box()), "Population Attribute:\nSEED_RATE");
  tap_rect(screen.button(Screen::kTank1Button).rect());
  EXPECT_EQ(screen.current_tank(), 1);
  accept(screen, "FERT");
  ASSERT_EQ(screen.current_item(), Screen::kTankSummary);

  int proceeded = 0;
  EXPECT_EQ(leave_answer(screen, 2, &proceeded),
            "Warning: The prescription has not been saved. Are you sure you wish to continue?");
  EXPECT_EQ(proceeded, 2);  // "Cancel" does not leave
  EXPECT_TRUE((*manager_)->take_store_edits().empty());

  // Enter on the summary is what saves, with both tanks at once.
  tap_enter();
  EXPECT_TRUE(screen.saved());
  EXPECT_EQ(screen.current_item(), Screen::kMainView);
  run_store_operations();
  pb::FieldConfig field;
  ASSERT_TRUE(stored_field(kNorthUuid, &field));
  // Each tank's choice is stored for both motors: motors 0 and 1 have SEED_RATE in tank 0 and FERT
  // in tank 1.
  for (unsigned motor : {0u, 1u}) {
    EXPECT_EQ(FieldConfig::prescription_attribute_for_tank(field, motor, 0), "SEED_RATE") << motor;
    EXPECT_EQ(FieldConfig::prescription_attribute_for_tank(field, motor, 1), "FERT") << motor;
  }
  EXPECT_EQ(text_in(screen.text_box(28)), "SEED_RATE");  // tank 0's row of the panel

  // Saved, but no tank has a hybrid: the first tank's question leads to window 18.
  const std::string asked = leave_answer(screen, 1, &proceeded);
  // Searching backwards from position 0 can match only at the start, so this tests how the text
  // begins. The words between the two checked parts are left open.
  EXPECT_EQ(asked.rfind("Warning: The ", 0), 0u) << asked;
  EXPECT_NE(asked.find("does not have a variety assigned"), std::string::npos) << asked;
  // The leave callback was not called: this answer opens window 18 in place of the leave that was
  // asked for.
  EXPECT_EQ(proceeded, 0);
  EXPECT_EQ(current_window_id(), 18);
}

// An activation with a warning declined at the unsaved-prescription
// question sends neither it nor a later activation without one to window 18.
TEST_F(TwoTankPrescriptionTest, ADeclinedActivationKeepsTheReturnWindow) {
  // Four active rows without hybrids make the activation draw its warning.
  use_config(two_tanks(4));
  browse(kSouthUuid);
  Screen& screen = shown_from<Screen>(11, 49);
  screen.select_item(Screen::kPrescriptionFiles, -1, 1);
  accept(screen, "rx_a");
  ASSERT_EQ(screen.current_item(), Screen::kTankSummary);
  // Goes back to the main view without Enter on the summary, so the chosen file is still unsaved
  // when the field is made active.
  screen.select_item(Screen::kMainView, -1, 0);

  const auto make_active = [](int button) {
    // In the main view Enter activates the field. The assertions return only from this lambda, so
    // a failure in it does not stop the test.
    tap_enter();
    std::vector<PostedPopup> popups = take_gui_inbox().popups;
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].popup.message,
              "Warning: The prescription has not been saved. Are you sure you wish to continue?");
    popups[0].popup.callback(button);
  };
  make_active(2);  // "Cancel"
  // The warning would have made window 18 the place to return to; once declined, it must still be
  // 11.
  EXPECT_EQ(screen.return_window(), 11);
  EXPECT_TRUE((*manager_)->take_store_edits().empty());

  // Without rows the second activation has no warning of its own, so a jump to 18 could only be
  // left over from the declined one.
  use_config(two_tanks());
  make_active(1);  // "Proceed"
  const StoreOutcome outcome = run_store_operations();
  EXPECT_TRUE(outcome.notices.empty());
  EXPECT_EQ(outcome.jumps, std::vector<int>{11});
  EXPECT_EQ(screen.return_window(), 11);
}

TEST_F(TwoTankPrescriptionTest, TheSeedingPanelOpensTheTankSummary) {
  {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    cff_store().config.mutable_client(0)->mutable_farm(0)->mutable_field(0)->set_prescription_name("M/rx_a");
  }
  browse(kNorthUuid);
  Screen& screen = shown_from<Screen>(11, 49);
  tap_rect(screen.button(Screen::kSeedingPanel).rect());
  EXPECT_EQ(screen.current_item(), Screen::kTankSummary);
  int proceeded = 0;
  // Opening the summary changes nothing, so no question is posted and the callback gets 1 at once;
  // the button passed here plays no part.
  EXPECT_EQ(leave_answer(screen, 1, &proceeded), "");  // nothing changed
  EXPECT_EQ(proceeded, 1);
}

}  // namespace
}  // namespace Gui::test
