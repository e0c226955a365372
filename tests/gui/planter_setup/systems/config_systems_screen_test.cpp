// The Systems tab (window 63) on the real main window: its pictures, the
// buttons and captions each configuration shows, the veiled buttons of the
// test-stand and sidedress modes, what each press opens, and the planter
// control diagnostics behind Enter, up and down.
#include "gui/planter_setup/systems/config_systems_screen.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_tree_check.h"
#include "config/display/display_config.h"
#include "ct_generated/ct_wrappers.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_of_window.h"
#include "packets/gui_config_packets.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Screen = ConfigSystemsScreen;

// Feeds the screen the way the running program does, by posting configuration and system
// information packets and ticking the GUI data, then shows the window and reads back what it
// offers. The configuration chooses which buttons and captions appear, while the system mode and
// the feature status bytes decide which of them may be pressed. The helpers reduce a screen to
// short strings, so one table row can state a whole layout. Inputs are posted before the window is
// shown, and a test shows it again after a press that left it.
constexpr int kSystemsWindow = 63;
constexpr int kSystemsPreviousWindow = 11;
constexpr Pixel kSystemsPanelPixel{102, 27, 24};
// Index into feature_status; the tests post 2 here for planter control hardware that is present.
constexpr std::size_t kPlanterControlByte = 6;
// Index into feature_status; the tests post 2 here for down force that is detected and 0 for none.
constexpr std::size_t kDownForceByte = 1;

// The system state a test can vary. Designated initializers set only the inputs that matter, and
// the rest are posted as 0. Of the modes used here, 4 is the test stand and 2 is sidedress.
struct SystemInfoInputs {
  uint8_t mode = 0;
  uint8_t planter_control = 0;
  uint8_t down_force = 0;
};

class SystemsScreenTest : public ConfigScreenTest {
 protected:
  // Wraps a copy of the configuration with an empty dependency list. The tick is what makes the
  // GUI take the packet, so the new configuration counts from the return of this call.
  static void post_config(const PlanterConfig& config) {
    ThreadComm::ConfigData data;
    data.config = veltrin::config::ConfigRef(std::make_shared<PlanterConfig>(config),
                                             std::make_shared<veltrin::config::CTDependencyList>());
    post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
    gui_data()->tick();
  }
  static void post_system_info(const SystemInfoInputs& in) {
    // The packet is built in place in memory from the GUI's input queue and value-initialised, so
    // the fields not set below don't carry leftovers. Posting hands it over, and it must not be
    // touched or freed here afterwards.
    auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
    packet->type = GUI_DATA_IN_SYSTEM_INFO;
    packet->record.system_mode = in.mode;
    packet->record.feature_status[kPlanterControlByte] = in.planter_control;
    packet->record.feature_status[kDownForceByte] = in.down_force;
    ThreadComm::gui_in_post(packet);
    gui_data()->tick();
  }
  static Screen& shown_screen() {
    // Passing through window 11 makes each call a fresh opening of the Systems window, even when
    // it is already the current one, and gives Back a known target.
    show_window(kSystemsPreviousWindow, 0, 0, 1, -1);
    show_window(kSystemsWindow, 0, 0, 1, -1);
    return screen_of_window<Screen>(kSystemsWindow);
  }
  static void tap_button(Screen& screen, int i) {
    const Rect& r = screen.button(i).rect();
    tap(r.x + r.w / 2, r.y + r.h / 2 + 1);
  }
  // The shown buttons, each with "-" when it may not be pressed.
  static std::string shown_buttons(Screen& screen) {
    std::string shown;
    for (int i = 0; i < Screen::kButtons; ++i) {
      // Hidden buttons are left out altogether, while a veiled one stays in the list with its
      // mark: "0 1 2- " means 0 and 1 can be pressed, 2 is visible but inert, and the others are
      // hidden. Each entry ends in a space, the last one too.
      if (screen.button(i).style() == kHiddenButtonStyle) continue;
      shown += std::to_string(i) + (screen.button(i).is_valid() ? " " : "- ");
    }
    return shown;
  }
  // The captions shown, by box index.
  static std::string captions(Screen& screen) {
    std::string shown;
    // Starts at box 3, so the first three boxes, with the "Setup" heading in box 0, stay out of
    // the string.
    for (int i = 3; i < Screen::kTextBoxes; ++i) {
      if (screen.text_box(i).hidden()) continue;
      shown += std::to_string(i) + "=" + text_in(screen.text_box(i)) + ";";
    }
    return shown;
  }
};

