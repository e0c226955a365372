// A fixture of the module event handlers' tests: it starts from a clean
// record, options and debug log, and a quiet publication.
#pragma once

#include <gtest/gtest.h>

#include "dataproc/system_info/system_info_reset.h"
#include "dataproc/system_info/system_info_shared.h"
#include "dataproc/system_status/module_events/recording_module_events.h"
#include "dataproc/system_status/recording_status_outputs.h"
#include "support/clean_options_test.h"

class ModuleEventTest : public CleanOptionsTest {
 protected:
  ModuleEventTest() {
    reset_system_info();
    reset_system_info_publication();
    set_system_info_effects(&effects_);
  }
  ~ModuleEventTest() override {
    set_system_info_effects(nullptr);
    reset_system_info();
    reset_system_info_publication();
  }

  ModuleEventContext context() { return ModuleEventContext{services_, outputs_, state_}; }

  ModuleEventMembers members_;
  ModuleEventState state_ = members_.view();
  RecordingModuleEventServices services_;
  RecordingStatusOutputs outputs_;
  QuietSystemInfoEffects effects_;
};
