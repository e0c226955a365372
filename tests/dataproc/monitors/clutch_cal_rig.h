// A swath clutch calibration on a hand-moved clock with recorded outputs,
// over eight rows of single electric row clutches in two sections with one
// seeding drive.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/monitors/seed_sensing/glimora_prep_status.h"
#include "dataproc/monitors/calibrations/swath_clutch_cal.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/dc_tk_packets.h"
#include "packets/dc_vr_report_packet.h"
#include "packets/planter_control_packets.h"
#include "support/health_check_run.h"
#include "support/manual_clock.h"

// Being inline, the namespace lets a test use these names without a prefix.
inline namespace clutch_rig {
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SwathControl = veltrin::config::PlanterConfig_SwathControl;

// Keeps the calibration's outputs in call order, so tests can compare both contents and sequence.
class RecordingClutchCalLinks final : public ClutchCalLinks {
 public:
  void post_section_command(const std::array<uint8_t, kClutchCalRows>& sections_on) override {
    section_commands.push_back(sections_on);
  }
  void post_seed_transition_reports(bool on) override { seed_reports.push_back(on); }
  void post_popup(const std::string& text) override { popups.push_back(text); }
  void post_prompt(const std::string& text, std::function<void(int)> on_button) override {
    prompts.push_back(text);
    // Holds only the latest prompt's callback. A test answers the prompt by calling it, and an
    // earlier prompt can then no longer be answered.
    answer = std::move(on_button);
  }
  veltrin::config::ValidationResult write_setting(SwathDelaySetting setting, float value) override {
    // Set refused to make one setting fail. The check comes before the recording, so settings
    // lists only writes that succeeded.
    if (refused && *refused == setting) return veltrin::config::ValidationResult::failure("refused");
    settings.emplace_back(setting, value);
    return {};
  }
  void post_delay_event(int32_t code, const std::string& detail) override { events.emplace_back(code, detail); }

  std::vector<std::array<uint8_t, kClutchCalRows>> section_commands;
  std::vector<bool> seed_reports;
  std::vector<std::string> popups;
  std::vector<std::string> prompts;
  std::function<void(int)> answer;
  std::optional<SwathDelaySetting> refused;
  std::vector<std::pair<SwathDelaySetting, float>> settings;
  std::vector<std::pair<int32_t, std::string>> events;
};

// Eight rows in two sections of row clutches, with one seeding drive.
inline veltrin::config::ConfigRef clutch_planter(int sections = 2) {
  auto config = std::make_shared<veltrin::config::PlanterConfig>();
  config->mutable_planter()->set_num_rows(8);
  auto* swath = config->mutable_swath_control();
  swath->set_control_style(SwathControl::CONTROL_ROW_CLUTCHES);
  swath->set_clutch_type(SwathControl::CLUTCH_TYPE_ELECTRIC);
  swath->set_section_count(static_cast<uint32_t>(sections));
  for (int r = 0; r < 8; ++r) {
    config->mutable_planter()->add_row_active(true);
    swath->add_row_swath_section(r / 4);
  }
  config->mutable_variable_rate()->add_planting_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  return {config, nullptr};
}

// A calibration with a hand-moved clock and recorded outputs.
struct ClutchRig {
  // Call this before the other steps: it initializes the calibration before starting it.
  void start(int sections = 2) {
    cal.initialize();
    cal.start_calibration(clutch_planter(sections), 30, true);
  }
  void switches(bool held, bool loaded) {
    ThreadComm::DcVrReportPacket report{};
    // Bit 0 is held and bit 1 is loaded, so both together give 0x03.
    report.flags = static_cast<uint8_t>((held ? 0x01 : 0) | (loaded ? 0x02 : 0));
    cal.process_variable_rate_state(report.header);
  }
  void advance(int64_t us) {
    // The clock moves first so that update_state already sees the new time. One large step is one
    // update, not many small ones.
    clock.advance_us(us);
    cal.update_state();
  }
  // A seed sensor's transition of the row at time_units × 16 ms.
  void seed_report(int row, bool start, uint8_t time_units, float speed = 5.0f) {
    ThreadComm::DcTkSeedTransitionsPacket report{};
    report.entries[0][0] = start ? 2 : 1;
    report.entries[0][1] = static_cast<uint8_t>(row);
    report.entries[0][2] = time_units;
    cal.process_seed_transitions(report.header, speed);
  }
  // A Lintrel section output's transition: output row + 1 of module 0
  // (each row has its own output), high for a stop.
  void output_report(int row, bool start, uint16_t time_ms, float speed = 5.0f) {
    ThreadComm::DcLnmTransitionsPacket report{};
    // The output number starts at 1 and the top bit marks a stop: a stop of row 2 is 3 | 0x80 =
    // 0x83, and a start is 0x03.
    report.data[0] = static_cast<uint8_t>((row + 1) | (start ? 0 : 0x80));
    // The time goes low byte first: 1000 ms is 0x03E8, sent as 0xE8, 0x03.
    report.data[1] = static_cast<uint8_t>(time_ms & 0xFF);
    report.data[2] = static_cast<uint8_t>(time_ms >> 8);
    cal.process_output_transitions(report.header, speed);
  }
  void seeds(uint8_t per_row) {
    std::array<uint8_t, 54> counts{};
    // Fills all 54 entries although the planter has eight rows, so counts also arrive for rows it
    // does not have.
    counts.fill(per_row);
    cal.add_seed_counts(counts, 120, glimora);
  }

  ManualClock clock;
  RecordingHealthCheckOutputs outputs;
  RecordingClutchCalLinks links;
  GlimoraPrepStatus glimora;
  // Declared last because it is built from the clock, the outputs and the links, which must exist
  // before it and outlive it.
  DataProc::SwathClutchCalProc cal{clock, outputs, links};
};

}  // namespace clutch_rig
