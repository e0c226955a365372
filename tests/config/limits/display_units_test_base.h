// A test that starts and ends in English display units.
#pragma once

#include <gtest/gtest.h>

#include "config/limits/value_limits.h"

namespace veltrin::config {

class EnglishUnitsTest : public ::testing::Test {
 protected:
  void SetUp() override { metric_units_shown.store(0); }
  void TearDown() override { metric_units_shown.store(0); }
};

}  // namespace veltrin::config
