// Test base of the row status tests: a clean record whose publications are
// only counted, default options, an empty debug log and recorded outputs.
#pragma once

#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_effects.h"
#include "dataproc/system_info/system_info_reset.h"
#include "dataproc/system_info/system_info_shared.h"
#include "dataproc/system_status/recording_status_outputs.h"
#include "support/clean_options_test.h"

// Counts the GUI copies of the record; does nothing else.
class RowStatusQuietEffects final : public SystemInfoEffects {
 public:
  int64_t now_us() override { return 0; }
  int64_t wall_us() override { return 0; }
  uint32_t planting_season_start_month() override { return 1; }
  void post_gui_copy(const system_info_data&) override { ++publications; }
  bool hand_display_identity(uint32_t, uint32_t) override { return true; }
  bool system_log_disabled() override { return true; }
  void post_season(int32_t) override {}
  void system_mode_changed(int) override {}
  void post_sim_mode(int) override {}
  void demo_mode_changed(int) override {}
  void post_kv_serial_number(uint32_t) override {}

  int publications = 0;
};

class RowStatusTestBase : public CleanOptionsTest {
 protected:
  void SetUp() override {
    CleanOptionsTest::SetUp();
    reset_system_info();
    reset_system_info_publication();
    set_system_info_effects(&effects_);
  }
  void TearDown() override {
    set_system_info_effects(nullptr);
    reset_system_info();
    reset_system_info_publication();
    CleanOptionsTest::TearDown();
  }

  system_info_data& record_ = system_info();
  RowStatusQuietEffects effects_;
  RecordingStatusOutputs outputs_;
};
