// Test helper of the mismatch rules and notices: a clean system information
// record whose publications are counted instead of posted, the recorded
// status outputs, a configuration to edit and a feature status packet.
#pragma once

#include <cstdint>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_effects.h"
#include "dataproc/system_info/system_info_reset.h"
#include "dataproc/system_info/system_info_shared.h"
#include "dataproc/system_status/recording_status_outputs.h"
#include "packets/planter_feature_packets.h"
#include "support/clean_options_test.h"

// Counts the record's publications; every other effect does nothing.
class ConfigAlertsPublications final : public SystemInfoEffects {
 public:
  int64_t now_us() override { return 0; }
  int64_t wall_us() override { return 0; }
  uint32_t planting_season_start_month() override { return 1; }
  void post_gui_copy(const system_info_data&) override { ++published; }
  bool hand_display_identity(uint32_t, uint32_t) override { return true; }
  bool system_log_disabled() override { return true; }
  void post_season(int32_t) override {}
  void system_mode_changed(int) override {}
  void post_sim_mode(int) override {}
  void demo_mode_changed(int) override {}
  void post_kv_serial_number(uint32_t) override {}

  int published = 0;
};

class ConfigAlertsTest : public CleanOptionsTest {
 protected:
  static constexpr int64_t kConfigAlertsStartUs = 5'000'000'000;

  ConfigAlertsTest() {
    reset_system_info();
    reset_system_info_publication();
    set_system_info_effects(&publications_);
  }
  ~ConfigAlertsTest() override {
    set_system_info_effects(nullptr);
    reset_system_info();
    reset_system_info_publication();
  }

  ConfigAlertsPublications publications_;
  RecordingStatusOutputs outputs_;
  veltrin::config::PlanterConfig config_;
  ThreadComm::DcPlanterFeatureStatusPacket packet_{};
  system_info_data& record_ = system_info();
};
