// Test helpers of the Lintrel health checks: inputs the test sets, the
// context of a check over a recording output and a log in a temporary
// folder, the planter-control packets decoded, variable-rate state and
// module data packets, and planters with Lintrel drives and sections.
#pragma once

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/health_checks/lintrel/lintrel_check.h"
#include "dataproc/health_checks/lintrel/lintrel_test_holder.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/dc_vr_report_packet.h"
#include "packets/planter_control_mode_packets.h"
#include "support/health_check_run.h"
#include "support/temp_dir.h"

class FakeLintrelInputs final : public LintrelCheckInputs {
 public:
  bool lnm_present(int module) const override { return module >= 0 && module < 2 && present[module]; }
  LintrelPowerReading module_reading(int module) const override {
    return module >= 0 && module < 2 ? readings[module] : LintrelPowerReading{};
  }
  uint8_t module_hardware_id(int module) const override { return module >= 0 && module < 2 ? hardware_ids[module] : 0; }
  LintrelDriveFigures drive_figures(int drive) const override {
    return drive >= 0 && drive < kLintrelDriveMotors ? drives[drive] : LintrelDriveFigures{};
  }

  std::array<bool, 2> present{true, false};
  std::array<LintrelPowerReading, 2> readings{};
  std::array<uint8_t, 2> hardware_ids{};
  std::array<LintrelDriveFigures, kLintrelDriveMotors> drives{};
};

// Readings within every stage's limits.
inline LintrelPowerReading sound_lintrel_reading() {
  LintrelPowerReading reading;
  reading.battery_a_voltage = 13.5f;
  reading.battery_a_current = 0.1f;
  reading.battery_b_voltage = 13.4f;
  reading.battery_b_current = 0.1f;
  reading.protected_12v_voltage = 12.1f;
  reading.controller_12v_voltage = 12.4f;
  reading.aux_harness_ground_voltage = 0.05f;
  return reading;
}

// A planter of `rows` active rows whose planting drive sections have the
// states given (1 seeding, 0 disabled), each seeding section with one tank.
inline veltrin::config::PlanterConfig lintrel_planter(int rows, const std::vector<int>& drive_states) {
  using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
  for (int row = 0; row < rows; ++row) config.mutable_planter()->add_row_active(true);
  for (const int state : drive_states) {
    DriveSection* drive = config.mutable_variable_rate()->add_planting_drive_section();
    drive->set_state(static_cast<DriveSection::State>(state));
    drive->add_tank()->set_default_population(34000);
  }
  return config;
}

// Swath control with the style, clutch type and the section of each row.
inline void set_lintrel_swath(veltrin::config::PlanterConfig& config,
                              veltrin::config::PlanterConfig_SwathControl::ControlStyle style,
                              veltrin::config::PlanterConfig_SwathControl::ClutchType clutch,
                              const std::vector<int>& row_sections, uint32_t section_count) {
  auto* swath = config.mutable_swath_control();
  swath->set_control_style(style);
  swath->set_clutch_type(clutch);
  swath->set_section_count(section_count);
  swath->clear_row_swath_section();
  for (const int section : row_sections) swath->add_row_swath_section(section);
}

inline ThreadComm::DcVrReportPacket lintrel_vr_state(bool autoload, int32_t interval_ms = 0) {
  ThreadComm::DcVrReportPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_VARIABLE_RATE_STATE;
  packet.flags = autoload ? ThreadComm::kVrReportAutoloadActive : 0;
  packet.seed_interval_ms = interval_ms;
  return packet;
}

class LintrelCheckFixture {
 public:
  static constexpr int64_t kTickUs = 50'000;

  ManualClock clock;
  RecordingHealthCheckOutputs outputs;
  FakeLintrelInputs inputs;
  TempDir dir;
  LintrelTestHolder results{outputs, dir.file("Orvane_LintrelTests.csv")};
  LintrelCheckContext context{clock, outputs, inputs, results};

  // Ticks every 50 ms for duration_us.
  template <typename Check>
  void run_for(Check& check, int64_t duration_us) {
    for (int64_t elapsed = 0; elapsed < duration_us; elapsed += kTickUs) {
      clock.advance_us(kTickUs);
      check.update_state();
    }
  }

  // Ticks every 50 ms until the check is in state, at most max_us; true when it got there.
  template <typename Check>
  bool run_until_state(Check& check, int state, int64_t max_us) {
    for (int64_t elapsed = 0; elapsed < max_us && check.state() != state; elapsed += kTickUs) {
      clock.advance_us(kTickUs);
      check.update_state();
    }
    return check.state() == state;
  }

  // The planter-control packets of a type, decoded as Packet.
  template <typename Packet>
  std::vector<Packet> control_packets(int32_t type) const {
    std::vector<Packet> packets;
    for (const std::vector<uint8_t>& bytes : outputs.control_packets) {
      int32_t packet_type = 0;
      std::memcpy(&packet_type, bytes.data(), sizeof packet_type);
      if (packet_type != type || bytes.size() != sizeof(Packet)) continue;
      Packet packet{};
      std::memcpy(&packet, bytes.data(), sizeof packet);
      packets.push_back(packet);
    }
    return packets;
  }
  std::vector<PlanterControlCalRowsPacket> clutch_packets() const {
    return control_packets<PlanterControlCalRowsPacket>(PLANTER_CONTROL_IN_TEST_CLUTCH_OUTPUTS);
  }
  std::vector<PlanterControlRowTablePacket> motor_packets() const {
    return control_packets<PlanterControlRowTablePacket>(PLANTER_CONTROL_IN_TEST_MOTOR_OUTPUTS);
  }
  std::vector<std::string> event_texts() const {
    std::vector<std::string> texts;
    for (const auto& event : outputs.events) texts.push_back(event.text);
    return texts;
  }
  // The first word of each GUI record of the type (a Lintrel record's test_state), in order.
  std::vector<int32_t> gui_states(int32_t type) const {
    std::vector<int32_t> states;
    for (std::size_t i = 0; i < outputs.gui_types.size(); ++i) {
      if (outputs.gui_types[i] == type) states.push_back(outputs.gui_first_words[i]);
    }
    return states;
  }
};

// The one element whose value differs from all others, or -1.
inline int lone_value_index(const uint8_t* values, int count, uint8_t lone) {
  int index = -1;
  for (int i = 0; i < count; ++i) {
    if (values[i] != lone) continue;
    if (index >= 0) return -1;
    index = i;
  }
  return index;
}
