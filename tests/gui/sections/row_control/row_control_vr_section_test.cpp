// The population control panel: its mode texts and colours, which rate
// buttons show, the rates and step labels, the adjustment commands in both
// unit systems, the refusal chain of its main button and the switch between
// automatic and manual with its saved mode, the field's mode handed to the
// store's owner, and the Fendrix confirmation.
#include "gui/sections/row_control/row_control_vr_section.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "config/cff/store/cff_store.h"
#include "config/change_set/config_manager_impl.h"
#include "gui/sections/row_control_fixture.h"
#include "support/scoped_live_field.h"

namespace Gui::test {
namespace {

using Planter = veltrin::config::PlanterConfig_Planter;
using VR = RowControlVRSection;

// The tests post planter, row-control, units, drive and field packets through the fixture into the
// GUI data model, let the section read that model in refresh(), then check its widgets or press
// one of its buttons. What a press causes comes back by separate ways: rate commands, popups,
// change sets and edits for the store's owner. Reading any of them empties it, so a table case
// sees what its own press sent. A case posts its state before refresh(), and presses after it.
constexpr Rect kVrRect{1, 51, 170, 230};

// One seeding motor at 32000 now and 34000 next, with a manual rate of 30000.
vr_drive_state_t seeding_drive(uint8_t mode) {
  // The zeroed state leaves the other drives and tanks without a section state or a rate, so
  // whatever the panel shows comes from tank 0 of drive 0.
  vr_drive_state_t drives{};
  drives.vr_mode = mode;
  // The detected count and the section state below are separate inputs: tests clear one and keep
  // the other to tell "not detected" from "not configured".
  drives.detected_tanks = 1;
  drives.drive[0].section_state = 1;
  drives.drive[0].tank[0].rate = 32000;
  drives.drive[0].tank[0].reported_target = 34000;
  drives.drive[0].tank[0].manual_rate = 30000;
  return drives;
}

class PopulationControlSectionTest : public RowControlTest {
 protected:
  void SetUp() override {
    RowControlTest::SetUp();
    // Besides feeding the model, this creates the configuration manager that committed() and
    // store_edits() dereference, so it has to run even for a test that needs no special planter.
    post_planter(veltrin::config::PlanterConfig());
    post_row_control(true);
    post_units(false, 500);
  }
  void refresh() {
    // The update takes the model as the posts left it, so a test calls this after its last post
    // and before it reads a text, a style or a colour.
    section_.update(gui_data());
    section_.set_position(nullptr, kVrRect);
  }
  TextBox& mode_box() { return section_.buttons()[VR::kModeButton].value_box(); }
  // The tests compare buttons 1 to 4 in one go: first the two rate buttons, then the two step
  // buttons. Style 13 is expected on whichever pair does not apply, 12 on the rates in automatic
  // and 11 on the steps in manual.
  int style(int32_t button) { return section_.buttons()[static_cast<std::size_t>(button)].style(); }

