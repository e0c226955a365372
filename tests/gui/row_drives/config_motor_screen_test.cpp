// The drive motor setup screen (window 40) on the real main window: which
// drive and serial motor panels it lists and where, their texts (titles,
// rows, brands, default rates in both unit systems, pump speeds), the
// panels drawn into a 640x480 image, and what a press opens or explains.
#include "gui/row_drives/config_motor_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "config/display/display_config.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/row_drives/motor_row_check.h"
#include "gui/sections/drives/drive_motor_section.h"
#include "gui/sections/drives/serial_motor_section.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/gui_config_packets.h"
#include "support/debug_log_lines.h"
#include "support/posted_popups.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Planter = veltrin::config::PlanterConfig_Planter;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;

constexpr int kMotorWindow = 40;
// Pixel colours sampled from drawn images: the dark screen content, and the light grey of a value
// box. A pixel test needs both, to tell a drawn value box from a place where none is drawn.
constexpr Pixel kMotorContentPixel{20, 20, 20};
constexpr Pixel kMotorValueGrey{224, 224, 224};
// Shown when a disabled motor of one kind is pressed while a motor of the other kind is enabled;
// compared word for word.
constexpr const char* kEitherKindMessage =
    "Lintrel can support either Hydraulic (PWM) Drive Motors OR Serial Drive Motors, but not both at the same time.";

// Six planting drive sections and four serial drives, all disabled, on a
// ground-driven planter of 16 rows.
PlanterConfig six_drives() {
  // All states are left unset, which the screen treats as disabled. Tests enable just the motors
  // they are about, so the other panels can't affect the result.
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(16);
  VariableRate* rate = config.mutable_variable_rate();
  for (int i = 0; i < 6; ++i) rate->add_planting_drive_section();
  for (int i = 0; i < 4; ++i) rate->add_planting_serial_drive();
  return config;
}

// Gives access to an existing planting section and doesn't add one, so i must be below the number
// added; six_drives() adds six. The reference belongs to config and changes it in place.
DriveSection& planting_drive(PlanterConfig& config, int i) {
  return *config.mutable_variable_rate()->mutable_planting_drive_section(i);
}

// Shows window 40 and finds its panels. Positions in the panel list are not motor numbers, because
// the serial panels sit between the drive panels on a hydraulic planter.
class ConfigMotorScreenTest : public CropScreenTest {
 protected:
  // The tick makes the GUI data take up the posted configuration, so a screen that is already
  // shown can be checked right after this call.
  static void post_config(const PlanterConfig& config) {
    post_config_data(config);
    gui_data()->tick();
  }
  static ConfigMotorScreen& shown_screen() {
    // Window 5 is shown first so that window 40 has a window to go back to; the tests for leaving
    // the screen expect to land there.
    show_window(5, 0, 0, 1, -1);
    ConfigMotorScreen& screen = show_registry_screen<ConfigMotorScreen>(kMotorWindow);
    gui_data()->tick();
    return screen;
  }
  // The titles of the listed panels, in order.
  static std::vector<std::string> titles(ConfigMotorScreen& screen) {
    std::vector<std::string> shown;
    // Text box 0 of a panel is its title, for drive and serial panels alike.
    for (Section* section : screen.sections().sections()) shown.push_back(text_in(section->text_boxes()[0]));
    return shown;
  }
  // Here i is the position in the panel list. On a hydraulic planter, position 5 is Drive Motor 4,
  // since positions 3 and 4 hold serial motors.
  static DriveMotorSection& drive_panel(ConfigMotorScreen& screen, std::size_t i) {
    // A reference cast: a panel of another class throws, failing the test.
    return dynamic_cast<DriveMotorSection&>(*screen.sections().sections().at(i));
  }
  static void tap_panel(const Section& section) {
    tap(section.rect().x + section.rect().w / 2, section.rect().y + section.rect().h / 2 + 1);
  }
};

// The hydraulic list mixes the kinds: three drives, two serial motors, three drives, two serial
// motors. The electric systems list four rate sections and no serial motors, and sidedress mode
// lists the six drives alone.
TEST_F(ConfigMotorScreenTest, PanelsAreListedInTheScreensOrderByDriveSystemAndMode) {
  struct Case {
    const char* name;
    Planter::DriveSystem drive_system;
    uint8_t mode;
    std::vector<std::string> titles;
  };
  const std::vector<std::string> all = {"Drive Motor 1",  "Drive Motor 2", "Drive Motor 3", "Serial Motor 1",
                                        "Serial Motor 2", "Drive Motor 4", "Drive Motor 5", "Drive Motor 6",
                                        "Serial Motor 3", "Serial Motor 4"};
  const Case cases[] = {
      {"hydraulic", Planter::DRIVE_SYSTEM_HYDRAULIC, 0, all},
      {"kRotor",
       Planter::DRIVE_SYSTEM_KROTOR,
       0,
       {"Rate Section 1", "Rate Section 2", "Rate Section 3", "Rate Section 4"}},
      {"wPrism",
       Planter::DRIVE_SYSTEM_WPRISM,
       0,
       {"Rate Section 1", "Rate Section 2", "Rate Section 3", "Rate Section 4"}},
      {"sidedress",
       Planter::DRIVE_SYSTEM_HYDRAULIC,
       2,
       {"Drive Motor 1", "Drive Motor 2", "Drive Motor 3", "Drive Motor 4", "Drive Motor 5", "Drive Motor 6"}},
  };
  // One screen serves all the cases, so this also checks that a shown screen rebuilds its list
  // when the configuration or mode changes.
  ConfigMotorScreen& screen = shown_screen();
  for (const Case& c : cases) {
    PlanterConfig config = six_drives();
    config.mutable_planter()->set_drive_system(c.drive_system);
    // The mode is posted before the configuration because post_config() ends with the tick, after
    // which the titles are read.
    post_system_mode(c.mode);
    post_config(config);
    EXPECT_EQ(titles(screen), c.titles) << c.name;
  }
}

