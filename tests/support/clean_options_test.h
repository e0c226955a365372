// A fixture base: each test starts and ends with the default options and an
// empty debug log.
#pragma once

#include <gtest/gtest.h>

#include "options/options.h"
#include "support/debug_log_lines.h"

class CleanOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { clean(); }
  void TearDown() override { clean(); }

 private:
  static void clean() {
    reset_options_to_defaults();
    take_log_lines();
  }
};
