// The device status screen (window 15) over synthetic system information:
// the producers' sections in their order, the jumps of the second window
// parameter, the arrows by line, the service cells' windows, the Diagnose
// tab's Down, the drawing into a 640 x 480 surface, and the in-cab data's
// supply voltage through the cab control monitor to the cab module's box.
#include "gui/diagnostics/diag_tab/device_status_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>

#include "PlanterConfig.pb.h"
#include "dataproc/monitors/cab_control/cab_control_monitor.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/diagnostics/diag_tab/device_status_list_area.h"
#include "gui/sections/device_status/cab_module_status.h"
#include "gui/navigation/current_window.h"
#include "gui/sections/core/section.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/window_manager.h"
#include "packets/dc_gateway_packets.h"
#include "packets/gui_packets.h"

namespace Gui::test {
namespace {

// Drives the screen the way the running GUI would: a synthetic system-information packet goes
// through the GUI input queue, a tick of the GUI data takes it in, and only then is window 15
// opened from the Diagnose tab. The tests read the section list for order, scroll position and
// sizes, or tap on it and check the resulting window and its parameters. Section pointers come
// from the live screen, so they are looked up again after the screen is opened anew. A test that
// needs module sections must post them before showing the screen.
constexpr int kStatusWindow = 15;
constexpr int kDiagnoseTab = 88;

class DeviceStatusScreenTest : public CropScreenTest {
 protected:
  // The cab control module, the Nimbrel module, 12 row modules and 30
  // row-unit modules report; the companion link is connected.
  static void post_modules(uint8_t mode = 0) {
    // The packet is built in storage from the queue's own allocator and handed over by
    // gui_in_post(), so nothing here deletes it or touches it after the post. The empty braces
    // zero the record first, which leaves the modules not set below as absent.
    auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
    packet->type = GUI_DATA_IN_SYSTEM_INFO;
    system_info_data& info = packet->record;
    info.system_mode = mode;
    info.serial_number = 8'250'000;
    info.incab.entry.periph_state = 1;
    info.incab.entry.seen = 1;
    info.nbm.entry.periph_state = 1;
    for (int i = 0; i < 12; ++i) info.srm[static_cast<std::size_t>(i)].periph_state = 1;
    for (int i = 0; i < 30; ++i) info.rows[static_cast<std::size_t>(i)].rum_state = 1;
    info.companion.link_flags = 1;
    ThreadComm::gui_in_post(packet);
    // Without this tick the posted record would still be waiting in the queue when a test opens
    // the screen.
    gui_data()->tick();
  }
  // The window's first parameter is fixed at -1; the second selects the section to jump to.
  static DeviceStatusScreen& shown(int param2) {
    return shown_from<DeviceStatusScreen>(kDiagnoseTab, kStatusWindow, -1, param2);
  }
  // Compares by address, so the pointer must come from this same screen's list, through sections()
  // or jump_target().
  static bool visible(DeviceStatusScreen& screen, const Section* section) {
    const auto& v = screen.list().visible();
    return std::find(v.begin(), v.end(), section) != v.end();
  }
  // A tap at a point of a section, relative to its origin.
  static void tap_in(const Section& section, int x, int y) { tap(section.rect().x + x, section.rect().y + y + 1); }
};

TEST_F(DeviceStatusScreenTest, ParameterTwoShowsItsSectionFirst) {
  use_config(veltrin::config::PlanterConfig());
  post_modules();
  for (int p : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(p);
    DeviceStatusScreen& screen = shown(p);
    Section* target = screen.jump_target(p);
    // A null target would be dereferenced further down, so the test stops here instead of going
    // on.
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(visible(screen, target));
    // The target must be the top section, not merely somewhere in view: both it and the first
    // visible section start at the list area's top edge, y = 54.
    EXPECT_EQ(screen.list().visible().front()->rect().y, kDeviceStatusListArea.y);
    EXPECT_EQ(target->rect().y, kDeviceStatusListArea.y);
    // Parameter 1 names the section at index 0, so its jump leaves the list at row 0; the other
    // targets lie further down and must scroll.
    if (p > 1) {
      EXPECT_GT(screen.list().first_row(), 0);
    }
  }
  // Values on both sides of the range 1 to 5 fall back to the start of the list.
  for (int p : {-1, 0, 6}) {
    DeviceStatusScreen& screen = shown(p);
    EXPECT_EQ(screen.list().first_row(), 0) << p;
    EXPECT_TRUE(visible(screen, screen.jump_target(1))) << p;
  }
}

TEST_F(DeviceStatusScreenTest, TheSectionsComeInProducerOrder) {
  use_config(veltrin::config::PlanterConfig());
  post_modules();
  DeviceStatusScreen& screen = shown(1);
  const auto& sections = screen.list().sections();
  // A section that is not in the list gives sections.size(), here 50, which matches none of the
  // indices expected below.
  const auto at = [&](const Section* s) { return std::find(sections.begin(), sections.end(), s) - sections.begin(); };
  // Display unit, GPS, CAN (3), cab module, Nimbrel, 12 SRM, 30 RUM, CLM.
  ASSERT_EQ(sections.size(), 1u + 1u + 1u + 3u + 1u + 12u + 30u + 1u);
  // The indices follow from the counts: the row modules start at 7, the row-unit modules at 7 + 12
  // = 19, and the last section is at 19 + 30 = 49. The jump numbers do not follow list order,
  // since 5 lands before 4 and 4 before 3.
  EXPECT_EQ(at(screen.jump_target(1)), 0);
  EXPECT_EQ(at(screen.jump_target(2)), 2);
  EXPECT_EQ(at(screen.jump_target(5)), 7);
  EXPECT_EQ(at(screen.jump_target(4)), 19);
  EXPECT_EQ(at(screen.jump_target(3)), 49);
  // The widths share a unit of 176: three CAN sections side by side equal the GPS width, 3 * 176 =
  // 528, and the Nimbrel section takes two units, 352.
  EXPECT_EQ(sections[1]->width(), 528);  // GPS
  EXPECT_EQ(sections[3]->width(), 176);  // CAN bus 1
  EXPECT_EQ(sections[6]->width(), 352);  // Nimbrel
}

TEST_F(DeviceStatusScreenTest, TestStandModeShowsTheDisplaySideOnly) {
  use_config(veltrin::config::PlanterConfig());
  // The same modules are reported as in the other tests, so the shorter list comes from system
  // mode 4 alone.
  post_modules(4);
  DeviceStatusScreen& screen = shown(1);
  ASSERT_EQ(screen.list().sections().size(), 2u);
  EXPECT_EQ(screen.list().sections()[0], screen.jump_target(1));
  EXPECT_EQ(screen.list().sections()[1]->height(), 139);
}

TEST_F(DeviceStatusScreenTest, ArrowsMoveByOneLine) {
  use_config(veltrin::config::PlanterConfig());
  post_modules();
  DeviceStatusScreen& screen = shown(1);
  tap_up();
  EXPECT_EQ(screen.list().first_row(), 0);
  tap_down();
  EXPECT_EQ(screen.list().first_row(), 1);
  tap_down();
  EXPECT_EQ(screen.list().first_row(), 2);
  tap_up();
  EXPECT_EQ(screen.list().first_row(), 1);
  const int rows = screen.list().row_count();
  // Starting from row 1, rows + 2 presses overshoot the end, which shows that the position stops
  // at the last row and that the extra presses do not leave the window.
  for (int i = 0; i < rows + 2; ++i) tap_down();
  EXPECT_EQ(screen.list().first_row(), rows - 1);
  EXPECT_EQ(get_current_window(), kStatusWindow);
}

// The first two taps on a cell must leave the window unchanged; the third opens the cell's screen
// and records window 15 as the one to go back to.
TEST_F(DeviceStatusScreenTest, ThirdPressOnAServiceCellOpensItsScreen) {
  use_config(veltrin::config::PlanterConfig());
  const struct {
    int jump;
    int x;
    int y;
    int window;
    int param2;
  } cases[] = {{2, 50, 200, 181, 3}, {3, 50, 160, 135, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    post_modules();
    DeviceStatusScreen& screen = shown(c.jump);
    // The Nimbrel section follows the cab module; the companion link ends the list.
    const auto& sections = screen.list().sections();
    // No jump number leads to the Nimbrel section, so jump 2 brings its neighbourhood into view
    // and the section is taken by its index, 6.
    const Section* target = c.window == 181 ? sections[6] : screen.jump_target(3);
    // The taps are computed from the section's current rectangle, which is only a usable target
    // while the section is on screen.
    ASSERT_TRUE(visible(screen, target));
    const int x = c.x;
    const int y = c.window == 181 ? 50 : c.y;
    tap_in(*target, x, y);
    tap_in(*target, x, y);
    EXPECT_EQ(get_current_window(), kStatusWindow);
    tap_in(*target, x, y);
    EXPECT_EQ(get_current_window(), c.window);
    EXPECT_EQ(box_int("param1"), -1);
    EXPECT_EQ(box_int("param2"), c.param2);
    EXPECT_EQ(box_int("param3"), -1);
    EXPECT_EQ(box_int("prev_window"), kStatusWindow);
  }
}

TEST_F(DeviceStatusScreenTest, DiagnoseTabDownOpensTheDisplayUnitSection) {
  use_config(veltrin::config::PlanterConfig());
  post_modules();
  shown_from<ConfigScreen>(11, kDiagnoseTab);
  tap_down();
  EXPECT_EQ(get_current_window(), kStatusWindow);
  EXPECT_EQ(box_int("param1"), -1);
  EXPECT_EQ(box_int("param2"), 1);
  EXPECT_EQ(box_int("prev_window"), kDiagnoseTab);
  // Enter goes back to the window stored in prev_window, the Diagnose tab.
  tap_enter();
  EXPECT_EQ(get_current_window(), kDiagnoseTab);
}

TEST_F(DeviceStatusScreenTest, DrawsTheSectionsOverTheContentBackground) {
  use_config(veltrin::config::PlanterConfig());
  post_modules();
  DeviceStatusScreen& screen = shown(1);
  EXPECT_EQ(std::string(screen.title_box().text()), "Device Status");
  ImageSurface surface;
  screen.draw(surface.cr());
  // The serial number box (80, 36) of the display unit section, grey.
  EXPECT_EQ(surface.at(4 + 82, 54 + 38), pixel_of(kBoxGrey));
  const Section& display = *screen.jump_target(1);
  EXPECT_EQ(display.rect().x, 4);
  EXPECT_EQ(std::string(const_cast<Section&>(display).text_boxes()[8].text()), "8250000");
}

TEST_F(DeviceStatusScreenTest, TheInCabDatasSupplyVoltageShowsInTheCabModulesVoltageBox) {
  use_config(veltrin::config::PlanterConfig());
  CabControlMonitor monitor;
  ThreadComm::DcIncabDataPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_INCAB_DATA;
  packet.voltage = 13.6f;
  monitor.incab_data_update(packet);
  system_info_data info{};
  info.incab.entry.periph_state = PERIPH_ACTIVE;
  // The time is one past the send period, so the periodic send is due on this first call.
  monitor.incab_periodic(CabControlMonitor::kSendPeriodUs + 1, info);
  // This call ends in the tick that takes in queued GUI data, so the monitor has to run before it.
  post_modules();
  DeviceStatusScreen& screen = shown(1);
  const auto& sections = screen.list().sections();
  const auto cab = std::find_if(sections.begin(), sections.end(), [](Section* s) {
    const char* title = s->text_boxes()[InCabStatus::kTitle].text();
    // The null check comes first because building a std::string from a null pointer is undefined.
    return title != nullptr && std::string(title).starts_with("Cab Control Module");
  });
  ASSERT_NE(cab, sections.end());
  EXPECT_STREQ((*cab)->text_boxes()[InCabStatus::kVoltageValue].text(), "13.6");
}

}  // namespace
}  // namespace Gui::test