TEST_F(ConfigMotorScreenTest, TwoDrivePanelsOrOneWithTwoSerialPanelsFillARow) {
  post_config(six_drives());
  ConfigMotorScreen& screen = shown_screen();
  const std::vector<Section*>& shown = screen.sections().visible();
  // The checks below index up to panel 4, so fewer panels must end the test here.
  ASSERT_GE(shown.size(), 5u);
  // Below the five setting buttons.
  EXPECT_EQ(shown[0]->rect(), (Rect{4, 146, 264, 163}));
  // A drive panel is 264 wide and a serial panel 132, so a row is either two drives or one drive
  // with two serial motors: 264 + 132 + 132 = 528. The second row starts at 146 + 163 = 309.
  EXPECT_EQ(shown[1]->rect(), (Rect{268, 146, 264, 163}));
  EXPECT_EQ(shown[2]->rect(), (Rect{4, 309, 264, 163}));
  EXPECT_EQ(shown[3]->rect(), (Rect{268, 309, 132, 163}));
  EXPECT_EQ(shown[4]->rect(), (Rect{400, 309, 132, 163}));
  // The ten panels need four rows (two drives, a drive with two serial motors, and the same
  // again), and two rows fit. Hence the down button is active (8) and the up button is not (0).
  EXPECT_TRUE(screen.sections().is_overflowing());
  EXPECT_EQ(screen.down_state(), 8);
  EXPECT_EQ(screen.up_state(), 0);
  // Down moves two rows.
  tap_down();
  // Rows 2 and 3 are now in view, and the up button has become active.
  EXPECT_EQ(screen.sections().first_row(), 2);
  EXPECT_EQ(screen.up_state(), 8);
}

TEST_F(ConfigMotorScreenTest, ADisabledPanelShowsOnlyItsTitleAndState) {
  PlanterConfig config = six_drives();
  // Drive 0 stays disabled and drive 1 is seeding. They stand side by side in the first row, which
  // the pixel comparison at the end depends on.
  planting_drive(config, 1).set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  planting_drive(config, 1).set_rows(PlanterConfig::ACTIVE_ROWS_ALL);
  planting_drive(config, 1).set_brand(DriveSection::VR_DRIVE_BRAND_KINZE);
  post_config(config);
  ConfigMotorScreen& screen = shown_screen();
  DriveMotorSection& disabled = drive_panel(screen, 0);
  DriveMotorSection& seeding = drive_panel(screen, 1);
  EXPECT_TRUE(disabled.disabled());
  EXPECT_FALSE(seeding.disabled());
  EXPECT_EQ(text_in(disabled.text_boxes()[DriveMotorSection::kStateBox]), "Disabled");
  EXPECT_TRUE(disabled.text_boxes()[DriveMotorSection::kStateBox].is_visible());
  EXPECT_FALSE(seeding.text_boxes()[DriveMotorSection::kStateBox].is_visible());
  // Walks the button indices from the rows button to the pump speed button, so those constants
  // must stay consecutive.
  for (int b = DriveMotorSection::kRowsButton; b <= DriveMotorSection::kMaxRpmButton; ++b) {
    EXPECT_EQ(disabled.buttons()[static_cast<std::size_t>(b)].style(), kHiddenButtonStyle) << b;
  }
  std::span<SettingButton> shown = seeding.buttons();
  EXPECT_EQ(shown[DriveMotorSection::kRowsButton].style(), 12);
  EXPECT_EQ(text_in(shown[DriveMotorSection::kRowsButton].value_box()), "All");
  EXPECT_EQ(shown[DriveMotorSection::kBrandButton].style(), 10);
  EXPECT_EQ(text_in(shown[DriveMotorSection::kBrandButton].value_box()), "KZ");
  // A seeding drive has no default rate or pump speed, so these two buttons stay hidden even
  // though the panel is enabled.
  EXPECT_EQ(shown[DriveMotorSection::kDefaultRateButton].style(), kHiddenButtonStyle);
  EXPECT_EQ(shown[DriveMotorSection::kMaxRpmButton].style(), kHiddenButtonStyle);

  ImageSurface image;
  screen.draw(image.cr());
  // The seeding panel's rows and brand values sit in light grey boxes;
  // the same places of the disabled panel show the dark content.
  const Rect& rows = shown[DriveMotorSection::kRowsButton].value_box().rect();
  const Rect& brand = shown[DriveMotorSection::kBrandButton].value_box().rect();
  EXPECT_EQ(image.at(rows.x + 3, rows.y + 3), kMotorValueGrey);
  EXPECT_EQ(image.at(brand.x + 3, brand.y + 3), kMotorValueGrey);
  // Both panels have the same y, so moving a point left by the distance between them (268 - 4 =
  // 264) gives the same place in the disabled panel.
  const int dx = seeding.rect().x - disabled.rect().x;
  EXPECT_EQ(image.at(rows.x + 3 - dx, rows.y + 3), kMotorContentPixel);
  EXPECT_EQ(image.at(brand.x + 3 - dx, brand.y + 3), kMotorContentPixel);
}

