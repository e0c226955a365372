// A meter auto-load on a hand-moved clock whose packets and section states
// are recorded in order, and the planters the auto-load tests run on.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "dataproc/autoload/autoload.h"
#include "dataproc/autoload/autoload_mode_packet.h"
#include "dataproc/swath/autoload_row_states.h"
#include "support/manual_clock.h"

// Every output as one line of text, in order; state packets also whole.
class AutoloadRecordingOutputs final : public AutoloadOutputs {
 public:
  void set_autoload_mode(int32_t mode, float speed_mph) override {
    char text[48];
    std::snprintf(text, sizeof text, "mode %d %.2f", mode, static_cast<double>(speed_mph));
    sent.emplace_back(text);
  }
  void srm_command(int32_t command) override { sent.push_back("srm " + std::to_string(command)); }
  void quick_start(int32_t on) override { sent.push_back("quick start " + std::to_string(on)); }
  void autoload_state(const AutoloadModePacket& packet) override {
    char text[64];
    std::snprintf(text, sizeof text, "state active %d auto %d complete %d incomplete %d id %d", packet.active,
                  packet.auto_mode, packet.load_complete, packet.load_incomplete, packet.cal_id);
    sent.emplace_back(text);
    packets.push_back(packet);
  }
  void stop_calibration(int32_t cal_id) override { sent.push_back("stop " + std::to_string(cal_id)); }
  void play_alert() override { sent.emplace_back("alert"); }

  // The lines sent since the last call.
  std::vector<std::string> take() { return std::exchange(sent, {}); }

  std::vector<std::string> sent;
  std::vector<AutoloadModePacket> packets;
};

class AutoloadRecordingRowStates final : public AutoloadRowStates {
 public:
  void set_autoload_row(int section, int8_t value) override {
    calls.push_back(std::to_string(section) + "=" + std::to_string(value));
  }
  std::vector<std::string> take() { return std::exchange(calls, {}); }

  std::vector<std::string> calls;
};

// An auto-load with its recorders; the clock starts at 1 s.
struct AutoloadRig {
  ManualClock clock;
  AutoloadRecordingOutputs outputs;
  AutoloadRecordingRowStates rows;
  Autoload autoload{outputs, clock};

  void apply(const veltrin::config::PlanterConfig& config) {
    autoload.apply_config(
        veltrin::config::ConfigRef(std::make_shared<const veltrin::config::PlanterConfig>(config), nullptr));
  }
  // One loop pass at offset_us after the clock's start.
  void pass_at(int64_t offset_us, int ready, int inhibit = 0, int release = 0, int system_mode = 0,
               int* control_mode = nullptr) {
    clock.set_monotonic_us(kAutoloadRigStartUs + offset_us);
    autoload.update(ready, inhibit, release, system_mode, control_mode, rows);
  }

  static constexpr int64_t kAutoloadRigStartUs = 1'000'000;
};

// A ground-driven planter: rows all active at 30 inches; drive section 0
// seeds 34,000 per acre at 30 seeds per revolution and serves every row;
// row clutches with the left half of the rows on section 0, the right half
// on section 1.
inline veltrin::config::PlanterConfig autoload_ground_planter(int rows = 4) {
  using namespace veltrin::config;
  PlanterConfig config;
  PlanterConfig_Planter* planter = config.mutable_planter();
  planter->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_GROUND);
  planter->set_num_rows(static_cast<uint32_t>(rows));
  planter->set_effective_row_spacing(30.0f);
  PlanterConfig_VariableRate* rate = config.mutable_variable_rate();
  PlanterConfig_VariableRate_DriveSection* drive = rate->add_planting_drive_section();
  drive->set_state(PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING);
  drive->set_seeds_per_revolution(30);
  drive->add_tank()->set_default_population(34000.0);
  PlanterConfig_SwathControl* swath = config.mutable_swath_control();
  swath->set_control_style(PlanterConfig_SwathControl::CONTROL_ROW_CLUTCHES);
  swath->set_section_count(2);
  for (int row = 0; row < rows; ++row) {
    planter->add_row_active(true);
    rate->add_row_section(0);
    swath->add_row_swath_section(row < rows / 2 ? 0 : 1);
  }
  return config;
}

// The same planter with electric row drives of the given system.
inline veltrin::config::PlanterConfig autoload_electric_planter(
    veltrin::config::PlanterConfig_Planter::DriveSystem system =
        veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR,
    int rows = 4) {
  veltrin::config::PlanterConfig config = autoload_ground_planter(rows);
  config.mutable_planter()->set_drive_system(system);
  config.mutable_variable_rate()->set_autoload_speed(2.5f);
  return config;
}
