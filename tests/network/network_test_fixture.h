// The fixture of the network tests: options at their defaults and no
// debug-log lines left over, before and after each test.
#pragma once

#include <gtest/gtest.h>

#include "options/options.h"
#include "scripted_network.h"
#include "support/debug_log_lines.h"

class NetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_options_to_defaults();
    take_log_lines();
  }
  void TearDown() override {
    reset_options_to_defaults();
    take_log_lines();
  }

  ScriptedNetwork system_;
};