TEST_F(ConfigMotorScreenTest, EveryShownValueLiesInsideItsButtonAndReadsWhole) {
  PlanterConfig config = six_drives();
  planting_drive(config, 0).set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  planting_drive(config, 0).set_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  planting_drive(config, 0).set_brand(DriveSection::VR_DRIVE_BRAND_KINZE);
  // Rows are counted from 0 here and from 1 on the screen: indices 0 to 3 and 6 go to drive 0,
  // which has to read "1-4, 7". The other rows go to drive 1.
  for (int row = 0; row < 16; ++row) config.mutable_variable_rate()->add_row_section(row < 4 || row == 6 ? 0 : 1);
  planting_drive(config, 1).set_state(DriveSection::VR_DRIVE_STATE_FLUID);
  planting_drive(config, 1).set_brand(DriveSection::VR_DRIVE_BRAND_DEERE);
  planting_drive(config, 1).set_max_pump_rpm(1800);
  // A liquid drive takes its default rate from its tanks, so it needs one for the rate button to
  // have a value to fit.
  planting_drive(config, 1).add_tank()->set_default_population(125.5);
  post_config(config);
  ConfigMotorScreen& screen = shown_screen();
  ImageSurface image;
  screen.draw(image.cr());
  // Counts the values checked. Without it the test would pass even if the buttons were all hidden
  // and the loop skipped them.
  int values = 0;
  for (std::size_t panel = 0; panel < 2; ++panel) {
    std::span<SettingButton> buttons = drive_panel(screen, panel).buttons();
    for (int b = DriveMotorSection::kRowsButton; b <= DriveMotorSection::kMaxRpmButton; ++b) {
      SettingButton& button = buttons[static_cast<std::size_t>(b)];
      if (button.style() == kHiddenButtonStyle) continue;
      SCOPED_TRACE(testing::Message() << "panel " << panel << " button " << b);
      const Rect& outer = button.rect();
      const Rect& value = button.value_box().rect();
      // The value box must lie within its button from top to bottom; cut() then tells whether the
      // text itself fits its box.
      EXPECT_GE(value.y, outer.y);
      EXPECT_LE(value.y + value.h, outer.y + outer.h);
      EXPECT_FALSE(button.value_box().cut()) << text_in(button.value_box());
      EXPECT_FALSE(button.label_box().cut()) << text_in(button.label_box());
      ++values;
    }
  }
  // The seeding panel adds two values and the liquid panel four, which makes six.
  EXPECT_EQ(values, 6) << "rows and brand; state, brand, rate and pump speed";
  EXPECT_EQ(text_in(drive_panel(screen, 0).buttons()[DriveMotorSection::kRowsButton].value_box()), "1-4, 7");
  EXPECT_EQ(text_in(drive_panel(screen, 1).buttons()[DriveMotorSection::kMaxRpmButton].value_box()), "1800");
}

TEST_F(ConfigMotorScreenTest, EachBrandShowsItsShortText) {
  struct Case {
    int32_t brand;
    const char* text;
  };
  // The brand is given as its stored number, so the table also pins which number belongs to which
  // text. Renumbering the brands would change the meaning of saved configurations.
  const Case cases[] = {{0, "VT"}, {1, "JD"},  {2, "KZ"},  {3, "CNH"},   {4, "GP"},
                        {5, "DJ"}, {6, "WHT"}, {7, "KRT"}, {8, "Custom"}};
  ConfigMotorScreen& screen = shown_screen();
  for (const Case& c : cases) {
    PlanterConfig config = six_drives();
    // Drive 2 is also panel 2, because the serial panels start at position 3. It has to be
    // seeding, since a disabled panel hides its brand button.
    planting_drive(config, 2).set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
    planting_drive(config, 2).set_brand(static_cast<DriveSection::Brand>(c.brand));
    post_config(config);
    EXPECT_EQ(text_in(drive_panel(screen, 2).buttons()[DriveMotorSection::kBrandButton].value_box()), c.text)
        << c.brand;
  }
}

