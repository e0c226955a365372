// Test helper of the mismatch rules and notices: a clean system information
// record whose publications are counted instead of posted, the recorded
// status outputs, a configuration to edit and a feature status packet.
#pragma once

#include <cstdint>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/quiet_system_info_effects.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_reset.h"
#include "dataproc/system_info/system_info_shared.h"
#include "dataproc/system_status/recording_status_outputs.h"
#include "packets/planter_feature_packets.h"
#include "support/clean_options_test.h"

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

  QuietSystemInfoEffects publications_;
  RecordingStatusOutputs outputs_;
  veltrin::config::PlanterConfig config_;
  ThreadComm::DcPlanterFeatureStatusPacket packet_{};
  system_info_data& record_ = system_info();
};