// Takes the configuration by value and returns the changed copy, so the caller's own is untouched.
// Without a second argument only the drive system is set.
PlanterConfig systems_with_drive(veltrin::config::PlanterConfig_Planter::DriveSystem drive, PlanterConfig config = {}) {
  config.mutable_planter()->set_drive_system(drive);
  return config;
}

TEST_F(SystemsScreenTest, EveryPictureLoadsFromTheImagesFolderAndTheButtonsSitOnTheirPlaces) {
  // The working directory must change before the screen is built, because the picture paths are
  // resolved from it.
  const ScopedWorkingDir runtime(ORV_RUNTIME_IMAGES "/..");
  Screen screen(kSystemsWindow);
  // Places are relative to the content area, which begins at (1, 51) in the window: button 0 at
  // (92, 110) is expected at (93, 161). Three places are shared, by buttons 2 and 8, 3 and 5, and
  // 4 and 6, so a layout may show only one of each pair.
  const Rect places[Screen::kButtons] = {{92, 110, 94, 79},  {92, 210, 94, 79},  {92, 310, 94, 79},  {218, 110, 94, 79},
                                         {218, 210, 94, 79}, {218, 110, 94, 79}, {218, 210, 94, 79}, {218, 310, 94, 79},
                                         {92, 310, 94, 79},  {408, 110, 94, 79}, {408, 310, 94, 79}};
  // Buttons 3 and 8 both open window 7: the same page is reached from whichever of the two places
  // the configuration uses.
  const int windows[Screen::kButtons] = {22, 52, 20, 7, 40, 28, 183, 26, 7, 17, 43};
  for (int i = 0; i < Screen::kButtons; ++i) {
    SCOPED_TRACE(i);
    cairo_surface_t* image = screen.button(i).image();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(image), 94);
    EXPECT_EQ(cairo_image_surface_get_height(image), 79);
    const Rect& p = places[i];
    EXPECT_EQ(screen.button(i).rect(), (Rect{p.x + 1, p.y + 51, p.w, p.h}));
    EXPECT_EQ(screen.button(i).veil_when_invalid(), 1);
    EXPECT_EQ(Screen::button_window(i), windows[i]);
  }
}

TEST_F(SystemsScreenTest, ThePageDrawsThreePanelsUnderTheSystemsTab) {
  Screen& screen = shown_screen();
  ImageSurface image;
  screen.draw(image.cr());
  // One point inside each of the three panels. The point at (60, 300), checked afterwards, must
  // have another colour, so the panels do not simply fill the page.
  for (const Point p : {Point{70, 450}, Point{395, 115}, Point{515, 455}}) {
    EXPECT_EQ(image.at(p.x, p.y), kSystemsPanelPixel) << p.x << "," << p.y;
  }
  EXPECT_NE(image.at(60, 300), kSystemsPanelPixel);
  EXPECT_EQ(std::string(screen.title_box().text()), "Setup & Calibration");
  EXPECT_EQ(screen.tab_bar_shown(), 1);
  EXPECT_EQ(screen.active_tab(), 1);
  EXPECT_EQ(text_in(screen.text_box(0)), "Setup");
  EXPECT_EQ(screen.text_box(0).rect(), (Rect{66, 113, 280, 42}));
  EXPECT_EQ(screen.text_box(12).rect(), (Rect{413, 421, 86, 16}));
}