TEST_F(ConfigMotorScreenTest, LiquidAndGranularDrivesShowTheirDefaultRateInTheUnitsShown) {
  struct Case {
    DriveSection::State state;
    std::vector<double> tank_defaults;
    bool metric;
    const char* rate;
    bool rpm_shown;
  };
  // The metric factor depends on the product: 10.0 of liquid becomes 93.5, as from US gallons per
  // acre to litres per hectare, and 10.0 of granular becomes 11.2, as from pounds per acre to
  // kilograms per hectare. The defaults of several tanks are added up: 10.0 + 5.0 = 15.0.
  const Case cases[] = {
      {DriveSection::VR_DRIVE_STATE_FLUID, {10.0}, false, "10.0", true},
      {DriveSection::VR_DRIVE_STATE_FLUID, {10.0}, true, "93.5", true},
      {DriveSection::VR_DRIVE_STATE_FLUID, {10.0, 5.0}, false, "15.0", true},
      {DriveSection::VR_DRIVE_STATE_GRANULAR, {10.0}, false, "10.0", false},
      {DriveSection::VR_DRIVE_STATE_GRANULAR, {10.0}, true, "11.2", false},
  };
  ConfigMotorScreen& screen = shown_screen();
  // Drops the log lines written so far, so the format error check in the loop counts just those of
  // its own case.
  take_log_lines();
  for (const Case& c : cases) {
    PlanterConfig config = six_drives();
    DriveSection& drive = planting_drive(config, 3);
    drive.set_state(c.state);
    drive.set_brand(DriveSection::VR_DRIVE_BRAND_DEERE);
    // The pump speed is set for granular drives too, which shows that their button is hidden
    // because of the state and not for want of a value.
    drive.set_max_pump_rpm(180);
    for (double rate : c.tank_defaults) drive.add_tank()->set_default_population(rate);
    post_units(c.metric);
    post_config(config);
    DriveMotorSection& panel = drive_panel(screen, 5);
    // Guards the position used above: if the order of the list changed, the checks below would
    // read another motor.
    ASSERT_EQ(panel.motor_index(), 3);
    std::span<SettingButton> shown = panel.buttons();
    const bool fluid = c.state == DriveSection::VR_DRIVE_STATE_FLUID;
    // For a liquid or granular drive the rows button shows the kind of product in place of the
    // rows.
    EXPECT_EQ(text_in(shown[DriveMotorSection::kRowsButton].value_box()), fluid ? "Liquid" : "Granular");
    EXPECT_EQ(text_in(shown[DriveMotorSection::kBrandButton].value_box()), "JD");
    EXPECT_EQ(shown[DriveMotorSection::kDefaultRateButton].style(), 10);
    EXPECT_EQ(text_in(shown[DriveMotorSection::kDefaultRateButton].value_box()), c.rate) << c.metric;
    EXPECT_EQ(shown[DriveMotorSection::kMaxRpmButton].style(), c.rpm_shown ? 10 : kHiddenButtonStyle);
    if (c.rpm_shown) {
      EXPECT_EQ(text_in(shown[DriveMotorSection::kMaxRpmButton].value_box()), "180");
    }
    // A value that doesn't suit its text box's format would show up in the log, even where the
    // text looked right.
    EXPECT_EQ(count_lines_containing(take_log_line_texts(), "TEXTBOX FORMAT ERROR"), 0);
  }
}

TEST_F(ConfigMotorScreenTest, CustomRowsListTheRowsOfTheirDriveOrSerialMotor) {
  // One list of row sections covers both kinds of motor. Drive sections use their own index, and
  // serial motors are counted from 6, so 7 stands for the serial drive with index 1, Serial Motor
  // 2 on the screen.
  PlanterConfig config = six_drives();
  DriveSection& drive = planting_drive(config, 0);
  drive.set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  drive.set_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  SerialDrive& serial = *config.mutable_variable_rate()->mutable_planting_serial_drive(1);
  serial.set_state(SerialDrive::VR_SERIAL_STATE_ENABLED);
  serial.set_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  SerialDrive& other = *config.mutable_variable_rate()->mutable_planting_serial_drive(0);
  other.set_state(SerialDrive::VR_SERIAL_STATE_ENABLED);
  // Not a custom selection, so the panel shows "Odd" and pays no attention to the row list.
  other.set_rows(PlanterConfig::ACTIVE_ROWS_ODD);
  // Rows 1-4 and 7 on drive 0, rows 5-6 on serial motor 2 (row section 7);
  // the entry of row 18 lies beyond the 16 rows.
  const int sections[] = {0, 0, 0, 0, 7, 7, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0};
  for (int s : sections) config.mutable_variable_rate()->add_row_section(s);
  post_config(config);
  ConfigMotorScreen& screen = shown_screen();
  EXPECT_EQ(text_in(drive_panel(screen, 0).buttons()[DriveMotorSection::kRowsButton].value_box()), "1-4, 7");
  // Serial Motor 1 and 2 stand at positions 3 and 4. A pointer cast gives null for a panel of
  // another class, so the ASSERTs below must come before the first use.
  auto* first_serial = dynamic_cast<SerialMotorSection*>(screen.sections().sections().at(3));
  auto* second_serial = dynamic_cast<SerialMotorSection*>(screen.sections().sections().at(4));
  ASSERT_NE(first_serial, nullptr);
  ASSERT_NE(second_serial, nullptr);
  EXPECT_EQ(text_in(first_serial->buttons()[SerialMotorSection::kRowsButton].value_box()), "Odd");
  EXPECT_EQ(text_in(second_serial->buttons()[SerialMotorSection::kRowsButton].value_box()), "5-6");
  EXPECT_EQ(second_serial->buttons()[SerialMotorSection::kRowsButton].style(), 12);
  EXPECT_FALSE(second_serial->text_boxes()[SerialMotorSection::kStateBox].is_visible());
  // Position 8 is Serial Motor 3, after drives 4 to 6. It was never enabled, so it shows its state
  // and hides its rows button.
  auto* disabled_serial = dynamic_cast<SerialMotorSection*>(screen.sections().sections().at(8));
  ASSERT_NE(disabled_serial, nullptr);
  EXPECT_EQ(text_in(disabled_serial->text_boxes()[SerialMotorSection::kStateBox]), "Disabled");
  EXPECT_EQ(disabled_serial->buttons()[SerialMotorSection::kRowsButton].style(), kHiddenButtonStyle);
}

