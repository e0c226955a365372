// Test base of the row status tests: a clean record whose publications are
// only counted, default options, an empty debug log and recorded outputs.
#pragma once

#include "dataproc/system_info/quiet_system_info_effects.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_reset.h"
#include "dataproc/system_info/system_info_shared.h"
#include "dataproc/system_status/recording_status_outputs.h"
#include "support/clean_options_test.h"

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
  QuietSystemInfoEffects effects_;
  RecordingStatusOutputs outputs_;
};
