// The fixture of the tests of the client, farm and field operations: a
// clean process-wide store, recording links, imperial units and no GPS
// position, all put back after each test.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "config/cff/cff_test_support.h"
#include "config/display/display_config.h"
#include "config/field_data/gps_position.h"
#include "support/debug_log_lines.h"

namespace cff_test {

// The recording links with the system events and the coverage mode.
class OperationLinks : public RecordingLinks {
 public:
  void post_system_event(int32_t event_id, const std::string& text) override { events.emplace_back(event_id, text); }
  bool lintrel_liquid_coverage() override { return lintrel_liquid; }

  std::vector<std::pair<int32_t, std::string>> events;
  bool lintrel_liquid = false;
};

class CffOperationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    set_cff_links(&links);
    take_log_lines();
  }
  void TearDown() override {
    EXPECT_EQ(links.calls_under_lock, 0);
    set_cff_links(nullptr);
    reset();
  }

  static void reset() {
    {
      std::lock_guard<std::mutex> lock(cff_store().lock);
      FieldConfig::init_store(cff_store());
    }
    {
      std::lock_guard<std::mutex> lock(display_config_mutex);
      display_config = display_config_defaults;
    }
    set_gps_monitor_last_position(GpsMonitorPosition{});
  }

  static void use_metric_units(bool metric = true) {
    std::lock_guard<std::mutex> lock(display_config_mutex);
    display_config.display_units = metric ? 1 : 0;
  }

  static CffStore& store() { return cff_store(); }

  int saves() const {
    int count = 0;
    for (const std::string& call : links.calls) count += call == "save" ? 1 : 0;
    return count;
  }

  OperationLinks links;
};

}  // namespace cff_test