TEST_F(ConfigMotorScreenTest, TheSidedressListIsReadInSidedressConfiguration) {
  PlanterConfig config = six_drives();
  // Enabled with another brand in the planting list, so the checks below would fail if the panels
  // read that list: the first panel would be disabled and the second enabled.
  planting_drive(config, 1).set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  planting_drive(config, 1).set_brand(DriveSection::VR_DRIVE_BRAND_KROTOR);
  DriveSection* sidedress = config.mutable_variable_rate()->add_sidedress_drive_section();
  sidedress->set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  sidedress->set_brand(DriveSection::VR_DRIVE_BRAND_CNH);
  // The configuration mode picks the list the panels read. The system mode isn't posted in this
  // test.
  config.mutable_variable_rate()->set_config_mode(VariableRate::VR_CONFIG_SIDEDRESS);
  post_config(config);
  ConfigMotorScreen& screen = shown_screen();
  EXPECT_EQ(text_in(drive_panel(screen, 0).buttons()[DriveMotorSection::kBrandButton].value_box()), "CNH");
  // Beyond the sidedress list: the default section, disabled.
  EXPECT_TRUE(drive_panel(screen, 1).disabled());
}

TEST_F(ConfigMotorScreenTest, InSidedressTheFirstDriveIsTheSensorInputAndExplainsItself) {
  PlanterConfig config = six_drives();
  // Three drives are enabled in the configuration, yet the first must still appear disabled: in
  // sidedress mode its connection serves the sensors, whatever state is stored.
  for (int i = 0; i < 3; ++i) planting_drive(config, i).set_state(DriveSection::VR_DRIVE_STATE_FLUID);
  post_config(config);
  post_system_mode(2);
  ConfigMotorScreen& screen = shown_screen();
  DriveMotorSection& first = drive_panel(screen, 0);
  EXPECT_TRUE(first.disabled());
  EXPECT_EQ(text_in(first.text_boxes()[DriveMotorSection::kStateBox]), "Sensor Input");
  take_posted_popups();
  tap_panel(first);
  EXPECT_EQ(get_current_window(), kMotorWindow);
  // Quotation marks in the expected text are written as &quot;, the form in which the popup
  // message is posted.
  EXPECT_EQ(popup_messages(),
            std::vector<std::string>{"Sidedress mode uses the connection labelled &quot;Motor 1&quot; for the pressure "
                                     "and flow sensors. To calibrate these, go to Setup / Systems / LN Liquid Control "
                                     "/ Sensor Calibration."});
  // The third drive is enabled but still can't be edited, because sidedress mode supports Drive
  // Motor 2 alone.
  tap_panel(drive_panel(screen, 2));
  EXPECT_EQ(get_current_window(), kMotorWindow);
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"Sidedress mode only supports one drive motor. Please "
                                                       "configure Drive Motor #2 while in sidedress mode."});
  tap_panel(drive_panel(screen, 1));
  EXPECT_EQ(get_current_window(), kDriveMotorEditWindow);
  // param1 is the motor's index, counted from 0, and param2 is the mode in which the editor opens:
  // 4 here, against 1 for planting and 2 for electric drives in the tests below.
  EXPECT_EQ(box_int("param1"), 1);
  EXPECT_EQ(box_int("param2"), 4);
}

TEST_F(ConfigMotorScreenTest, APressOpensTheEditorOrExplainsTheOneKindOfMotorsRule) {
  struct Case {
    const char* name;
    bool drive_enabled;
    bool serial_enabled;
    bool press_serial;
    int window;
    int param1;
    int param2;
  };
  // An enabled motor can be opened even beside one of the other kind, so an existing mixture can
  // still be edited. A disabled motor opens just when no motor of the other kind is enabled;
  // otherwise the press is explained and the window stays. The zeros in those cases are not
  // checked.
  const Case cases[] = {
      {"enabled drive", true, false, false, kDriveMotorEditWindow, 2, 1},
      {"enabled drive beside a serial motor", true, true, false, kDriveMotorEditWindow, 2, 1},
      {"disabled drive, no serial motor", false, false, false, kDriveMotorEditWindow, 2, 1},
      {"disabled drive beside a serial motor", false, true, false, kMotorWindow, 0, 0},
      {"enabled serial motor", false, true, true, kSerialMotorEditWindow, 0, 1},
      {"disabled serial motor, no drive", false, false, true, kSerialMotorEditWindow, 0, 1},
      {"disabled serial motor beside a drive", true, false, true, kMotorWindow, 0, 0},
  };
  for (const Case& c : cases) {
    PlanterConfig config = six_drives();
    if (c.drive_enabled) planting_drive(config, 2).set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
    if (c.serial_enabled) {
      config.mutable_variable_rate()->mutable_planting_serial_drive(0)->set_state(SerialDrive::VR_SERIAL_STATE_ENABLED);
    }
    post_config(config);
    // Shown anew for each case, because the press before may have left window 40 for an editor.
    ConfigMotorScreen& screen = shown_screen();
    take_posted_popups();
    // Position 2 is Drive Motor 3, with motor index 2; position 3 is Serial Motor 1, with index 0.
    // That explains the values of param1 in the table.
    tap_panel(*screen.sections().sections().at(c.press_serial ? 3 : 2));
    EXPECT_EQ(get_current_window(), c.window) << c.name;
    if (c.window == kMotorWindow) {
      EXPECT_EQ(popup_messages(), std::vector<std::string>{kEitherKindMessage}) << c.name;
      continue;
    }
    EXPECT_TRUE(popup_messages().empty()) << c.name;
    EXPECT_EQ(box_int("param1"), c.param1) << c.name;
    EXPECT_EQ(box_int("param2"), c.param2) << c.name;
  }
}

