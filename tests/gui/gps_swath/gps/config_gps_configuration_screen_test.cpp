// The GPS communication setup screen (window 23) on the real main window:
// the panels and tables from the GPS status record in each GPS state, the
// speeds in both unit systems, the sentence rows, and the commands Enter,
// Up, Down and the receiver list post to the data communication thread.
#include "gui/gps_swath/gps/config_gps_configuration_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/comm_in_packets.h"
#include "packets/gps_status_block.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using CommScreen = ConfigGPSConfigurationScreen;

// Drives the GPS communication screen from both ends. Status records built by moving_fix go in
// through post_gps, and the tests read back the panel texts, text boxes and box colours they lead
// to. In the other direction, taps and list choices post commands, which take_comm_commands
// removes from the queue and returns for comparison. The queues outlive a single test, so the
// fixture empties them before and after each one.
constexpr int kGpsCommTestWindow = 23;
constexpr int kGpsCommCallerWindow = 22;

// (type, first word) of each command posted to the data communication thread.
std::vector<std::pair<int32_t, int32_t>> take_comm_commands() {
  // Reading the commands also removes them, so each call returns just what was posted since the
  // last one, in queue order. The packets popped here belong to the caller: commands are deleted,
  // and packets on the two other queues are released unread.
  std::vector<std::pair<int32_t, int32_t>> commands;
  while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) {
    commands.emplace_back(command->type(), ThreadComm::comm_in_word0(*command));
    delete command;
  }
  while (void* packet = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(packet);
  while (void* packet = ThreadComm::data_comm_packet_pop()) release_packet(packet);
  return commands;
}

// A complete record of a tractor moving at 5 mph with good reception. Tests change single fields
// of it, so what a panel shows can be traced to the state or to the changed field.
gps_status moving_fix(int8_t state) {
  gps_status gps{};
  gps.state = state;
  gps.gps_time_s = 0;
  gps.latitude = 41.512345678;
  gps.longitude = -93.612345678;
  gps.current_speed = 5.0f;
  gps.gps_speed = 5.0f;
  // Negative means there is no OEM speed, and the speed panel then leaves that part out.
  gps.tractor_speed = -1.0f;
  gps.heading = 90.4f;
  gps.gps_heading = 91.6f;
  gps.hdop = 0.9f;
  gps.fix_quality = 2;
  gps.satellites = 11;
  // Shown rounded: 10.6 reads 11, next to the 11 satellites of the line above.
  gps.average_satellites = 10.6f;
  std::strcpy(gps.baud_text.data(), "19200");
  gps.comm_quality = 99.5f;
  gps.port_utilisation = 12;
  gps.sentence_rates[kGpsRateGga] = 5;
  gps.sentence_rates[kGpsRateRmc] = 5;
  return gps;
}

class GpsConfigurationScreenTest : public CropScreenTest {
 protected:
  void SetUp() override {
    CropScreenTest::SetUp();
    // An empty configuration, so no radar calibration or speed source is set unless a test sets
    // it.
    use_config(PlanterConfig());
    // Drops what the setup may have queued, so that the first comparison in a test sees only its
    // own commands.
    take_comm_commands();
  }
  void TearDown() override {
    // Frees commands a test left unread, which would otherwise turn up in a later test.
    take_comm_commands();
    CropScreenTest::TearDown();
  }
  static CommScreen& shown_screen() { return shown_from<CommScreen>(kGpsCommCallerWindow, kGpsCommTestWindow, -1, -1); }
  static void post_gps(const gps_status& gps) {
    post_block(GUI_DATA_IN_GPS_STATE, gps);
    // The tick makes the GUI data take in the posted record, so the screen can be read right after
    // this call.
    gui_data()->tick();
  }
  static std::string panel_text(CommScreen& screen, int i) { return text_in(screen.panel(i).value_box()); }
  static Pixel box_colour(CommScreen& screen, TextBox& box) {
    ImageSurface image;
    screen.draw(image.cr());
    // Three pixels in from the corner lies inside the border and normally clear of the text, so
    // this reads the box's fill.
    return image.at(box.rect().x + 3, box.rect().y + 3);
  }
};