TEST_F(SystemsScreenTest, TheInstalledSystemsChooseTheButtonsAndTheirCaptions) {
  using DriveOf = veltrin::config::PlanterConfig_Planter;
  using FertilityOf = veltrin::config::PlanterConfig_Fertility;
  struct Case {
    const char* name;
    PlanterConfig config;
    uint8_t down_force;
    const char* buttons;
    const char* captions;
  };
  // Combines two choices: the drive changes captions 6 and 10, the down force system changes
  // caption 5.
  PlanterConfig kalvorn = systems_with_drive(DriveOf::DRIVE_SYSTEM_KROTOR);
  kalvorn.mutable_down_force()->set_down_force_system(
      veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  PlanterConfig insecticide;
  insecticide.mutable_insecticide()->set_insecticide_system(
      veltrin::config::PlanterConfig_Insecticide::KROTOR_INSECTICIDE);
  PlanterConfig kdose_hd;
  kdose_hd.mutable_fertility()->set_fertility_system(FertilityOf::FERTILITY_SYSTEM_KDOSE_HD);
  PlanterConfig meridox;
  // Only a product's control style is set here, not the fertility system; that alone must swap
  // button 4 for button 6 and give caption 9.
  meridox.mutable_fertility()->add_product()->set_control_style(
      veltrin::config::PlanterConfig_Fertility_Product::CONTROL_STYLE_MERIDOX);
  PlanterConfig kdose;
  kdose.mutable_fertility()->set_fertility_system(FertilityOf::FERTILITY_SYSTEM_KDOSE);
  // Without detected down force button 2 is veiled but keeps its place. Insecticide takes the
  // place of button 3 with button 5, so the RUMs move to button 8 if no down force is detected and
  // disappear if it is. Button 4 is veiled with the kRotor, wPrism and kSort drives, which also
  // turn caption 6 from RUMs into Load Cells.
  const Case cases[] = {
      {"ground drive", PlanterConfig(), 0, "0 1 2- 3 4 7 9 10 ",
       "3=GPS;4=Display;5=Nimbrel;6=RUMs;7=LN Liquid;10=Lintrel;11=Calibration;12=Health Checks;"},
      {"down force detected", PlanterConfig(), 2, "0 1 2 3 4 7 9 10 ",
       "3=GPS;4=Display;5=Nimbrel;6=RUMs;7=LN Liquid;10=Lintrel;11=Calibration;12=Health Checks;"},
      {"Kalvorn on kRotor drives", kalvorn, 2, "0 1 2 3 4- 7 9 10 ",
       "3=GPS;4=Display;5=Kalvorn;6=Load Cells;7=LN Liquid;10=kRotor;11=Calibration;12=Health Checks;"},
      {"insecticide without down force", insecticide, 0, "0 1 4 5 7 8 9 10 ",
       "3=GPS;4=Display;5=RUMs;7=LN Liquid;8=Insecticide;10=Lintrel;11=Calibration;12=Health Checks;"},
      {"insecticide with down force", insecticide, 2, "0 1 2 4 5 7 9 10 ",
       "3=GPS;4=Display;5=Nimbrel;7=LN Liquid;8=Insecticide;10=Lintrel;11=Calibration;12=Health Checks;"},
      {"kDose HD", kdose_hd, 0, "0 1 2- 3 6 7 9 10 ",
       "3=GPS;4=Display;5=Nimbrel;6=RUMs;9=kDose HD;10=Lintrel;11=Calibration;12=Health Checks;"},
      {"kDose", kdose, 0, "0 1 2- 3 6 7 9 10 ",
       "3=GPS;4=Display;5=Nimbrel;6=RUMs;9=kDose;10=Lintrel;11=Calibration;12=Health Checks;"},
      {"Meridox product", meridox, 0, "0 1 2- 3 6 7 9 10 ",
       "3=GPS;4=Display;5=Nimbrel;6=RUMs;9=Meridox;10=Lintrel;11=Calibration;12=Health Checks;"},
      {"wPrism", systems_with_drive(DriveOf::DRIVE_SYSTEM_WPRISM), 0, "0 1 2- 3 4- 7 9 10 ",
       "3=GPS;4=Display;5=Nimbrel;6=Load Cells;7=LN Liquid;10=wPrism;11=Calibration;12=Health Checks;"},
      {"kSort", systems_with_drive(DriveOf::DRIVE_SYSTEM_KSORT), 0, "0 1 2- 3 4- 7 9 10 ",
       "3=GPS;4=Display;5=Nimbrel;6=Load Cells;7=LN Liquid;10=kPrism Select;11=Calibration;12=Health Checks;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both packets are posted for every row, so nothing of the row before carries over.
    post_config(c.config);
    post_system_info({.down_force = c.down_force});
    Screen& screen = shown_screen();
    EXPECT_EQ(shown_buttons(screen), c.buttons);
    EXPECT_EQ(captions(screen), c.captions);
  }
}

TEST_F(SystemsScreenTest, InTestStandModeThePartsButtonsAreVeiledAndInertButDisplayOpens) {
  // The normal page is drawn first as the reference. Down force is posted as 2 both times, so the
  // mode is the only difference, and button 2 is veiled because of the mode rather than absent
  // hardware.
  post_system_info({.mode = 0, .down_force = 2});
  Screen& normal = shown_screen();
  ImageSurface before;
  normal.draw(before.cr());
  post_system_info({.mode = 4, .down_force = 2});
  Screen& screen = shown_screen();
  EXPECT_EQ(shown_buttons(screen), "0- 1 2- 3- 4- 7- 9- 10- ");
  ImageSurface after;
  screen.draw(after.cr());
  for (int i : {Screen::kGpsButton, Screen::kRumsButton, Screen::kNimbrelButton, Screen::kCalibrationButton,
                Screen::kHealthChecksButton, Screen::kLintrelButton}) {
    SCOPED_TRACE(i);
    const Rect& r = screen.button(i).rect();
    // A point three pixels in from the corner lies on the picture itself, so its colour changes
    // only if something is drawn over it.
    EXPECT_NE(after.at(r.x + 3, r.y + 3), before.at(r.x + 3, r.y + 3));  // under the grey veil
    tap_button(screen, i);
    EXPECT_EQ(get_current_window(), kSystemsWindow);
  }
  const Rect& display = screen.button(Screen::kDisplayButton).rect();
  // The same point on the Display button must be identical in both drawings, which shows that the
  // veil is applied per button.
  EXPECT_EQ(after.at(display.x + 3, display.y + 3), before.at(display.x + 3, display.y + 3));
  tap_button(screen, Screen::kDisplayButton);
  EXPECT_EQ(get_current_window(), 52);
  // The opened page finds its way back through this value, so it must name the Systems window.
  EXPECT_EQ(box_int("prev_window"), kSystemsWindow);
}

TEST_F(SystemsScreenTest, InSidedressGpsStaysOpenAndTheCalibrationsAreVeiled) {
  // Down force is detected here as well, so the mark on button 2 comes from the mode. Buttons 0, 1
  // and 4 stay usable.
  post_system_info({.mode = 2, .down_force = 2});
  Screen& screen = shown_screen();
  EXPECT_EQ(shown_buttons(screen), "0 1 2- 3- 4 7- 9- 10- ");
}

TEST_F(SystemsScreenTest, EachShownButtonOpensItsWindow) {
  // Down force must be present, or button 2 would be veiled and its press would go nowhere.
  post_system_info({.down_force = 2});
  for (int i : {0, 1, 2, 3, 4, 7, 9, 10}) {
    SCOPED_TRACE(i);
    // Each press leaves the page, so it is opened again for the next button.
    Screen& screen = shown_screen();
    tap_button(screen, i);
    EXPECT_EQ(get_current_window(), Screen::button_window(i));
    EXPECT_EQ(box_int("prev_window"), kSystemsWindow);
  }
}

TEST_F(SystemsScreenTest, PlanterControlHardwareRelabelsEnterAndTheArrowsToItsDiagnostics) {
  Screen& plain = shown_screen();
  EXPECT_FALSE(plain.planter_control());
  EXPECT_EQ(text_in(plain.enter_box()), "");
  EXPECT_TRUE(plain.up_shows_arrow());
  EXPECT_TRUE(plain.down_shows_arrow());
  // Without the hardware the three keys must be inert, so all of them can be pressed in a row on
  // the same page.
  tap_enter();
  tap_up();
  tap_down();
  EXPECT_EQ(get_current_window(), kSystemsWindow);

  post_system_info({.planter_control = 2});
  struct Case {
    void (*press)();
    int window;
  };
  // The presses are kept as function pointers, so one loop can run all three. Enter opens 136, but
  // Up opens 138 and Down 137, not in counting order.
  const Case cases[] = {{&tap_enter, 136}, {&tap_up, 138}, {&tap_down, 137}};
  for (const Case& c : cases) {
    Screen& screen = shown_screen();
    ASSERT_TRUE(screen.planter_control());
    EXPECT_EQ(text_in(screen.enter_box()), "Planter\nControl\nSystem");
    EXPECT_FALSE(screen.up_shows_arrow());
    c.press();
    EXPECT_EQ(get_current_window(), c.window);
  }
}

TEST_F(SystemsScreenTest, BackReturnsToTheTabItCameFrom) {
  shown_screen();
  // Touches the Back cell by its place in the window instead of through a helper.
  tap(590, 430);
  EXPECT_EQ(get_current_window(), kSystemsPreviousWindow);
}

}  // namespace
}  // namespace Gui::test