TEST_F(ConfigMotorScreenTest, ElectricDrivesOpenTheEditorInTheirMode) {
  PlanterConfig config = six_drives();
  config.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KROTOR);
  planting_drive(config, 3).set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  post_config(config);
  ConfigMotorScreen& screen = shown_screen();
  // Electric lists have no serial panels in between, so position 3 is also the motor with index 3,
  // unlike on a hydraulic planter.
  DriveMotorSection& panel = drive_panel(screen, 3);
  EXPECT_TRUE(panel.electric());
  EXPECT_EQ(panel.buttons()[DriveMotorSection::kBrandButton].style(), kHiddenButtonStyle);
  tap_panel(panel);
  EXPECT_EQ(get_current_window(), kDriveMotorEditWindow);
  EXPECT_EQ(box_int("param1"), 3);
  EXPECT_EQ(box_int("param2"), 2);
}

}  // namespace
}  // namespace Gui::test

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Planter = veltrin::config::PlanterConfig_Planter;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;

// Meanings on this screen: yellow for an enabled drive that isn't calibrated, green for calibrated
// or custom, grey for a disabled drive, and red for turn compensation that is off.
constexpr RgbColor kCheckYellow{1, 1, 0};
constexpr RgbColor kCheckGreen{0, 1, 0};
constexpr RgbColor kCheckGrey{0.5, 0.5, 0.5};
constexpr RgbColor kCheckRed{1, 0, 0};

// Six planter rows: drive section 0 seeding, section 1 liquid, serial
// drive 1 enabled; each row's driver from `drivers`.
PlanterConfig assigned_rows(std::vector<int> drivers, Planter::DriveSystem system = Planter::DRIVE_SYSTEM_HYDRAULIC) {
  PlanterConfig config;
  // The planter gets as many rows as there are drivers, so each row has an entry unless a test
  // changes the count afterwards.
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(drivers.size()));
  config.mutable_planter()->set_drive_system(system);
  auto* rate = config.mutable_variable_rate();
  rate->add_planting_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  rate->add_planting_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_FLUID);
  // The first serial drive stays disabled and the second is enabled. With serial drives counted
  // from 6, a row on 6 therefore has no working motor, while a row on 7 has one.
  rate->add_planting_serial_drive();
  rate->add_planting_serial_drive()->set_state(SerialDrive::VR_SERIAL_STATE_ENABLED);
  for (int d : drivers) rate->add_row_section(d);
  return config;
}

// A row counts as driven when its section exists and is seeding, or its serial drive is enabled.
// Neighbouring rows are joined into ranges, and a single row gets the singular wording. When no
// row has a motor at all there is no warning, as in the "none assigned" case. The value 10 passes
// as assigned, whereas 8, a serial drive that doesn't exist, does not.
TEST(MotorRowCheckTest, TheWarningListsTheRowsNoMotorDrives) {
  struct Case {
    const char* name;
    std::vector<int> drivers;
    Planter::DriveSystem system;
    const char* warning;  // null: none
  };
  const Case cases[] = {
      {"rows 1-3 and 5", {-1, -1, -1, 0, -1, 0}, Planter::DRIVE_SYSTEM_HYDRAULIC,
       "Warning: Rows 1-3, 5 are not assigned to a motor."},
      {"row 4", {0, 0, 0, -1, 0, 0}, Planter::DRIVE_SYSTEM_HYDRAULIC, "Warning: Row 4 is not assigned to a motor."},
      {"all assigned", {0, 0, 7, 7, 10, 0}, Planter::DRIVE_SYSTEM_HYDRAULIC, nullptr},
      {"none assigned", {-1, 1, 6, 8, 2, -1}, Planter::DRIVE_SYSTEM_HYDRAULIC, nullptr},
      {"liquid section, disabled and missing serial drives", {0, 1, 6, 8, 0, 7}, Planter::DRIVE_SYSTEM_HYDRAULIC,
       "Warning: Rows 2-4 are not assigned to a motor."},
      {"electric", {0, 0, 0, 0, 0, -1}, Planter::DRIVE_SYSTEM_KROTOR,
       "Warning: Row 6 is not assigned to a rate section."},
  };
  for (const Case& c : cases) {
    std::string message;
    const PlanterConfig config = assigned_rows(c.drivers, c.system);
    // The caller says whether the drives are electric; this picks "rate section" or "motor" for
    // the text.
    const bool warned = unassigned_rows_warning(config, c.system == Planter::DRIVE_SYSTEM_KROTOR, &message);
    EXPECT_EQ(warned, c.warning != nullptr) << c.name;
    if (c.warning != nullptr) {
      EXPECT_EQ(message, c.warning) << c.name;
    }
  }
  // Rows without a row_section entry are unassigned; entries past the rows
  // are not read.
  PlanterConfig short_list = assigned_rows({0, 0});
  short_list.mutable_planter()->set_num_rows(3);
  short_list.mutable_variable_rate()->add_row_section(-1);
  short_list.mutable_planter()->set_num_rows(4);
  // One flag for each planter row, 1 meaning unassigned. Rows 1 and 2 are on drive 0, row 3 has
  // the entry -1, and row 4 has no entry at all.
  EXPECT_EQ(unassigned_motor_rows(short_list), (std::vector<int32_t>{0, 0, 1, 1}));
}

