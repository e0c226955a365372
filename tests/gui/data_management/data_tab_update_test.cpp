// The Data tab's software update (window 64) with one image on the drive
// ("./usb"): the progress popup, which has no buttons, goes on every
// answer of the installer, also while a popup shown ahead holds it queued;
// and the "Rebooting system ..." notice, which ends in the program's
// shut-down once the installer has answered.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "dataproc/software_update/software_update.h"
#include "gui/data_management/data_management_screens.h"
#include "gui/data_management/data_screen_fixture.h"
#include "gui/popups/listed_popups.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace Gui::test {
namespace {

constexpr int kUpdateHub = 64;
constexpr Rect kUpdateTile{271, 225, 268, 126};
constexpr char kUpdateAhead[] = "An alarm shown ahead";
constexpr char kUpdateProgress[] = "Updating software -- Do not cycle power during this operation.";
constexpr char kUpdateRestartLine[] = "GUI: leaving the main loop so that the application restarts";

class DataTabUpdateTest : public DataScreenTest {
 protected:
  void SetUp() override {
    DataScreenTest::SetUp();
    if (IsSkipped()) return;
    std::filesystem::create_directories("usb");
    write_file_text("usb/Orvane_update_1.2.3_full.img", "image");
  }
  void TearDown() override {
    reset_software_update();
    DataScreenTest::TearDown();
  }
  // The hub with the drive's image listed and selected.
  static ConfigDataScreen& listed_update() {
    auto& hub = shown_from<ConfigDataScreen>(11, kUpdateHub);
    tap_rect(kUpdateTile);
    EXPECT_EQ(hub.selection_window().active_item(), ConfigDataScreen::kUpdateListItem);
    EXPECT_EQ(hub.selection_window().row_count(), 1);
    take_popups_left();
    return hub;
  }
  // The selected row accepted as Enter accepts it (a tap would meet the
  // popup shown ahead).
  static void accept_update(ConfigDataScreen& hub) {
    EditResult result;
    hub.apply_value(ConfigDataScreen::kUpdateListItem, nullptr, 0, 0.0, &result);
  }
  static std::vector<std::string> listed_messages() {
    std::vector<std::string> messages;
    for (const Popup& popup : popup_manager().popup_list()) messages.push_back(popup.message);
    return messages;
  }
  static int restarts_logged() { return count_lines_containing(take_log_line_texts(), kUpdateRestartLine); }
};

TEST_F(DataTabUpdateTest, TheProgressPopupGoesOnEveryAnswerOfTheInstaller) {
  struct Case {
    const char* name;
    int x86;
    bool thread;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {"refused on the desktop",
       1,
       true,
       {kUpdateAhead, "Software Updates are not supported on the Windows application."}},
      {"started off the desktop", 0, true, {kUpdateAhead}},
      {"no thread for the start", 1, false, {kUpdateAhead, "Failed to start the software update."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedOption x86(opt::x86, c.x86);
    ConfigDataScreen& hub = listed_update();
    if (!c.thread) refuse_data_job_threads();
    ASSERT_TRUE(display_popup_ahead(kUpdateAhead));
    accept_update(hub);
    EXPECT_EQ(take_messages_left(), c.left);
    // No start runs any more: a reboot's Yes shows nothing.
    hub.on_popup_answer(0, 1);
    EXPECT_TRUE(take_messages_left().empty());
    reset_software_update();
    run_data_jobs_at_once();
  }
}

TEST_F(DataTabUpdateTest, ARebootAskedWhileTheUpdateStartsShutsTheProgramDownOnceTheInstallerAnswers) {
  const ScopedOption x86(opt::x86, 1);
  ConfigDataScreen& hub = listed_update();
  take_log_lines();
  hub.on_popup_answer(0, 1);
  EXPECT_TRUE(take_messages_left().empty()) << "no update starting: nothing to reboot for";

  std::vector<DataJob> held;
  set_data_job_runner([&held](DataJob job) { held.push_back(std::move(job)); });
  accept_update(hub);
  ASSERT_EQ(held.size(), 1u);
  hub.on_popup_answer(0, 1);
  apply_posted_popups();
  EXPECT_EQ(listed_messages(), (std::vector<std::string>{kUpdateProgress, "Rebooting system ..."}));
  EXPECT_EQ(popup_manager().popup_list().back().buttons, (std::array<std::string, 3>{"", "", ""}));
  EXPECT_EQ(restarts_logged(), 0) << "the installer has not answered yet";

  run_data_jobs_at_once();
  DataJobFinish finish = held[0]();
  ASSERT_TRUE(finish);
  finish();
  EXPECT_EQ(restarts_logged(), 1);
  // The notice stays up until the shut-down takes the window down.
  EXPECT_EQ(take_messages_left(),
            (std::vector<std::string>{"Rebooting system ...",
                                      "Software Updates are not supported on the Windows application."}));
  hub.on_popup_answer(0, 1);
  EXPECT_TRUE(take_messages_left().empty());
  EXPECT_EQ(restarts_logged(), 0);
}

}  // namespace
}  // namespace Gui::test
