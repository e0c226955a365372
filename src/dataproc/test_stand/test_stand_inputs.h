// The test stand's inputs gathered from the configuration, the display's
// test-stand settings, the system information and the clocks.
#pragma once

#include "dataproc/test_stand/test_stand.h"

namespace veltrin::config {
class ConfigRef;
}  // namespace veltrin::config
struct system_info_data;

TestStandInputs test_stand_inputs(const veltrin::config::ConfigRef& config, const system_info_data& info);