TEST_F(GpsConfigurationScreenTest, EachStateShowsWhatItsFlagsAllow) {
  // The three flags build on each other: a fix needs readings, and readings need communication.
  // Each flag uncovers its own group of panels, and the others read "--" although the record
  // carries values for them.
  struct Case {
    int8_t state;
    const char* stability;
    bool communication;
    bool reading;
    bool fix;
  };
  // State 12 has no name of its own: it shows its number and hides nothing.
  const Case cases[] = {
      {0, "Waiting Comm", false, false, false}, {1, "Wait Reading", true, false, false},
      {2, "Waiting Fix", true, true, false},    {3, "Good", true, true, true},
      {4, "Unstable", true, true, true},        {5, "Is Unusable", true, true, true},
      {6, "Lost Fix", true, true, false},       {7, "Lost Readings", true, false, false},
      {8, "Lost Comm", false, false, false},    {9, "Time Jump", false, false, false},
      {12, "Unknown 12", true, true, true},
  };
  CommScreen& screen = shown_screen();
  EXPECT_EQ(std::string(screen.title_box().text()), "GPS Communication Setup");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stability);
    post_gps(moving_fix(c.state));
    EXPECT_EQ(text_in(screen.text_box(27)), c.stability);
    // Only state 3 is green. The others are yellow, even 4 and 5, which show the same panels as 3.
    EXPECT_TRUE(near(box_colour(screen, screen.text_box(27)), pixel_of(c.state == 3 ? RgbColor{0, 1, 0}
                                                                                       : RgbColor{1, 1, 0})));
    // Baud rate, then the port utilisation in percent.
    EXPECT_EQ(panel_text(screen, CommScreen::kBaudPanel), c.communication ? "19200 / 12%" : "--");
    EXPECT_EQ(panel_text(screen, CommScreen::kQualityPanel), c.communication ? "99.5%" : "--");
    EXPECT_EQ(panel_text(screen, CommScreen::kFixQualityPanel), c.reading ? "Enhanced" : "--");
    EXPECT_EQ(panel_text(screen, CommScreen::kSatellitesPanel), c.reading ? "11 / 11" : "--");
    EXPECT_EQ(panel_text(screen, CommScreen::kHdopPanel), c.reading ? "0.90" : "--");
    EXPECT_EQ(panel_text(screen, CommScreen::kHeadingPanel), c.fix ? "90 / 92" : "--");
    // Held as a float: -93.612345678 reads -93.61234.
    EXPECT_EQ(panel_text(screen, CommScreen::kLongitudePanel), c.fix ? "-93.61234" : "--");
    // The latitude loses digits in the same way: as a double, 41.512345678 would round to
    // 41.51235.
    EXPECT_EQ(panel_text(screen, CommScreen::kLatitudePanel), c.fix ? "41.51234" : "--");
    EXPECT_EQ(panel_text(screen, CommScreen::kTimePanel), c.fix ? "Thu Jan  1 00:00:00 1970" : "--");
    EXPECT_EQ(panel_text(screen, CommScreen::kSpeedPanel), c.fix ? "5.00 / 5.00" : "--");
  }
}

TEST_F(GpsConfigurationScreenTest, SpeedsFollowTheUnitsAndTheOemSpeed) {
  struct Case {
    const char* name;
    int8_t state;
    bool metric;
    float gps_speed;
    float oem;
    const char* label;
    const char* text;
  };
  // The current and GPS speeds are converted from mph, so 10 reads 16.09 in metric, while the OEM
  // speed is shown as it came, 7.50 in either system. An OEM speed of 0 counts as present and only
  // a negative one is absent. It also needs no fix: in state 2 it still reads 0.00 beside two
  // "--".
  const Case cases[] = {
      {"metric, no OEM", 3, true, 10, -1, "Current / GPS Speed", "16.09 / 16.09"},
      {"no GPS speed", 3, false, -1, -1, "Current / GPS Speed", "10.00 / --"},
      {"OEM without fix", 2, false, 10, 0, "Current / GPS / OEM Speed", "-- / -- / 0.00"},
      {"OEM with fix, metric", 3, true, 10, 7.5f, "Current / GPS / OEM Speed", "16.09 / 16.09 / 7.50"},
      {"OEM without GPS speed", 3, false, -1, 7.5f, "Current / GPS / OEM Speed", "10.00 / -- / 7.50"},
  };
  CommScreen& screen = shown_screen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The units are posted before the record, so the tick in post_gps comes after both.
    post_units(c.metric);
    gps_status gps = moving_fix(c.state);
    gps.current_speed = 10;
    gps.gps_speed = c.gps_speed;
    gps.tractor_speed = c.oem;
    post_gps(gps);
    EXPECT_EQ(text_in(screen.panel(CommScreen::kSpeedPanel).label_box()), c.label);
    EXPECT_EQ(panel_text(screen, CommScreen::kSpeedPanel), c.text);
  }
}