class MotorListCheckTest : public ConfigMotorScreenTest {
 protected:
  // Returns the screen with no popups waiting, so a test can count on the next one being its own.
  ConfigMotorScreen& shown_with(const PlanterConfig& config) {
    use_config(config);
    ConfigMotorScreen& screen = shown_screen();
    drain();
    take_posted_popups();
    return screen;
  }
  static RgbColor value_colour(ConfigMotorScreen& screen, int button) {
    return screen.button(button).value_box().bg();
  }
};

TEST_F(MotorListCheckTest, LeavingWithARowWithoutMotorAsksFirst) {
  // Back, enter and home must all ask the same question, or one of them would be a way round the
  // warning.
  for (const char* way : {"back", "enter", "home"}) {
    SCOPED_TRACE(way);
    ConfigMotorScreen& screen = shown_with(assigned_rows({0, 0, 0, -1, 0, 0}));
    const std::string w = way;
    if (w == "back") screen.back();
    if (w == "enter") tap_enter();
    if (w == "home") screen.home();
    EXPECT_EQ(get_current_window(), 40);
    std::vector<Popup> popups = take_posted_popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].message, "Warning: Row 4 is not assigned to a motor.");
    EXPECT_EQ(popups[0].buttons[0], "Proceed");
    EXPECT_EQ(popups[0].buttons[1], "Cancel");
    // Answer 2, "Cancel", is tried first and must keep window 40. The same callback then gets 1,
    // "Proceed", and completes the way out that was begun: home leads to window 0, the others to
    // window 5.
    popups[0].callback(2);
    EXPECT_EQ(get_current_window(), 40);
    popups[0].callback(1);
    EXPECT_EQ(get_current_window(), w == "home" ? 0 : 5);
  }
  // With every row on a motor, the screen is left at once and without a question.
  ConfigMotorScreen& all = shown_with(assigned_rows({0, 0, 0, 0, 0, 0}));
  all.back();
  EXPECT_TRUE(take_posted_popups().empty());
  EXPECT_EQ(get_current_window(), 5);
}

