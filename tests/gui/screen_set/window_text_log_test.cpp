// The shown window's texts in the debug log, on the device status screen
// (window 15) over synthetic system information: every section's boxes,
// logged again only when they or the window change.
#include "gui/screen_set/window_text_log.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/data_management/data_screen_fixture.h"
#include "gui/data_management/import_export/config_data_web_screen.h"
#include "gui/diagnostics/diag_tab/device_status_screen.h"
#include "gui/sections/core/section.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/gui_packets.h"
#include "support/debug_log_lines.h"

namespace Gui::test {
namespace {

// The display's serial number and 12 row modules report.
void post_modules() {
  auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
  packet->type = GUI_DATA_IN_SYSTEM_INFO;
  packet->record.serial_number = 8'250'000;
  for (int i = 0; i < 12; ++i) packet->record.srm[static_cast<std::size_t>(i)].periph_state = 1;
  ThreadComm::gui_in_post(packet);
  gui_data()->tick();
}

// The web setup screen starts a data job as it shows.
using WindowTextLogTest = DataScreenTest;

TEST_F(WindowTextLogTest, EverySectionsTextsAreLoggedWhenTheyChange) {
  use_config(veltrin::config::PlanterConfig());
  post_modules();
  constexpr int kStatusWindow = 15;
  constexpr int kDiagnoseTab = 88;
  DeviceStatusScreen& screen = shown_from<DeviceStatusScreen>(kDiagnoseTab, kStatusWindow, -1, 1);
  take_log_lines();
  WindowTextLog log;
  log.log_if_changed(kStatusWindow, screen);
  std::vector<std::string> lines = take_log_line_texts();
  ASSERT_EQ(lines.size(), 1u);
  const std::string& line = lines[0];
  EXPECT_EQ(line.rfind("Window 15 texts: Device Status | ", 0), 0u) << line;
  // Every section is logged, those below the screen's page too.
  EXPECT_NE(line.find("8250000"), std::string::npos) << line;
  EXPECT_NE(line.find("| SRM 12 |"), std::string::npos) << line;
  EXPECT_EQ(line.find("SRM 13"), std::string::npos) << line;
  EXPECT_NE(line.find("| CLM |"), std::string::npos) << line;
  EXPECT_EQ(line.find('\n'), std::string::npos);

  log.log_if_changed(kStatusWindow, screen);
  EXPECT_TRUE(take_log_line_texts().empty()) << "unchanged texts are not logged again";
  log.log_if_changed(kDiagnoseTab, screen);
  EXPECT_EQ(take_log_line_texts().size(), 1u) << "another window's texts are logged";

  screen.jump_target(1)->text_boxes()[8].set_hidden(true);
  log.log_if_changed(kDiagnoseTab, screen);
  lines = take_log_line_texts();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].find("8250000"), std::string::npos) << "a hidden box's text is not logged";
}

TEST_F(WindowTextLogTest, AnOpenListsRowsOnItsPageFollowTheScreensTexts) {
  use_config(veltrin::config::PlanterConfig());
  constexpr int kDataTab = 64;
  constexpr int kWebSetupWindow = 69;
  auto& web = shown_from<ConfigDataWebScreen>(kDataTab, kWebSetupWindow);
  web.select_item(ConfigDataWebScreen::kSharingItem, -1, 1);
  ImageSurface image;
  web.draw(image.cr());  // the list lays out its page as it draws
  take_log_lines();
  WindowTextLog log;
  log.log_if_changed(kWebSetupWindow, web);
  const std::vector<std::string> lines = take_log_line_texts();
  ASSERT_EQ(lines.size(), 1u);
  const std::string& line = lines[0];
  EXPECT_EQ(line.rfind("Window 69 texts: Web Setup | ", 0), 0u) << line;
  EXPECT_EQ(line.size() - line.rfind(" | Enabled | Disabled"), std::string(" | Enabled | Disabled").size()) << line;
}

}  // namespace
}  // namespace Gui::test