TEST_F(GpsConfigurationScreenTest, HdopWithoutAValueAndFewSatellitesIsDarkGrey) {
  CommScreen& screen = shown_screen();
  gps_status gps = moving_fix(3);
  gps.hdop = 0;
  // The value box turns dark grey at 4 satellites and is back to the normal grey at 6. The hdop
  // stays 0 in both records, so the colour change comes from the satellite count alone.
  gps.satellites = 4;
  post_gps(gps);
  EXPECT_EQ(panel_text(screen, CommScreen::kHdopPanel), "Not Available");
  EXPECT_TRUE(near(box_colour(screen, screen.panel(CommScreen::kHdopPanel).value_box()), pixel_of({0.25, 0.25, 0.25})));
  gps.satellites = 6;
  post_gps(gps);
  EXPECT_TRUE(near(box_colour(screen, screen.panel(CommScreen::kHdopPanel).value_box()), pixel_of(kBoxGrey)));
}

// The moving record leaves headings of 90.4 and 91.6. The second record, at 0.4 mph, brings a GPS
// heading of 270 that must not replace the 92, since a heading taken at a standstill means little.
TEST_F(GpsConfigurationScreenTest, TheHeadingWhileStandingIsTheLastOneSeenMoving) {
  CommScreen& screen = shown_screen();
  post_gps(moving_fix(3));
  gps_status standing = moving_fix(3);
  standing.current_speed = 0.4f;
  standing.gps_heading = 270;
  post_gps(standing);
  EXPECT_EQ(panel_text(screen, CommScreen::kHeadingPanel), "90 / 92");
}

// Names sit in boxes 1 to 9 and the rate of each nine boxes further on, so row 4 is boxes 4 and
// 13. Rows 1 to 3 are fixed and stay visible at 0 Hz. Rows 4 to 9 are filled without gaps, in
// index order, with the other sentences whose rate isn't zero.
TEST_F(GpsConfigurationScreenTest, TheFixedSentencesShowTheirRatesAndOthersTakeTheFreeRows) {
  CommScreen& screen = shown_screen();
  gps_status gps = moving_fix(3);
  // Clears the GGA and RMC rates set by moving_fix, so that only the rates below count.
  gps.sentence_rates = {};
  gps.sentence_rates[kGpsRateGga] = 10;
  gps.sentence_rates[2] = 1;  // GSA
  gps.sentence_rates[8] = 5;  // ZDA
  post_gps(gps);
  EXPECT_EQ(text_in(screen.text_box(0)), "NMEA Messages Received");
  EXPECT_EQ(text_in(screen.text_box(1)), "GGA -");
  EXPECT_EQ(text_in(screen.text_box(10)), "10 Hz");
  EXPECT_EQ(text_in(screen.text_box(11)), "0 Hz");
  EXPECT_EQ(text_in(screen.text_box(12)), "0 Hz");
  EXPECT_EQ(text_in(screen.text_box(4)), "GSA - ");
  EXPECT_EQ(text_in(screen.text_box(13)), "1 Hz");
  EXPECT_EQ(text_in(screen.text_box(5)), "ZDA - ");
  EXPECT_EQ(text_in(screen.text_box(14)), "5 Hz");
  // Two free rows are taken, so the names and rates of the remaining four are hidden.
  for (int box : {6, 7, 8, 9, 15, 16, 17, 18}) EXPECT_TRUE(screen.text_box(box).hidden()) << box;
  // Index 1 sorts ahead of GSA at 2 and ZDA at 8, so both move down a row and ZDA goes from box 5
  // to the formerly hidden box 6.
  gps.sentence_rates[1] = 2;  // GLL comes first
  post_gps(gps);
  EXPECT_EQ(text_in(screen.text_box(4)), "GLL - ");
  EXPECT_EQ(text_in(screen.text_box(6)), "ZDA - ");
  EXPECT_TRUE(screen.text_box(6).is_visible());
}