TEST_F(MotorListCheckTest, ValueBoxesShowTheCalibrationStates) {
  struct Case {
    const char* name;
    DriveSection::State state;
    PlanterConfig::CalibrationStatus gear;
    PlanterConfig::CalibrationStatus liquid;
    float second_ratio;
    uint8_t mode;
    const char* motor;
    RgbColor colour;
  };
  const auto none = PlanterConfig::CAL_STATUS_UNCALIBRATED;
  const auto cal = PlanterConfig::CAL_STATUS_CALIBRATED;
  const auto custom = PlanterConfig::CAL_STATUS_CUSTOM;
  // The two statuses differ in the seeding cases, which shows that a seeding drive follows the
  // gear ratio status. The disabled case has both calibrated and still reads "Uncalibrated" on
  // grey. In sidedress mode the box shows the inverse of the second drive's ratio, 1 / 4.0 =
  // 0.250, and a ratio of 0 gives "--" in place of a division by zero.
  const Case cases[] = {
      {"disabled", DriveSection::VR_DRIVE_STATE_DISABLED, cal, cal, 1.0f, 0, "Uncalibrated", kCheckGrey},
      {"seeding uncalibrated", DriveSection::VR_DRIVE_STATE_SEEDING, none, cal, 1.0f, 0, "Uncalibrated", kCheckYellow},
      {"seeding custom", DriveSection::VR_DRIVE_STATE_SEEDING, custom, none, 1.0f, 0, "- Custom -", kCheckGreen},
      {"seeding calibrated", DriveSection::VR_DRIVE_STATE_SEEDING, cal, none, 1.0f, 0, "Calibrated", kCheckGreen},
      {"sidedress ratio", DriveSection::VR_DRIVE_STATE_FLUID, none, cal, 4.0f, 2, "0.250", kCheckGreen},
      {"sidedress ratio 0", DriveSection::VR_DRIVE_STATE_FLUID, none, cal, 0.0f, 2, "--", kCheckGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config;
    config.mutable_planter()->set_num_rows(4);
    auto* rate = config.mutable_variable_rate();
    rate->add_planting_drive_section()->set_state(c.state);
    // The ratio goes on the second drive, the one sidedress mode uses, while the state under test
    // is that of the first.
    rate->add_planting_drive_section()->set_pump_liquid_ratio(c.second_ratio);
    rate->set_gear_ratio_cal_status(c.gear);
    rate->set_liquid_cal_status(c.liquid);
    post_system_mode(c.mode);
    ConfigMotorScreen& screen = shown_with(config);
    EXPECT_EQ(text_in(screen.button(ConfigMotorScreen::kMotorCalibrationButton).value_box()), c.motor);
    EXPECT_EQ(value_colour(screen, ConfigMotorScreen::kMotorCalibrationButton), c.colour);
    EXPECT_EQ(text_in(screen.button(ConfigMotorScreen::kLiftButton).value_box()), "Uncalibrated");
    // The lift calibration is never set, so its text is the same in all cases, and the colour
    // alone tells a disabled drive from one that still needs calibrating.
    EXPECT_EQ(value_colour(screen, ConfigMotorScreen::kLiftButton),
              c.state == DriveSection::VR_DRIVE_STATE_DISABLED ? kCheckGrey : kCheckYellow);
  }
  // Returns to mode 0, so that tests run after this one don't find the sidedress mode of the last
  // two cases.
  post_system_mode(0);
}

TEST_F(MotorListCheckTest, ElectricDrivesShowTurnCompensationInPlaceOfMotorCalibration) {
  PlanterConfig config = assigned_rows({0, 0}, Planter::DRIVE_SYSTEM_KROTOR);
  config.mutable_srm()->set_turning_rate_comp_mode(veltrin::config::PlanterConfig_SRM::TURNING_RATE_COMP_OFF);
  ConfigMotorScreen& screen = shown_with(config);
  // The two buttons exclude each other: electric drives hide motor calibration and show turn
  // compensation instead.
  EXPECT_EQ(screen.button(ConfigMotorScreen::kMotorCalibrationButton).style(), kHiddenButtonStyle);
  EXPECT_EQ(screen.button(ConfigMotorScreen::kTurnCompensationButton).style(), 10);
  EXPECT_EQ(text_in(screen.button(ConfigMotorScreen::kTurnCompensationButton).value_box()), "Off");
  EXPECT_EQ(value_colour(screen, ConfigMotorScreen::kTurnCompensationButton), kCheckRed);

  ImageSurface image;
  screen.draw(image.cr());
  // The red value box of the turn compensation button on the content.
  const Rect& value = screen.button(ConfigMotorScreen::kTurnCompensationButton).value_box().rect();
  EXPECT_EQ(image.at(value.x + 3, value.y + 3), (Pixel{255, 0, 0}));
  tap_rect(screen.button(ConfigMotorScreen::kTurnCompensationButton).rect());
  EXPECT_EQ(get_current_window(), 152);
}

TEST_F(MotorListCheckTest, MotorCalibrationNeedsAnEnabledDrive) {
  PlanterConfig config = assigned_rows({0, 0});
  // Both drive sections are disabled but the second serial drive stays enabled, so this also shows
  // that a serial motor isn't enough to open motor calibration.
  config.mutable_variable_rate()->mutable_planting_drive_section(0)->set_state(DriveSection::VR_DRIVE_STATE_DISABLED);
  config.mutable_variable_rate()->mutable_planting_drive_section(1)->set_state(DriveSection::VR_DRIVE_STATE_DISABLED);
  ConfigMotorScreen& screen = shown_with(config);
  tap_rect(screen.button(ConfigMotorScreen::kMotorCalibrationButton).rect());
  EXPECT_EQ(get_current_window(), 40);
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"Motor Calibration is only for Drive Motors. Please set up "
                                                       "all drive motors before calibrating."});
  // The unchanged configuration has enabled drives, so the same tap now opens window 42.
  ConfigMotorScreen& enabled = shown_with(assigned_rows({0, 0}));
  tap_rect(enabled.button(ConfigMotorScreen::kMotorCalibrationButton).rect());
  EXPECT_EQ(get_current_window(), 42);
}

TEST_F(MotorListCheckTest, TheSpeedSourceListWritesTheChoice) {
  ConfigMotorScreen& screen = shown_with(assigned_rows({0, 0}));
  // No speed source is set in the configuration, and the screen shows GPS for it.
  EXPECT_EQ(text_in(screen.button(ConfigMotorScreen::kSpeedSourceButton).value_box()), "GPS");
  tap_rect(screen.button(ConfigMotorScreen::kSpeedSourceButton).rect());
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), ConfigMotorScreen::kSpeedSourceList);
  ASSERT_EQ(editor.row_count(), 2);
  EXPECT_EQ(editor.text_at(1, 0), "Radar");
  EXPECT_TRUE(screen.box(ConfigMotorScreen::kCurveAdjustBox).is_visible());
  ImageSurface image;
  screen.draw(image.cr());
  // Row 1 is "Radar". Choosing it writes a single change and closes the list, after which the
  // active item is 0.
  tap_rect(editor.place_of(1));
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].gps().primary_speed_source(), veltrin::config::PlanterConfig_GPS::PRIMARY_SPEED_SOURCE_RADAR);
  EXPECT_EQ(editor.active_item(), 0);
}

}  // namespace
}  // namespace Gui::test
