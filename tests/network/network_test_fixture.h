// The fixture of the network tests: options at their defaults and no
// debug-log lines left over, before and after each test.
#pragma once

#include <gtest/gtest.h>

#include "options/options.h"
#include "scripted_network.h"
#include "support/clean_options_test.h"
#include "support/debug_log_lines.h"

class NetworkTest : public CleanOptionsTest {
 protected:
  ScriptedNetwork system_;
};
