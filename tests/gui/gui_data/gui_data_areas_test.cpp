// Each data packet fills its own area of the model with its producer's
// record and sets its change bit; nothing else of the model changes.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <type_traits>
#include <span>
#include <vector>

#include "gui_data_fixture.h"

namespace {

using Gui::GuiDataImpl;
using Gui::GuiDisplayData;

// Where a packet's record lands, as bytes.
using AreaOf = std::function<std::span<const std::byte>(const GuiDataImpl&)>;

// An empty record (its producer not built yet) has no bytes.
template <typename Record>
std::span<const std::byte> bytes_of(const Record& record) {
  if constexpr (std::is_empty_v<Record>) return {};
  return std::as_bytes(std::span<const Record, 1>(&record, 1));
}

template <auto Member>
AreaOf live() {
  return [](const GuiDataImpl& m) { return bytes_of(m.live().*Member); };
}

template <auto Member>
AreaOf test_area() {
  return [](const GuiDataImpl& m) { return bytes_of(m.tests().*Member); };
}

struct AreaCase {
  int32_t type;
  int word;
  uint32_t bit;
  AreaOf area;
  // The area holds the producer's whole packet, its type included.
  bool whole_packet = false;
  // The packet carries a zero word before the record.
  bool after_zero_word = false;
};

std::vector<AreaCase> area_cases() {
  using D = GuiDisplayData;
  using T = Gui::GuiTestAreas;
  return {
      {GUI_DATA_IN_ROW_POPULATION, 0, 0x100000, live<&D::population>()},
      {GUI_DATA_IN_ROW_SINGULATION, 0, 0x200000, live<&D::singulation>()},
      {GUI_DATA_IN_ROW_SPACING, 0, 0x400000, live<&D::spacing>()},
      {GUI_DATA_IN_HEX_SHAFT, 0, 0x800000, live<&D::hex_shaft>()},
      {GUI_DATA_IN_AUTOLOAD_STATUS, 0, 0x1000000, live<&D::autoload_status>()},
      {GUI_DATA_IN_RIDE_QUALITY, 0, 0x2000000, live<&D::ride_quality>()},
      {GUI_DATA_IN_DOWN_FORCE, 0, 0x4000000, live<&D::down_force>()},
      {GUI_DATA_IN_DOWN_FORCE_CONTROL, 0, 0x8000000, live<&D::down_force_control_block>()},
      {GUI_DATA_IN_VACUUM, 0, 0x10000000, live<&D::vacuum>()},
      {GUI_DATA_IN_ECONOMIC_LOSS, 0, 0x20000000, live<&D::economic_loss>()},
      {GUI_DATA_IN_GPS_STATE, 0, 0x40000000, live<&D::gps_state>()},
      {GUI_DATA_IN_GPS_GYRO_DATA, 1, 0x1, live<&D::cab_switches>()},
      {GUI_DATA_IN_MOTION_DATA, 1, 0x2, live<&D::motion>()},
      {GUI_DATA_IN_MANUAL_RATE, 1, 0x4, live<&D::drive_section_block>()},
      {GUI_DATA_IN_DRIVE_CONTROL_STATUS, 1, 0x8, live<&D::drive_control_status>()},
      {GUI_DATA_IN_SUMMARY_FIGURES, 1, 0x200, live<&D::summary_figures>()},
      {GUI_DATA_IN_FIELD_COUNTERS, 1, 0x400, live<&D::field_counters>()},
      {GUI_DATA_IN_PLANTER_CONTROL_STATUS, 1, 0x800, live<&D::planter_control_status>(), true},
      {GUI_DATA_IN_RADAR_CALIBRATION, 2, 0x40, live<&D::radar_calibration>(), true},
      {GUI_DATA_IN_VR_CALIBRATION, 2, 0x80, live<&D::vr_calibration>()},
      {GUI_DATA_IN_SWATH_CLUTCH_CALIBRATION, 2, 0x100, live<&D::swath_clutch_calibration>()},
      {GUI_DATA_IN_LNM_POWER_TEST, 2, 0x200, test_area<&T::lnm_power>()},
      {GUI_DATA_IN_LNM_STABILITY_TEST, 2, 0x400, test_area<&T::lnm_stability>()},
      {GUI_DATA_IN_LNM_WIRING_TEST, 2, 0x800, test_area<&T::lnm_wiring>()},
      {GUI_DATA_IN_LNM_MANUAL_SWATH_TEST, 2, 0x1000, test_area<&T::lnm_manual_swath>()},
      {GUI_DATA_IN_LNM_ORIENTATION_TEST, 2, 0x4000, test_area<&T::lnm_orientation>()},
      {GUI_DATA_IN_LINTREL_MOTOR_PURGE, 2, 0x4000, test_area<&T::lintrel_motor_purge>()},
      {GUI_DATA_IN_LINTREL_TEST_LOG, 2, 0x2000, test_area<&T::lintrel_test_log>()},
      {GUI_DATA_IN_DIAGNOSTIC_DATA, 0, 0x80000000, live<&D::diagnostics>()},
      {GUI_DATA_IN_CXULTRA_HISTOGRAM, 2, 0x20, [](const GuiDataImpl& m) { return bytes_of(m.cx_histogram()); }},
      {GUI_DATA_IN_LIQUID_STATUS, 1, 0x10, live<&D::liquid_status>()},
      {GUI_DATA_IN_SIDEDRESS_STATUS, 1, 0x20, live<&D::sidedress_lintrel_liquid_block>()},
      {GUI_DATA_IN_LIQUID_MOTOR_CAL_RESULT, 1, 0x10, live<&D::liquid_motor_cal>()},
      {GUI_DATA_IN_WEIGHT_MANAGEMENT, 1, 0x40, live<&D::weight_management>()},
      {GUI_DATA_IN_CCS_PRESSURE, 1, 0x80, live<&D::ccs_vacuum_record>()},
      {GUI_DATA_IN_LIFT_STATE, 1, 0x400000, live<&D::lift_state>()},
      {GUI_DATA_IN_SYSTEM_STATS, 1, 0x100000, [](const GuiDataImpl& m) { return bytes_of(m.system_stats()); }},
      {GUI_DATA_IN_VELLOX_STATUS, 1, 0x200000, live<&D::vellox_status>()},
      {GUI_DATA_IN_KALVORN_ADVANCED_APPLIED_FORCE_TEST, 2, 0x2000000, test_area<&T::kalvorn_advanced_applied_force>()},
      {GUI_DATA_IN_KALVORN_AIR_PURGE_TEST, 2, 0x80000, test_area<&T::kalvorn_air_purge>()},
      {GUI_DATA_IN_KALVORN_APPLIED_FORCE_TEST, 2, 0x1000000, test_area<&T::kalvorn_applied_force>()},
      {GUI_DATA_IN_KALVORN_VOLTAGE_CURRENT_TEST, 2, 0x100000, test_area<&T::kalvorn_voltage_current>()},
      {GUI_DATA_IN_SRM_STATUS, 2, 0x200000, live<&D::srm_status>()},
      {GUI_DATA_IN_SRM_EVENTS, 2, 0x400000, live<&D::srm_events>()},
      {GUI_DATA_IN_SEED_COUNTERS, 2, 0x800000, live<&D::seed_counters>()},
      {GUI_DATA_IN_TANK_LEVELS, 3, 0x100, live<&D::kdose_tank_record>()},
      {GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST, 2, 0x4000000, test_area<&T::krotor_voltage_current>()},
      {GUI_DATA_IN_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST, 3, 0x8,
       test_area<&T::krotor_insecticide_voltage_current>()},
      {GUI_DATA_IN_KROTOR_INSECTICIDE_CALIBRATION_TEST, 3, 0x10, test_area<&T::krotor_insecticide_calibration>(), false,
       true},
      {GUI_DATA_IN_SNAPSHOT_STATUS, 2, 0x8000000, live<&D::snapshot_status>()},
      {GUI_DATA_IN_GYRO_OFFSET, 2, 0x10000000, test_area<&T::gyro_offset>()},
      {GUI_DATA_IN_VELLOX_VOLTAGE_CURRENT_TEST, 2, 0x20000000, test_area<&T::vellox_voltage_current>()},
      {GUI_DATA_IN_KDOSE_QUICK_TEST, 3, 0x80, test_area<&T::kdose_quick>(), false, true},
      {GUI_DATA_IN_KDOSE_PUMP_CALIBRATION, 3, 0x200, test_area<&T::kdose_pump_calibration>(), false, true},
      {GUI_DATA_IN_SYSTEM_VOLTAGE_CURRENT_TEST, 2, 0x40000000, test_area<&T::system_voltage_current>()},
      {GUI_DATA_IN_ROW_MODULE_DATA, 3, 0x40, live<&D::row_module_data>()},
      {GUI_DATA_IN_FLOW_REDUCER_STATUS, 3, 0x1, live<&D::flow_reducer_status>(), true},
      {GUI_DATA_IN_KDOSE_FLOW_DATA, 3, 0x2, live<&D::kdose_flow>()},
      {GUI_DATA_IN_KROTOR_INSECTICIDE_STATUS, 3, 0x4, live<&D::insecticide_status>()},
      {GUI_DATA_IN_BLOWER_CONTROL_STATUS, 3, 0x20, live<&D::blower_control_status>(), true},
      {GUI_DATA_IN_ROW_STATUS_DATA, 3, 0x400, live<&D::row_status_data>()},
      {GUI_DATA_IN_AUX_SENSORS, 3, 0x4000, live<&D::aux_sensors>()},
  };
}

// The test stand's status and record (types 15 and 16) become the tiles'
// views: gui_data_packets_test checks them.

// A record of distinct bytes for each type; never all zero.
std::vector<std::byte> pattern(int32_t type, std::size_t size) {
  std::vector<std::byte> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::byte>((i * 7 + static_cast<std::size_t>(type)) % 251 + 1);
  return bytes;
}

// Every area of the model, as bytes, but the one of `except`.
std::vector<std::byte> other_areas(const GuiDataImpl& m, int32_t except) {
  std::vector<std::byte> all;
  for (const AreaCase& c : area_cases()) {
    if (c.type == except) continue;
    const auto bytes = c.area(m);
    all.insert(all.end(), bytes.begin(), bytes.end());
  }
  return all;
}

TEST_F(GuiDataTest, EachDataPacketFillsItsOwnAreaAndSetsItsBit) {
  start_clock();
  for (const AreaCase& c : area_cases()) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    const std::size_t size = c.area(model()).size();
    const std::vector<std::byte> others = other_areas(model(), c.type);
    std::vector<std::byte> record = pattern(c.type, size);
    if (c.whole_packet) {
      std::memcpy(record.data(), &c.type, sizeof c.type);
      void* packet = ThreadComm::gui_in_alloc(size);
      std::memcpy(packet, record.data(), size);
      ThreadComm::gui_in_post(packet);
    } else if (c.after_zero_word) {
      std::vector<std::byte> payload(sizeof(int32_t) + size);
      std::memcpy(payload.data() + sizeof(int32_t), record.data(), size);
      post_block(c.type, payload.data(), payload.size());
    } else {
      post_block(c.type, record.data(), size);
    }
    all_.calls.clear();
    tick_after(167'000);
    ASSERT_EQ(all_.calls.size(), 1u);
    EXPECT_NE(all_.last(c.word) & c.bit, 0u);
    const auto area = c.area(model());
    EXPECT_TRUE(std::equal(area.begin(), area.end(), record.begin(), record.end()));
    EXPECT_TRUE(other_areas(model(), c.type) == others) << "another area changed";
  }
}

TEST_F(GuiDataTest, AFreshRecordIsZeroButForItsNoDataMarks) {
  const GuiDisplayData& live = model().live();
  EXPECT_EQ(live.gps_state.tractor_speed, -1.0f);
  uint32_t tenth_word = 0;
  std::memcpy(&tenth_word, reinterpret_cast<const unsigned char*>(&live.gps_state) + 9 * 4, sizeof tenth_word);
  EXPECT_EQ(tenth_word, 0xBF800000u);  // -1.0f
  for (const auto& row : live.srm_status.rows) {
    EXPECT_EQ(row[3], 1);
    EXPECT_EQ(row[0], 0);
  }
  EXPECT_EQ(live.singulation.status, 0);
  EXPECT_EQ(live.diagnostics.blower.a, 0.0f);
  EXPECT_EQ(model().summary().gps_state.tractor_speed, -1.0f);
  EXPECT_EQ(model().summary().srm_status.rows[54][3], 1);
}

}  // namespace
