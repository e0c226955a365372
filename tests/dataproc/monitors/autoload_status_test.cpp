// The meter auto-load popups: the failure text, the popup shown for each
// status once, "Meters Loaded" withdrawn after 4 s, and the Cancel button.
#include "dataproc/monitors/autoload_status/autoload_status.h"

#include <gtest/gtest.h>

#include "PlanterConfig.pb.h"
#include "dataproc/autoload/autoload_mode_packet.h"
#include "support/manual_clock.h"

namespace {

// Stands in for the GUI. The monitor hands post a popup it can write to, and the group and number
// set here are the popup's identity for a later cancel.
class RecordingAutoloadPopups final : public AutoloadPopupLinks {
 public:
  void post(Gui::Popup& popup) override {
    popup.group = 1;
    popup.number = ++posts;
    shown.push_back(popup.message);
  }
  void cancel(const Gui::Popup& popup) override {
    // Popups from post have group 1, so a cancel of one with group 0 is not counted.
    if (popup.group != 0) ++cancels;
  }
  void stop_autoload() override { ++stops; }

  int posts = 0;
  int cancels = 0;
  int stops = 0;
  std::vector<std::string> shown;
};

// An eight-row planter. Only the drive system varies between tests, since it decides whether the
// failure text names tanks by colour.
veltrin::config::ConfigRef planter(veltrin::config::PlanterConfig_Planter::DriveSystem drive_system) {
  auto config = std::make_shared<veltrin::config::PlanterConfig>();
  config->mutable_planter()->set_num_rows(8);
  config->mutable_planter()->set_drive_system(drive_system);
  return {config, nullptr};
}

// Drives one monitor through made-up reports. The status object is given the clock and the popups,
// so both are declared before it and outlive it.
struct AutoloadRig {
  // The four flags select the status and the switches argument carries the switch bits. Each
  // failed_rows pair is a row and a tank, both counted from 0, so {1, 0} appears in a popup as row
  // 2.
  void report(uint8_t armed, uint8_t loading, uint8_t loaded, uint8_t failed, uint8_t switches = 0,
              std::initializer_list<std::pair<int, int>> failed_rows = {}) {
    AutoloadModePacket packet;
    packet.active = armed;
    packet.auto_mode = loading;
    packet.load_complete = loaded;
    packet.load_incomplete = failed;
    for (const auto& [row, tank] : failed_rows) packet.not_loaded[row][tank] = 1;
    // The monitor receives the packet as a reference to its header and has to reach the flags from
    // that address. The packet is a local, so the reference is good for this call alone.
    status.autoload_status_process_report(*reinterpret_cast<const ThreadComm::DcBodyHeader*>(&packet), switches,
                                          config);
  }