TEST_F(GpsConfigurationScreenTest, TheRadarAndSpeedSourcesAreNamed) {
  PlanterConfig config;
  // Any nonzero pulse count makes the radar calibrated; the last part of this test sets it to 0.
  config.mutable_sensors()->mutable_radar()->set_pulses_per_foot(40);
  config.mutable_gps()->set_primary_speed_source(veltrin::config::PlanterConfig_GPS::PRIMARY_SPEED_SOURCE_RADAR);
  use_config(config);
  CommScreen& screen = shown_screen();
  gps_status gps = moving_fix(3);
  gps.radar_present = 1;
  gps.radar_stable = 1;
  gps.radar_speed = 4.5f;
  gps.speed_source = kSpeedSourceAutomatic;
  post_gps(gps);
  EXPECT_EQ(text_in(screen.text_box(25)), "4.5");
  EXPECT_EQ(text_in(screen.text_box(26)), "Stable");
  // Box 28 names the source chosen in the configuration, and box 29 the one the status record
  // reports in use. That is why they can differ.
  EXPECT_EQ(text_in(screen.text_box(28)), "Radar");
  EXPECT_EQ(text_in(screen.text_box(29)), "Average");
  // radar_stable stays 1, so this shows that a missing signal wins over a stable one. In the same
  // way the simulated speed wins over the automatic source.
  gps.radar_missing = 1;
  gps.simulated_speed = 1;
  post_gps(gps);
  EXPECT_EQ(text_in(screen.text_box(26)), "No Signal");
  EXPECT_EQ(text_in(screen.text_box(29)), "Simulated");
  config.mutable_sensors()->mutable_radar()->set_pulses_per_foot(0);
  use_config(config);
  // With the signal back, the missing calibration is the only reason left for the "n/a".
  gps.radar_missing = 0;
  post_gps(gps);
  EXPECT_EQ(text_in(screen.text_box(25)), "n/a");
  EXPECT_EQ(text_in(screen.text_box(26)), "Uncalibrated");
}

TEST_F(GpsConfigurationScreenTest, EnterUpAndDownPostTheirCommands) {
  CommScreen& screen = shown_screen();
  EXPECT_EQ(text_in(screen.enter_box()), "Reacquire\nGPS");
  EXPECT_EQ(text_in(screen.down_box()), "Enable\nGPS\nLog");
  tap_enter();
  // The comparison also empties the queue, so the next one holds only the next tap's command.
  EXPECT_EQ(take_comm_commands(), (std::vector<std::pair<int32_t, int32_t>>{{ThreadComm::COMM_IN_REINITIALIZE_GPS, 0}}));
  tap_down();
  EXPECT_EQ(take_comm_commands(),
            (std::vector<std::pair<int32_t, int32_t>>{{ThreadComm::COMM_IN_ENABLE_GPS_LOGGING, 0}}));
  gps_status gps = moving_fix(3);
  // The status record, not a count of taps, tells the screen that logging is on, and with it both
  // the label and the command of Down switch over.
  gps.raw_log_active = 1;
  post_gps(gps);
  EXPECT_EQ(screen.gps_logging(), 1);
  EXPECT_EQ(text_in(screen.down_box()), "Disable\nGPS\nLog");
  tap_down();
  EXPECT_EQ(take_comm_commands(),
            (std::vector<std::pair<int32_t, int32_t>>{{ThreadComm::COMM_IN_DISABLE_GPS_LOGGING, 0}}));
  tap_up();
  EXPECT_EQ(take_comm_commands(),
            (std::vector<std::pair<int32_t, int32_t>>{{ThreadComm::COMM_IN_CAPTURE_GPS_SNAPSHOT, 0}}));
  // Up also leaves for window 75, where the captured snapshot is shown.
  EXPECT_EQ(get_current_window(), 75);
}

TEST_F(GpsConfigurationScreenTest, TheReceiverListSendsTheChosenReceiverAndBackClosesIt) {
  CommScreen& screen = shown_screen();
  // Answer 1 opens the receiver list directly; no popup has to be on screen for it.
  screen.on_popup_answer(0, 1);
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), CommScreen::kReceiverList);
  ASSERT_EQ(editor.row_count(), 1);
  EXPECT_EQ(editor.text_at(0, 0), "Hemisphere");
  EditResult result;
  // The receiver is picked by its text, not by its row: all three calls pass row 0. "Hemisphere"
  // sends 1 and "Trimble" sends 2, while "Other" is accepted with the same result of 0 but sends
  // nothing.
  EXPECT_EQ(screen.apply_choice(nullptr, CommScreen::kReceiverList, 0, "Hemisphere", -1, &result), 0);
  EXPECT_EQ(screen.apply_choice(nullptr, CommScreen::kReceiverList, 0, "Trimble", -1, &result), 0);
  EXPECT_EQ(screen.apply_choice(nullptr, CommScreen::kReceiverList, 0, "Other", -1, &result), 0);
  EXPECT_EQ(take_comm_commands(), (std::vector<std::pair<int32_t, int32_t>>{
                                      {ThreadComm::COMM_IN_CONFIG_GPS_RECEIVER, 1},
                                      {ThreadComm::COMM_IN_CONFIG_GPS_RECEIVER, 2}}));
  // The same touch point is used twice: the first tap only closes the open list, the second
  // returns to the calling window.
  tap(590, 430);
  EXPECT_FALSE(editor.is_open());
  EXPECT_EQ(get_current_window(), kGpsCommTestWindow);
  tap(590, 430);
  EXPECT_EQ(get_current_window(), kGpsCommCallerWindow);
}

}  // namespace
}  // namespace Gui::test
