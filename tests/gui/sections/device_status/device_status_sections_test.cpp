// The device status sections from synthetic readings: the texts and
// colours of each producer's boxes, which sections exist, the presses they
// take, and sections drawn into a 640 x 480 surface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/sections/device_status/cab_module_status.h"
#include "gui/sections/device_status/connector_status.h"
#include "gui/sections/device_status/device_status_boxes.h"
#include "gui/sections/device_status/device_status_inputs.h"
#include "gui/sections/device_status/display_status_producers.h"
#include "gui/sections/device_status/row_module_status.h"
#include "gui/sections/device_status/service_module_status.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"
#include "options/options.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"

namespace Gui::test {
namespace {

// Feeds hand-made DeviceStatusInputs to the status producers and inspects the sections they offer.
// The usual path is update_from, which fills the boxes, then produce, which lists the sections to
// show; the helpers below read text, visibility and colour by box number. Producers keep their
// sections between updates, so a reference taken once shows later changes, and tests update the
// same producer again to prove that old text, colours or sections go away.
constexpr int64_t kSecondUs = 1'000'000;
// The list's area on the device status screen.
constexpr Rect kStatusArea{4, 54, 532, 422};

// Null and empty text both come back as "", so a test cannot tell an unset box from a cleared one.
// The box number is used as an index without a range check.
std::string text_of(Section& section, int box) {
  const char* text = section.text_boxes()[static_cast<std::size_t>(box)].text();
  return text != nullptr ? text : "";
}
bool hidden(Section& section, int box) { return section.text_boxes()[static_cast<std::size_t>(box)].hidden(); }
RgbColor background(Section& section, int box) { return section.text_boxes()[static_cast<std::size_t>(box)].bg(); }

// Collects into a new vector, so the size is what this one call listed. The pointers belong to the
// producer and stay usable only while it lives.
template <typename Producer>
std::vector<Section*> produced(Producer& producer) {
  std::vector<Section*> sections;
  producer.produce(sections);
  return sections;
}

// Scan finished, modules heard from.
DeviceStatusInputs scanned() {
  // Default inputs stand for a scan still running, in which connectors show "Detecting..." and
  // absent modules are not yet dropped. Tests about module readings therefore start from here.
  DeviceStatusInputs in;
  in.bus_scan_state = kBusScanDone;
  return in;
}

// Pairs of neighbouring serials pin the limits. Without omap 8200000 to 8299999 is shown; with
// omap the range starts at 8220000, so 8210000 is shown in one mode and blank in the other.
TEST(DeviceStatusSectionsTest, DisplaySerialRange) {
  const struct {
    uint32_t serial;
    bool omap;
    bool shown;
  } cases[] = {
      {8199999, false, false}, {8200000, false, true}, {8210000, false, true}, {8210000, true, false},
      {8219999, true, false},  {8220000, true, true},  {8299999, false, true}, {8299999, true, true},
      {8300000, false, false}, {0, false, false},
  };
  for (const auto& c : cases) {
    // Has to be set before update_from, which chooses the range.
    ScopedOption omap(opt::omap, c.omap ? 1 : 0);
    ManualClock clock;
    DisplayUnitStatus producer(GuiData(), clock);
    DeviceStatusInputs in;
    in.du_serial_number = c.serial;
    producer.update_from(in);
    EXPECT_EQ(text_of(producer.section(), DisplayUnitStatus::kSerialValue), c.shown ? std::to_string(c.serial) : "")
        << c.serial << " omap " << c.omap;
  }
}

TEST(DeviceStatusSectionsTest, DiskUsageTexts) {
  const struct {
    float percent;
    uint64_t bytes;
    const char* text;
  } cases[] = {
      {12.4f, 999'499'999, "12% of 999 MB"},
      {12.6f, 999'500'000, "13% of 1 GB"},
      {50.0f, 15'987'654'321ull, "50% of 16 GB"},
      {0.0f, 0, "0% of 0 MB"},
  };
  for (const auto& c : cases) EXPECT_EQ(disk_usage_text(c.percent, c.bytes), c.text) << c.bytes;
}

TEST(DeviceStatusSectionsTest, ClockBeforeItIsSetShowsTheTimeSinceStartUp) {
  // The time since start is 65 s, shown as 00:01:05. The wall clock stands exactly on
  // kClockUnsetUntil, which still counts as unset.
  ManualClock clock(65 * kSecondUs, kClockUnsetUntil * kSecondUs);
  DisplayUnitStatus producer(GuiData(), clock);
  producer.update_from(DeviceStatusInputs{});
  EXPECT_EQ(text_of(producer.section(), DisplayUnitStatus::kClockValue), " Startup + 00:01:05");
  EXPECT_EQ(startup_time_text(3 * 3600 + 2 * 60 + 1), " Startup + 03:02:01");

  // One second past the limit is enough to switch to the date. Only the year is compared, so the
  // test does not depend on the rest of the format.
  clock.set_wall_us((kClockUnsetUntil + 1) * kSecondUs);
  producer.update_from(DeviceStatusInputs{});
  const std::string shown = text_of(producer.section(), DisplayUnitStatus::kClockValue);
  EXPECT_EQ(shown.find("Startup"), std::string::npos);
  EXPECT_NE(shown.find("2014"), std::string::npos) << shown;
}

TEST(DeviceStatusSectionsTest, DisplayUnitTextsAndPartitionHealth) {
  ManualClock clock;
  DisplayUnitStatus producer(GuiData(), clock);
  DeviceStatusInputs in;
  in.du_hw_version = 7;
  // Longer than the box takes: 40 characters are cut to 30.
  in.username = std::string(40, 'u');
  producer.update_from(in);
  Section& s = producer.section();
  EXPECT_EQ(text_of(s, DisplayUnitStatus::kHwVersionValue), "7");
  EXPECT_EQ(text_of(s, DisplayUnitStatus::kUserValue), std::string(30, 'u'));
  // Nothing in the inputs sets this text, so it has to be updated here when the software version
  // or date changes.
  EXPECT_EQ(text_of(s, DisplayUnitStatus::kSoftwareValue), "2017.1.3  -  Mar 16 2017");
  EXPECT_EQ(text_of(s, DisplayUnitStatus::kHealthValue), "Not Checked");
  EXPECT_EQ(produced(producer).size(), 1u);
}

// The section appears once dug_flags is set, or with omap even for empty inputs. An unknown
// hardware version of -1 also hides the minor part of the bootloader version: {3, 7} reads "3.-"
// until the hardware version becomes 4, then "3.7".
TEST(DeviceStatusSectionsTest, GatewayVersionsCountersAndPowerState) {
  ScopedOption omap(opt::omap, 0);
  DUGStatus producer;
  DeviceStatusInputs in;
  producer.update_from(in);
  EXPECT_TRUE(produced(producer).empty());

  in.dug_flags = 0x10;
  in.dug_hw_version = -1;
  in.dug_bootloader_version = {3, 7};
  in.dug_firmware_version = {1, 2, 3};
  in.dug_resets = 11;
  in.dug_error_percent = 5.0f;
  in.dug_delay_percent = 5.1f;
  in.dug_supply_voltage = 12.345f;
  in.dug_power_state = 7;
  producer.update_from(in);
  Section& s = producer.section();
  ASSERT_EQ(produced(producer).size(), 1u);
  EXPECT_EQ(text_of(s, DUGStatus::kHwVersionValue), "---");
  EXPECT_EQ(text_of(s, DUGStatus::kBootloaderValue), "3.-");
  EXPECT_EQ(text_of(s, DUGStatus::kFirmwareValue), "1.2.3");
  // These boxes show "--" although resets, errors and delays were given. Their colours still
  // follow the values, as the next checks show: 11 resets and 5.1% delays warn, 5.0% errors do
  // not.
  for (int box = 13; box <= 16; ++box) EXPECT_EQ(text_of(s, box), "--") << box;
  EXPECT_EQ(background(s, 13), kStatusWarningYellow);
  EXPECT_EQ(background(s, 14), kBoxGrey);
  EXPECT_EQ(background(s, 15), kStatusWarningYellow);
  EXPECT_EQ(text_of(s, DUGStatus::kSupplyValue), "12.35");
  EXPECT_EQ(text_of(s, DUGStatus::kPowerStateValue), "Hard Shutdown");

  in.dug_hw_version = 4;
  producer.update_from(in);
  EXPECT_EQ(text_of(s, DUGStatus::kHwVersionValue), "4");
  EXPECT_EQ(text_of(s, DUGStatus::kBootloaderValue), "3.7");

  const char* names[] = {"Normal",     "Power Pressed",  "Key Off",       "User Shutdown", "Power Loss",
                         "Power Recovery", "Fade Backlight", "Hard Shutdown", "Unknown"};
  // States 0 to 7 have names; 8 is the first value past them and must give "Unknown" rather than
  // read beyond the names.
  for (int state = 0; state <= 8; ++state) EXPECT_STREQ(dug_power_state_name(static_cast<uint8_t>(state)), names[state]);

  ScopedOption with_omap(opt::omap, 1);
  producer.update_from(DeviceStatusInputs{});
  EXPECT_EQ(produced(producer).size(), 1u);
}

// In a waiting state the status box takes the place of the time label and value, and the readings
// show "--". In state 2 the time pair comes back and the status box is hidden.
TEST(DeviceStatusSectionsTest, GpsWaitingStatesAndReadings) {
  const struct {
    uint8_t state;
    const char* text;
  } waiting[] = {{0, "Searching for GPS..."},
                 {8, "Waiting for data..."},
                 {1, "Waiting for first reading..."},
                 {7, "Waiting for reading..."}};
  for (const auto& c : waiting) {
    // A new producer for each state, so no text from the previous case can satisfy the checks.
    GPSStatus producer;
    DeviceStatusInputs in;
    in.gps_state = c.state;
    producer.update_from(in);
    Section& s = producer.section();
    EXPECT_EQ(text_of(s, GPSStatus::kStatusBox), c.text);
    EXPECT_FALSE(hidden(s, GPSStatus::kStatusBox));
    EXPECT_EQ(s.text_boxes()[GPSStatus::kStatusBox].fg(), kWhite);
    EXPECT_TRUE(hidden(s, GPSStatus::kTimeLabel));
    EXPECT_TRUE(hidden(s, GPSStatus::kTimeValue));
    for (int box = 11; box <= 17; ++box) EXPECT_EQ(text_of(s, box), "--") << int{c.state} << " " << box;
  }
  GPSStatus producer;
  DeviceStatusInputs in;
  in.gps_state = 2;
  // Seconds since 1970, shown in UTC as Nov 14 2023 22:13:20.
  in.gps_time = 1'700'000'000;
  in.gps_fix_quality = 4;
  in.gps_longitude = -93.123456;
  in.gps_latitude = 41.5;
  in.gps_satellites = 9;
  // The average is rounded to a whole number, 8.6 to 9, as is the rate, 5.2 to 5 Hz. Positions
  // keep five decimals, so -93.123456 becomes -93.12346.
  in.gps_satellites_average = 8.6f;
  in.gps_baud = "38400";
  in.gps_rate_hz = 5.2f;
  in.gps_comm_quality = 99.34f;
  producer.update_from(in);
  Section& s = producer.section();
  EXPECT_TRUE(hidden(s, GPSStatus::kStatusBox));
  EXPECT_FALSE(hidden(s, GPSStatus::kTimeValue));
  EXPECT_EQ(text_of(s, 10), " Tue Nov 14 2023 22:13:20");
  EXPECT_EQ(text_of(s, 11), "RTK");
  EXPECT_EQ(text_of(s, 12), "-93.12346");
  EXPECT_EQ(text_of(s, 13), "41.50000");
  EXPECT_EQ(text_of(s, 14), "9 / 9");
  EXPECT_EQ(text_of(s, 15), "38400");
  EXPECT_EQ(text_of(s, 16), "5 Hz");
  EXPECT_EQ(text_of(s, 17), "99.3%");

  // The same good readings no longer give a section, so the mode alone removes it.
  in.system_mode = 4;
  producer.update_from(in);
  EXPECT_TRUE(produced(producer).empty());
}

// The reverse of the GPS section, which mode 4 removes. Once listed, state 3 gives "Comm Lost",
// and the 11 resets and 6.0% without response turn their boxes yellow while box 11 stays grey.
TEST(DeviceStatusSectionsTest, TestStandSectionOnlyInModeFour) {
  CXUltraStatus producer;
  DeviceStatusInputs in;
  producer.update_from(in);
  EXPECT_TRUE(produced(producer).empty());
  in.system_mode = 4;
  in.cx_state = 3;
  in.cx_data_valid = 1;
  in.cx_hw_version = 12;
  in.cx_enclosure_temp = 31.26f;
  in.cx_resets = 11;
  in.cx_unresp_percent = 6.0f;
  producer.update_from(in);
  Section& s = producer.section();
  ASSERT_EQ(produced(producer).size(), 1u);
  EXPECT_EQ(text_of(s, CXUltraStatus::kStateBox), "Comm Lost");
  EXPECT_EQ(text_of(s, 8), "12");
  EXPECT_EQ(text_of(s, 9), "31.3");
  EXPECT_EQ(background(s, CXUltraStatus::kResetsValue), kStatusWarningYellow);
  EXPECT_EQ(text_of(s, 13), "6.0%");
  EXPECT_EQ(background(s, 13), kStatusWarningYellow);
  EXPECT_EQ(background(s, 11), kBoxGrey);
  // State 1 has to clear the "Comm Lost" left in the same box by the previous update.
  in.cx_state = 1;
  producer.update_from(in);
  EXPECT_EQ(text_of(s, CXUltraStatus::kStateBox), "");
}

// The modules get states that would list them in another mode, so an empty result can only come
// from mode 4. CAN needs no such reading, since its three buses are listed after any finished
// scan.
TEST(DeviceStatusSectionsTest, EveryModuleProducerIsSilentInTestStandMode) {
  DeviceStatusInputs in = scanned();
  in.system_mode = 4;
  in.tk[0].state = 1;
  in.in_cab.state = 1;
  in.lnm[0].state = 1;
  in.nbm.state = 1;
  in.srm[0].state = 1;
  in.rum[0].present = 1;
  TKStatus tk;
  InCabStatus cab;
  CANStatus can;
  LNMStatus lnm;
  NBMStatus nbm;
  SRMStatus srm;
  RUMStatus rum;
  MFIStatus mfi;
  tk.update_from(in);
  cab.update_from(in);
  can.update_from(in);
  lnm.update_from(in);
  nbm.update_from(in);
  srm.update_from(in);
  rum.update_from(in);
  mfi.update_from(in);
  EXPECT_TRUE(produced(tk).empty());
  EXPECT_TRUE(produced(cab).empty());
  EXPECT_TRUE(produced(can).empty());
  EXPECT_TRUE(produced(lnm).empty());
  EXPECT_TRUE(produced(nbm).empty());
  EXPECT_TRUE(produced(srm).empty());
  EXPECT_TRUE(produced(rum).empty());
  EXPECT_TRUE(produced(mfi).empty());
}

// While the scan runs, all four connectors and both Lintrel modules are listed as "Detecting...".
// Afterwards only those heard from remain, except that connectors come in pairs: a state on 1B
// alone also keeps 1A, shown as "Inactive", while connector 2 returns null.
TEST(DeviceStatusSectionsTest, ConnectorsWhileScanningAndAfter) {
  TKStatus tk;
  LNMStatus lnm;
  DeviceStatusInputs in;  // scan running
  tk.update_from(in);
  lnm.update_from(in);
  ASSERT_EQ(produced(tk).size(), 4u);
  ASSERT_EQ(produced(lnm).size(), 2u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(text_of(*tk.connector(i), TKStatus::kStateBox), "Detecting...");
  EXPECT_EQ(text_of(*lnm.module(1), 0), "LNM 2 - Detecting...");

  in = scanned();
  in.tk[1].state = 3;
  tk.update_from(in);
  lnm.update_from(in);
  EXPECT_TRUE(produced(lnm).empty());
  // Has to be fatal, because connectors 0 and 1 are dereferenced next.
  ASSERT_EQ(produced(tk).size(), 2u);
  Section& a = *tk.connector(0);
  Section& b = *tk.connector(1);
  EXPECT_EQ(tk.connector(2), nullptr);
  EXPECT_EQ(text_of(b, TKStatus::kShortTitle), "Tk Conn 1B");
  EXPECT_EQ(text_of(b, TKStatus::kStateBox), "Comm Lost");
  EXPECT_TRUE(hidden(b, TKStatus::kLongTitle));
  EXPECT_EQ(text_of(a, TKStatus::kShortTitle), "Tk Conn 1A");
  EXPECT_EQ(text_of(a, TKStatus::kStateBox), "Inactive");

  // An active connector swaps its short title and state box for the long title. The references
  // taken above still name the same sections after the update.
  in.tk[1].state = 1;
  tk.update_from(in);
  EXPECT_FALSE(hidden(b, TKStatus::kLongTitle));
  EXPECT_TRUE(hidden(b, TKStatus::kShortTitle));
  EXPECT_TRUE(hidden(b, TKStatus::kStateBox));
  EXPECT_EQ(text_of(b, TKStatus::kLongTitle), "Tessik Connector 1B");
}

// Connector limits are exclusive: 10 resets and 5.0% errors stay grey, 11 and 5.1% turn yellow.
// Row-unit modules differ, since there the limit itself warns.
TEST(DeviceStatusSectionsTest, ConnectorValuesAndThresholds) {
  const struct {
    uint32_t resets;
    float errors;
    bool warning;
  } cases[] = {{10, 5.0f, false}, {11, 5.1f, true}};
  for (const auto& c : cases) {
    TKStatus tk;
    DeviceStatusInputs in = scanned();
    in.tk[0] = {1, 1, 0, c.resets, c.errors, 0.0f, 0.0f, 5};
    // Holds status, voltage, deviation and current in that order. One decimal is shown, so 11.96
    // reads "12.0" and 2.04 reads "2.0".
    in.module_power[0] = {4, 11.96f, 0.0f, 2.04f};
    tk.update_from(in);
    Section& s = *tk.connector(0);
    EXPECT_EQ(text_of(s, TKStatus::kHwVersionValue), "5");
    EXPECT_EQ(text_of(s, TKStatus::kVoltageValue), "12.0");
    EXPECT_EQ(background(s, TKStatus::kVoltageValue), kStatusWarningYellow);
    EXPECT_EQ(text_of(s, TKStatus::kCurrentValue), "2.0");
    EXPECT_EQ(text_of(s, TKStatus::kResetsValue), std::to_string(c.resets));
    EXPECT_EQ(background(s, TKStatus::kResetsValue) == kStatusWarningYellow, c.warning) << c.resets;
    EXPECT_EQ(background(s, TKStatus::kResetsValue + 1) == kStatusWarningYellow, c.warning) << c.errors;
  }
}

// The marks are not in the order of the switches. The first line ends in "^", but changing only
// the second entry to 0, as the cab module test does with {1, 0, 2, 0, 1}, ends it in "v", so the
// last mark follows the second switch. The first mark is "^" only for 1; both 0 and 3 give "v".
TEST(DeviceStatusSectionsTest, CabSwitchLine) {
  const struct {
    std::array<int32_t, 5> switches;
    const char* line;
  } cases[] = {
      {{1, 1, 2, 0, 1}, "^ ^ v - ^"},
      {{0, 0, 0, 2, 7}, "v v ^ - v"},
      {{3, 2, 1, 1, 1}, "v - - - v"},
  };
  for (const auto& c : cases) EXPECT_EQ(cab_switch_line(c.switches), c.line);
}

TEST(DeviceStatusSectionsTest, CabControlModuleSection) {
  InCabStatus cab;
  DeviceStatusInputs in = scanned();
  // Unlike a connector, the cab module has no section while its state is 0.
  cab.update_from(in);
  EXPECT_TRUE(produced(cab).empty());
  // State 5 adds "Error" to the title. The 12 resets and the 6.0 are above the warning limits,
  // while the 1.0 is below.
  in.in_cab = {5, 1, 1, 12, 1.0f, 6.0f, 0.0f, 3};
  in.supply_voltage = 13.44f;
  in.supply_voltage_state = 4;
  in.lnm[0] = {1, 1, 0, 0.0f, 0, 0};
  in.lnm[1] = {1, 1, 0, 0.0f, 1, 0};
  in.cab_switches = {1, 0, 2, 0, 1};
  cab.update_from(in);
  Section& s = cab.section();
  ASSERT_EQ(produced(cab).size(), 1u);
  EXPECT_EQ(text_of(s, InCabStatus::kTitle), "Cab Control Module - Error");
  EXPECT_EQ(text_of(s, 9), "3");
  EXPECT_EQ(text_of(s, InCabStatus::kVoltageValue), "13.4");
  EXPECT_EQ(background(s, InCabStatus::kVoltageValue), kStatusWarningYellow);
  EXPECT_EQ(text_of(s, 11), "12");
  EXPECT_EQ(background(s, 11), kStatusWarningYellow);
  EXPECT_EQ(text_of(s, InCabStatus::kLintrelValue), "1, 2");
  EXPECT_EQ(background(s, 14), kStatusWarningYellow);
  EXPECT_EQ(text_of(s, InCabStatus::kSwitchValue), "^ ^ v - v");
  // Back in state 1 the title has to lose the suffix from the previous update.
  in.in_cab.state = 1;
  cab.update_from(in);
  EXPECT_EQ(text_of(s, InCabStatus::kTitle), "Cab Control Module");
}

// The peak holds the highest usage seen: after 40 falls to 10, usage reads 10.0 and peak still
// 40.0. The reset is shared by the buses, since a press on bus 2 clears the peak of bus 0.
TEST(DeviceStatusSectionsTest, CanPeakAndItsReset) {
  CANStatus can;
  DeviceStatusInputs in = scanned();
  in.can_bus[0] = {1.5f, 2.5f, 40.0f};
  can.update_from(in);
  ASSERT_EQ(produced(can).size(), 3u);
  in.can_bus[0].usage_percent = 10.0f;
  can.update_from(in);
  Section& bus = *can.bus(0);
  EXPECT_EQ(text_of(bus, 0), "CAN Bus 1");
  EXPECT_EQ(text_of(bus, CANStatus::kUsageValue), "10.0");
  EXPECT_EQ(text_of(bus, CANStatus::kPeakValue), "40.0");
  EXPECT_EQ(text_of(bus, 7), "1.5");
  EXPECT_EQ(text_of(bus, 8), "2.5");

  can.bus(2)->press(50, 24);  // the title band
  can.update_from(in);
  EXPECT_EQ(text_of(bus, CANStatus::kPeakValue), "40.0");
  // The first row below the title band, where a press counts. The new peak shows only after the
  // next update, which starts it again from the current usage of 10.
  can.bus(2)->press(50, 25);
  can.update_from(in);
  EXPECT_EQ(text_of(bus, CANStatus::kPeakValue), "10.0");
}

// A module in state 1 has its full name as title; in state 3 it gets the short name with the
// state, and its voltage becomes "--" instead of 0.0.
TEST(DeviceStatusSectionsTest, LintrelModuleValues) {
  LNMStatus lnm;
  DeviceStatusInputs in = scanned();
  in.lnm[0] = {1, 1, 11, 12.34f, 0, 2};
  in.lnm[1] = {3, 0, 0, 0.0f, 1, 0};
  lnm.update_from(in);
  ASSERT_EQ(produced(lnm).size(), 2u);
  Section& first = *lnm.module(0);
  EXPECT_EQ(text_of(first, 0), "Lintrel Module 1");
  EXPECT_EQ(text_of(first, LNMStatus::kHwVersionValue), "2");
  EXPECT_EQ(text_of(first, LNMStatus::kVoltageValue), "12.3");
  EXPECT_EQ(background(first, LNMStatus::kResetsValue), kStatusWarningYellow);
  Section& second = *lnm.module(1);
  EXPECT_EQ(text_of(second, 0), "LNM 2 - Comm Lost");
  EXPECT_EQ(text_of(second, LNMStatus::kVoltageValue), "--");
}

// Serials from 9800000 to 9899999 are shown. One outside that range blanks only its box and the
// section stays listed, whereas kalvorn_down_force removes the whole section.
TEST(DeviceStatusSectionsTest, NimbrelSectionSerialRangeAndDownForceSystem) {
  const struct {
    uint32_t serial;
    const char* shown;
  } cases[] = {{9'799'999, ""}, {9'800'000, "9800000"}, {9'899'999, "9899999"}, {9'900'000, ""}};
  for (const auto& c : cases) {
    NBMStatus nbm;
    DeviceStatusInputs in = scanned();
    in.nbm = {1, 1, 0, 0, 0.0f, 0.0f, 0.0f, 0};
    in.nbm_serial_number = c.serial;
    nbm.update_from(in);
    ASSERT_EQ(produced(nbm).size(), 1u);
    EXPECT_EQ(text_of(nbm.section(), NBMStatus::kSerialValue), c.shown);
    EXPECT_FALSE(hidden(nbm.section(), NBMStatus::kLongTitle));
    in.kalvorn_down_force = true;
    nbm.update_from(in);
    EXPECT_TRUE(produced(nbm).empty());
  }
}

TEST(DeviceStatusSectionsTest, RowModulesAndTheirUpdateNotice) {
  SRMStatus srm;
  DeviceStatusInputs in = scanned();
  in.srm[0] = {1, 2, 1234, 0};
  // Values with no name show "?" but still list the module. It is the second section yet titled
  // "SRM 5", because numbers follow the array index plus one, not the place in the list.
  in.srm[4] = {9, 9, 0, 0};
  srm.update_from(in);
  std::vector<Section*> sections = produced(srm);
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(text_of(*sections[0], 0), "SRM 1");
  EXPECT_EQ(text_of(*sections[0], SRMStatus::kStateValue), "Active");
  EXPECT_EQ(text_of(*sections[0], SRMStatus::kCommValue), "Alert");
  // The reading is in hundredths: 1234 shows as 12.34.
  EXPECT_EQ(text_of(*sections[0], 7), "12.34");
  EXPECT_EQ(text_of(*sections[1], 0), "SRM 5");
  EXPECT_EQ(text_of(*sections[1], SRMStatus::kStateValue), "?");
  EXPECT_EQ(text_of(*sections[1], SRMStatus::kCommValue), "?");

  // One module in state 2 is enough to replace all the sections with the notice.
  in.srm[10].state = 2;
  srm.update_from(in);
  ASSERT_EQ(produced(srm), std::vector<Section*>{&srm.notice()});
  EXPECT_EQ(text_of(srm.notice(), 0), "SRM Update\nin Progress...");
  EXPECT_EQ(srm.first_section(), &srm.notice());
  in.srm[10].state = 0;
  srm.update_from(in);
  // Compares pointers, so the very same sections have to return in the same order once the update
  // ends.
  EXPECT_EQ(produced(srm), sections);
}

// Here the limit itself warns: 5.0% errors and 10 resets turn yellow, 4.9% and 9 do not.
TEST(DeviceStatusSectionsTest, RowUnitThresholdsIncludeTheLimit) {
  const struct {
    float errors;
    int32_t resets;
    bool warning;
  } cases[] = {{5.0f, 10, true}, {4.9f, 9, false}};
  for (const auto& c : cases) {
    RUMStatus rum;
    DeviceStatusInputs in = scanned();
    in.rum[2] = {1, 1, c.errors, c.resets};
    // Row unit 2 takes its supply from entry 4 + 2 = 6. Its 12.04 V shows as "12.0" and the
    // deviation of 0.26 as "0.3".
    in.module_power[6] = {1, 12.04f, 0.26f, 0.0f};
    rum.update_from(in);
    ASSERT_EQ(produced(rum).size(), 1u);
    Section& s = *rum.module(2);
    EXPECT_EQ(text_of(s, 0), "RUM Row 3");
    EXPECT_EQ(text_of(s, RUMStatus::kVoltageValue), "12.0");
    EXPECT_EQ(text_of(s, 6), "0.3");
    EXPECT_EQ(background(s, RUMStatus::kErrorsValue) == kStatusWarningYellow, c.warning);
    EXPECT_EQ(background(s, RUMStatus::kResetsValue) == kStatusWarningYellow, c.warning);
  }
  RUMStatus rum;
  DeviceStatusInputs in = scanned();
  in.rum[0].present = 1;
  // As with the SRM notice, a running update hides the module that would otherwise be listed.
  in.rum_update_active = 1;
  rum.update_from(in);
  EXPECT_EQ(produced(rum), std::vector<Section*>{&rum.notice()});
  // Without a finished scan nothing is listed even though row 0 is present; these modules have no
  // "Detecting..." stage.
  in.bus_scan_state = 0;
  in.rum_update_active = 0;
  rum.update_from(in);
  EXPECT_TRUE(produced(rum).empty());
}

// The first half checks a link without readings: "No" on red and "--" in box 22. The second half
// updates the same section, so the red has to return to grey as well as the text to "Yes".
TEST(DeviceStatusSectionsTest, CompanionLinkSection) {
  MFIStatus mfi;
  DeviceStatusInputs in = scanned();
  mfi.update_from(in);
  Section& s = mfi.section();
  EXPECT_EQ(text_of(s, MFIStatus::kConnectedValue), "No");
  EXPECT_EQ(background(s, MFIStatus::kConnectedValue), kStatusAlarmRed);
  EXPECT_EQ(text_of(s, 22), "--");
  // Several flags are set but not all, so box 16 reads "Yes" while box 15 keeps "No". A mix-up of
  // these two flags would show.
  in.clm.flags = 0x01 | 0x04 | 0x10;
  in.clm.auth_version = {1, 4};
  in.clm.hw_version = {2, 0, 1};
  in.clm.serial_number = 4711;
  in.clm.current = 1.234f;
  mfi.update_from(in);
  EXPECT_EQ(text_of(s, MFIStatus::kConnectedValue), "Yes");
  EXPECT_EQ(background(s, MFIStatus::kConnectedValue), kBoxGrey);
  EXPECT_EQ(text_of(s, 15), "No");
  EXPECT_EQ(text_of(s, 16), "Yes");
  EXPECT_EQ(text_of(s, 18), "2.0.1");
  EXPECT_EQ(text_of(s, MFIStatus::kAuthVersionValue), "1.4");
  EXPECT_EQ(background(s, MFIStatus::kAuthVersionValue), kStatusWarningYellow);
  EXPECT_EQ(text_of(s, MFIStatus::kSerialValue), "4711");
  EXPECT_EQ(text_of(s, MFIStatus::kCurrentValue), "1.23");
  EXPECT_EQ(background(s, MFIStatus::kCurrentValue), kStatusWarningYellow);
}

// The sections placed in the list's area and painted, as the screen does.
TEST(DeviceStatusSectionsTest, SectionsDrawnAtTheirPlaces) {
  ImageSurface surface;
  surface.fill(kBlue);
  MFIStatus mfi;
  mfi.update_from(scanned());
  // Has to come before draw, as the pixel checks add the section's origin to the box positions.
  mfi.section().set_position(nullptr, {kStatusArea.x, kStatusArea.y, 528, 189});
  mfi.section().draw(surface.cr());
  // The "No" box at (142, 30, 112, 23) is red; the "--" boxes grey.
  EXPECT_EQ(surface.at(4 + 145, 54 + 33), kRedPixel);
  // Samples lie a few pixels inside a box's corner, clear of its edge and its text.
  EXPECT_EQ(surface.at(4 + 13, 54 + 79), pixel_of(kBoxGrey));
  // No box lies at (1, 1), so the blue from before must remain: the section paints only its boxes,
  // not a background.
  EXPECT_EQ(surface.at(4 + 1, 54 + 1), pixel_of(kBlue));

  TKStatus tk;
  DeviceStatusInputs in = scanned();
  in.tk[2] = {1, 1, 0, 20, 0.0f, 0.0f, 0.0f, 1};
  tk.update_from(in);
  Section& connector = *tk.connector(2);
  // Placed in the second column, 264 further right, so a box drawn without the section's x offset
  // would miss the sampled points. The 20 resets make the first sample yellow: 7 + 3 = 10 across
  // and 105 + 3 = 108 down.
  connector.set_position(nullptr, {4 + 264, 300, 264, 139});
  connector.draw(surface.cr());
  // Resets at (7, 105) warn; errors at (71, 105) do not.
  EXPECT_EQ(surface.at(4 + 264 + 10, 300 + 108), kYellowPixel);
  EXPECT_EQ(surface.at(4 + 264 + 74, 300 + 108), pixel_of(kBoxGrey));
}

// The cell takes presses from (1, 31) to (116, 80), both included; x 0 and y 81 are just outside.
// Setting the same position again keeps the count, so repeated layout does not lose presses, but
// moving from y 54 to 200 starts it again at 0.
TEST(DeviceStatusSectionsTest, ServiceCellCountsPressesAndRestartsWhenMoved) {
  NBMStatusSection nbm;
  nbm.set_position(nullptr, {4, 54, 352, 139});
  nbm.press(0, 40);  // outside the cell
  nbm.press(60, 81);
  EXPECT_EQ(nbm.press_count(), 0);
  nbm.press(1, 31);
  nbm.press(116, 80);
  EXPECT_EQ(nbm.press_count(), 2);
  nbm.set_position(nullptr, {4, 54, 352, 139});
  EXPECT_EQ(nbm.press_count(), 2);
  nbm.set_position(nullptr, {4, 200, 352, 139});
  EXPECT_EQ(nbm.press_count(), 0);
}

}  // namespace
}  // namespace Gui::test