  veltrin::config::ConfigRef config = planter(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_GROUND);
  ManualClock clock;
  RecordingAutoloadPopups popups;
  AutoloadStatus status{clock, popups};
};

// Written out here rather than taken from the monitor, so a change of the wording shows up as a
// failure.
const char kSwitch[] =
    "The center Section Plant switch must be in the middle position for autoload to operate correctly.";

// Rows count from 0 in the table and from 1 in the text, so 0, 1, 2 and 4 become "1-3 and 5". With
// the KSORT drive each tank gets its own sentence, tank 0 as Orange and tank 1 as Blue. If no row
// within the planter is marked, as with row 20 of eight, the general sentence is used. The
// sentences end in two spaces so that the switch text can follow directly.
TEST(AutoloadStatusTest, TheFailureTextListsTheRowsOfEachTank) {
  using Planter = veltrin::config::PlanterConfig_Planter;
  struct Case {
    Planter::DriveSystem drive_system;
    std::vector<std::pair<int, int>> rows;  // row, tank
    bool switch_off;
    std::string text;
  };
  const Case cases[] = {
      {Planter::DRIVE_SYSTEM_GROUND, {{0, 0}, {1, 0}, {2, 0}, {4, 0}}, false, "Rows 1-3 and 5 failed to load.  "},
      {Planter::DRIVE_SYSTEM_GROUND, {{6, 1}}, false, "Row 7 failed to load.  "},
      {Planter::DRIVE_SYSTEM_GROUND, {}, false, "One or more rows failed to load.  "},
      {Planter::DRIVE_SYSTEM_GROUND, {{20, 0}}, false, "One or more rows failed to load.  "},  // beyond num_rows
      {Planter::DRIVE_SYSTEM_KSORT,
       {{0, 0}, {3, 1}, {5, 1}},
       true,
       std::string("Orange row 1 failed to load.  Blue rows 4 and 6 failed to load.  ") + kSwitch},
  };
  for (const Case& c : cases) {
    uint8_t not_loaded[kAutoloadModePacketRows][2] = {};
    for (const auto& [row, tank] : c.rows) not_loaded[row][tank] = 1;
    EXPECT_EQ(autoload_failure_text(not_loaded, planter(c.drive_system).config(), c.switch_off), c.text);
  }
}

// Four reports and one update must leave three popups: the second loading report repeats the
// status of the first, and the update after "Meters Loaded" adds nothing. Comparing the whole list
// also fixes the order.
TEST(AutoloadStatusTest, EachStatusShowsItsPopupOnce) {
  AutoloadRig rig;
  rig.report(1, 0, 0, 0, AutoloadStatus::kCentreSwitchOffMiddle);
  EXPECT_EQ(rig.status.status(), AUTOLOAD_ARMED_SWITCH);
  rig.report(1, 1, 0, 0, AutoloadStatus::kCentreSwitchOffMiddle);
  rig.report(1, 1, 0, 0, AutoloadStatus::kCentreSwitchOffMiddle);
  EXPECT_EQ(rig.status.status(), AUTOLOAD_LOADING_SWITCH);
  rig.report(0, 0, 1, 0);
  rig.status.autoload_status_update();
  EXPECT_EQ(rig.popups.shown,
            (std::vector<std::string>{kSwitch, std::string("Auto Loading Meters...\n") + kSwitch, "Meters Loaded"}));
}

TEST(AutoloadStatusTest, MetersLoadedIsWithdrawnAfterFourSecondsWithoutFurtherReports) {
  AutoloadRig rig;
  rig.report(0, 0, 1, 0);
  // The baseline is taken after the report, so a cancel made while the status changed is not
  // mistaken for the withdrawal.
  const int cancels = rig.popups.cancels;
  // Exactly 4 s is still too early; the popup goes when more than 4,000,000 us have passed, here
  // one microsecond later.
  rig.clock.advance_us(4'000'000);
  rig.status.autoload_status_update();
  EXPECT_EQ(rig.popups.cancels, cancels) << "not before 4 s";
  rig.clock.advance_us(1);
  rig.status.autoload_status_update();
  EXPECT_GT(rig.popups.cancels, cancels);
}

// The second report passes no switch bits, yet its popup still names the switch. The monitor must
// therefore remember the switch position seen while loading.
TEST(AutoloadStatusTest, AFailureAfterLoadingWithTheSwitchOffNamesTheSwitchToo) {
  AutoloadRig rig;
  rig.report(1, 1, 0, 0, AutoloadStatus::kCentreSwitchOffMiddle);
  rig.report(0, 0, 0, 1, 0, {{1, 0}});
  EXPECT_EQ(rig.status.status(), AUTOLOAD_FAILED);
  EXPECT_EQ(rig.popups.shown.back(), std::string("Row 2 failed to load.  ") + kSwitch);
}

TEST(AutoloadStatusTest, TheLoadingPopupsCancelButtonStopsTheAutoload) {
  // The posted copy of the loading popup keeps the callback.
  struct Capture final : AutoloadPopupLinks {
    // Copies the whole popup, since the callback has to work after the monitor's call has
    // returned. Unlike the recorder above, it gives the popup no group or number.
    void post(Gui::Popup& popup) override { last = popup; }
    void cancel(const Gui::Popup&) override {}
    void stop_autoload() override { ++stops; }
    Gui::Popup last;
    int stops = 0;
  } capture;
  ManualClock clock;
  AutoloadStatus status(clock, capture);
  AutoloadModePacket packet;
  packet.auto_mode = 1;
  status.autoload_status_process_report(*reinterpret_cast<const ThreadComm::DcBodyHeader*>(&packet), 0,
                                        planter(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_GROUND));
  // Stops the test here if no callback was posted, before the call below would use an empty one.
  ASSERT_TRUE(capture.last.callback);
  EXPECT_EQ(capture.last.buttons[0], "Cancel");
  capture.last.callback(1);
  EXPECT_EQ(capture.stops, 1);
}

}  // namespace