  VR section_;
};

// The same mode number can give different texts: mode 2 reads "Benchmark" while a check strip is
// in progress and "Variable" otherwise, and mode 3 turns from green to yellow once a prescription
// is there to be used. Missing row control or drives outrank the mode, so mode 2 then reads "No
// LNM", "No kRotor" or "No VR" on grey.
TEST_F(PopulationControlSectionTest, TheModeTextAndColourFollowTheSeedingMode) {
  struct Case {
    bool row_control;
    uint8_t mode;
    bool drives;
    bool check_strip;
    bool prescription;
    bool electric;
    const char* text;
    RgbColor background;
  };
  const RgbColor grey{0.5, 0.5, 0.5};
  const Case cases[] = {
      {true, 1, true, false, false, false, "Switch Off", kRed},
      {true, 2, true, true, false, false, "Benchmark", kGreen},
      {true, 2, true, false, false, false, "Variable", kGreen},
      {true, 4, true, false, false, false, "Dflt Rate", kYellow},
      {true, 3, true, false, true, false, "Manual", kYellow},
      {true, 3, true, false, false, false, "Manual", kGreen},
      {true, 2, false, false, false, false, "No VR", grey},
      {false, 2, true, false, false, true, "No kRotor", grey},
      {false, 2, true, false, false, false, "No LNM", grey},
  };
  for (const Case& c : cases) {
    veltrin::config::PlanterConfig config;
    // Left unset, the drive system gives the "No LNM" text of the last case; kRotor is what
    // changes it to "No kRotor".
    if (c.electric) config.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KROTOR);
    post_planter(config);
    post_row_control(c.row_control);
    vr_drive_state_t drives = seeding_drive(c.mode);
    // The section state stays 1, so "No VR" follows from the detected count alone.
    if (!c.drives) drives.detected_tanks = 0;
    post_drives(drives);
    // A new message per case, as a prescription or check strip left from the case before would
    // change the text or the colour.
    veltrin::protobuf::FieldConfig field;
    if (c.prescription) field.set_prescription_name("north.shp");
    if (c.check_strip) field.add_check_strip_status(veltrin::protobuf::FieldConfig::CHECK_STRIP_IN_PROGRESS);
    post_field(field);
    refresh();
    EXPECT_EQ(text_in(mode_box()), c.text);
    // Both colours are turned into pixels first, so the comparison is made on what would be drawn
    // and not on floating-point components.
    EXPECT_EQ(pixel_of(mode_box().bg()), pixel_of(c.background)) << c.text;
  }
}

// Four states follow one another in one section, so the test also proves that a button pair
// changes back when the mode does.
TEST_F(PopulationControlSectionTest, AutomaticShowsThePrescriptionRatesAndManualTheSteps) {
  post_drives(seeding_drive(2));
  refresh();
  EXPECT_EQ((std::vector<int>{style(1), style(2), style(3), style(4)}), (std::vector<int>{12, 12, 13, 13}));
  EXPECT_EQ(text_in(section_.buttons()[VR::kCurrentRxButton].value_box()), "32000");
  EXPECT_EQ(text_in(section_.buttons()[VR::kNextRxButton].value_box()), "34000");

  // A step other than the 500 of SetUp proves that the labels follow the posted setting.
  post_units(false, 750);
  post_drives(seeding_drive(3));
  refresh();
  EXPECT_EQ((std::vector<int>{style(1), style(2), style(3), style(4)}), (std::vector<int>{13, 13, 11, 11}));
  EXPECT_EQ(text_in(section_.buttons()[VR::kStepUpButton].label_box()), "+750\nAdjust");
  EXPECT_EQ(text_in(section_.buttons()[VR::kStepDownButton].label_box()), "-750\nAdjust");

  vr_drive_state_t none = seeding_drive(2);
  // The detected count stays 1 while the section has no state: the rate buttons keep their style,
  // but there is no rate to show and both read "--".
  none.drive[0].section_state = 0;
  post_drives(none);
  refresh();
  EXPECT_EQ((std::vector<int>{style(1), style(2), style(3), style(4)}), (std::vector<int>{12, 12, 13, 13}))
      << "the count still reports a drive";
  EXPECT_EQ(text_in(section_.buttons()[VR::kCurrentRxButton].value_box()), "--");
  EXPECT_EQ(text_in(section_.buttons()[VR::kNextRxButton].value_box()), "--");

  // The drive state of the step before is still in the model, so losing row control alone takes
  // all four buttons to 13.
  post_row_control(false);
  refresh();
  EXPECT_EQ((std::vector<int>{style(1), style(2), style(3), style(4)}), (std::vector<int>{13, 13, 13, 13}));
}

// The command carries the step per acre whatever the display units. In metric the 500 is per
// hectare, and a hectare is about 2.47105 acres, so 500 / 2.47105 gives the 202.342821 expected.
TEST_F(PopulationControlSectionTest, AnAdjustmentSendsTheStepPerAcre) {
  struct Case {
    bool metric;
    bool drives;
    int32_t button;
    double sent;  // 0: nothing
  };
  const Case cases[] = {
      {false, true, VR::kStepUpButton, 500.0},
      {false, true, VR::kStepDownButton, -500.0},
      {true, true, VR::kStepUpButton, 202.342821},
      {false, false, VR::kStepUpButton, 0.0},
  };
  for (const Case& c : cases) {
    post_units(c.metric, 500);
    vr_drive_state_t drives = seeding_drive(3);
    if (!c.drives) drives.detected_tanks = 0;
    post_drives(drives);
    refresh();
    section_.button_pressed(c.button);
    // Taken before the check for nothing sent, so the queue is empty again for the next case on
    // either path.
    const PostedCommands commands = take_posted_commands();
    if (c.sent == 0.0) {
      EXPECT_TRUE(commands.rate.empty());
      continue;
    }
    ASSERT_EQ(commands.rate.size(), 1u);
    EXPECT_EQ(commands.rate[0].vr_type(), veltrin::protobuf::VariableRateCommand::VR_TYPE_SEEDING);
    // An adjustment must leave the mode unset, or the receiver could take it for a mode change as
    // well.
    EXPECT_FALSE(commands.rate[0].has_new_vr_mode());
    ASSERT_EQ(commands.rate[0].section_size(), 1);
    EXPECT_NEAR(commands.rate[0].section(0).manual_rate_adjustment(), c.sent, 1e-6);
  }
}

// The cases follow the order of the refusals. Without row control the button refuses although
// drives, configuration and mode 2 are all in place; without detected drives the text depends on
// whether a section is configured and on the drive system; with both present the mode decides, and
// mode 3 still needs a prescription.
TEST_F(PopulationControlSectionTest, TheMainButtonRefusesWhatIsMissing) {
  struct Case {
    bool row_control;
    bool drives;
    bool configured;
    uint8_t mode;
    Planter::DriveSystem drive_system;
    const char* prescription;
    const char* message;
  };
  const Case cases[] = {
      {false, true, true, 2, Planter::DRIVE_SYSTEM_HYDRAULIC, "", "No drive system is detected"},
      {true, false, true, 2, Planter::DRIVE_SYSTEM_KSORT, "",
       "None of the configured motors were detected.  Please refer to Setup / Diagnose / kSort for more details."},
      {true, false, true, 2, Planter::DRIVE_SYSTEM_KROTOR, "",
       "None of the configured motors were detected.  Please in Setup / Systems / kRotor for more details."},
      {true, false, false, 2, Planter::DRIVE_SYSTEM_HYDRAULIC, "",
       "To enable Variable Rate, it must first be configured in Setup / Systems / Lintrel Setup."},
      {true, true, true, 0, Planter::DRIVE_SYSTEM_HYDRAULIC, "", "Lintrel is not present."},
      {true, true, true, 1, Planter::DRIVE_SYSTEM_HYDRAULIC, "",
       "The switch on your switchbox is down. To enable motor drives, toggle the Master Plant switch UP."},
      {true, true, true, 3, Planter::DRIVE_SYSTEM_HYDRAULIC, "",
       "In order to enable the drives for variable rate, a prescription file must be associated with the active "
       "field. To associate a prescription with the active field go to Setup / Field / Prescription."},
  };
  for (const Case& c : cases) {
    veltrin::config::PlanterConfig config;
    config.mutable_planter()->set_drive_system(c.drive_system);
    post_planter(config);
    post_row_control(c.row_control);
    vr_drive_state_t drives = seeding_drive(c.mode);
    if (!c.drives) drives.detected_tanks = 0;
    // With the detected count at 0 as well, this selects the text that points to the setup in
    // place of the one about undetected motors.
    if (!c.configured) drives.drive[0].section_state = 0;
    post_drives(drives);
    veltrin::protobuf::FieldConfig field;
    field.set_prescription_name(c.prescription);
    post_field(field);
    refresh();
    section_.button_pressed(VR::kModeButton);
    // Comparing the whole list proves that one refusal is shown and that no later check adds a
    // second popup.
    EXPECT_EQ(popup_messages(), std::vector<std::string>{c.message});
    EXPECT_TRUE(take_posted_commands().rate.empty()) << c.message;
    EXPECT_TRUE(committed().empty()) << c.message;
  }
}

// Modes 2 and 4 both go to manual, 3, with or without a prescription, while 3 goes back to 2 and
// needs the prescription its case names. The mode sent and the mode saved in the planter
// configuration must agree.
TEST_F(PopulationControlSectionTest, TheMainButtonSwitchesModesAndKeepsTheNewModeInTheConfiguration) {
  struct Case {
    uint8_t mode;
    const char* prescription;
    uint32_t new_mode;
  };
  const Case cases[] = {{2, "", 3}, {4, "north.shp", 3}, {3, "north.shp", 2}};
  for (const Case& c : cases) {
    post_drives(seeding_drive(c.mode));
    veltrin::protobuf::FieldConfig field;
    field.set_prescription_name(c.prescription);
    post_field(field);
    refresh();
    section_.button_pressed(VR::kModeButton);
    const PostedCommands commands = take_posted_commands();
    ASSERT_EQ(commands.rate.size(), 1u);
    EXPECT_EQ(commands.rate[0].vr_type(), veltrin::protobuf::VariableRateCommand::VR_TYPE_SEEDING);
    EXPECT_EQ(commands.rate[0].new_vr_mode(), c.new_mode);
    // A mode change has no section entries, unlike an adjustment, which has one with the step.
    EXPECT_EQ(commands.rate[0].section_size(), 0);
    const std::vector<veltrin::config::PlanterConfig> changes = committed();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(static_cast<uint32_t>(changes[0].variable_rate().saved_seeding_mode()), c.new_mode);
  }
}

// The press does not write the field itself; it hands over an edit. The test plays the owner by
// running that edit and compares the stored mode before and after.
TEST_F(PopulationControlSectionTest, TheNewModeIsKeptInTheSelectedFieldByTheStoresOwner) {
  const ScopedLiveField live;
  {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    // Points the selection at client 0, farm 0, field 0, the same field stored_mode reads. The
    // lock's block ends here because stored_mode takes the same mutex, which is not recursive.
    cff_store().selected = {0, 0, 0};
  }
  const auto stored_mode = [] {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    const veltrin::protobuf::FieldConfig::Planter& planter = cff_store().config.client(0).farm(0).field(0).planter();
    // -1 stands for a field without a stored mode, which keeps "not written" apart from every real
    // mode number.
    return planter.has_seeding_vr_mode() ? static_cast<int>(planter.seeding_vr_mode()) : -1;
  };
  post_drives(seeding_drive(2));
  post_field(veltrin::protobuf::FieldConfig());
  refresh();
  section_.button_pressed(VR::kModeButton);
  take_posted_commands();
  committed();
  std::vector<veltrin::config::StoreEdit> edits = store_edits();
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(stored_mode(), -1) << "the press leaves the store to its owner";
  edits[0]();
  EXPECT_EQ(stored_mode(), 3);
}

// The name "S/north" brings up the question, whereas "north.shp" and an empty name in the
// mode-switch test go straight to manual. Until the answer comes no rate command may be sent.
TEST_F(PopulationControlSectionTest, LeavingAutomaticWithAFendrixPrescriptionAsksFirst) {
  post_drives(seeding_drive(2));
  veltrin::protobuf::FieldConfig field;
  field.set_prescription_name("S/north");
  post_field(field);
  refresh();
  section_.button_pressed(VR::kModeButton);
  EXPECT_TRUE(take_posted_commands().rate.empty());
  std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message,
            "Disabling automatic rate control will disable the active Fendrix. Are you sure you wish to continue?");
  EXPECT_EQ(popups[0].buttons[0], "Yes");
  EXPECT_EQ(popups[0].buttons[1], "No");
  // The callback takes the button's number counted from 1, so 2 is the "No" at index 1 and 1 is
  // the "Yes" at index 0. Answering "No" first proves that it sends nothing.
  popups[0].callback(2);
  EXPECT_TRUE(take_posted_commands().rate.empty());
  popups[0].callback(1);
  const PostedCommands commands = take_posted_commands();
  ASSERT_EQ(commands.rate.size(), 1u);
  EXPECT_EQ(commands.rate[0].new_vr_mode(), 3u);
}

}  // namespace
}  // namespace Gui::test
