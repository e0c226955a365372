// Test stand-in for what record completion reads: set values, the Lintrel
// block count it was asked to copy, the CPM samples it hands out and the
// events it was given to publish.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "dataproc/field_map/record_completion.h"
#include "fieldmap/planting_log_data.h"

// Tests set the public fields before a fill and read the call records after it. The call records
// grow across fills until a test clears them.
class RecordSourcesFake : public RecordSources {
 public:
  uint32_t field_summary_pass_count() override { return pass_count; }
  DownForceRecordFigures down_force_figures() override { return down_force; }
  // A slot outside the array throws, so a wrong index fails the test and does not read stray
  // memory.
  TkVoltageReading tk_voltage(int slot) override { return tk.at(static_cast<std::size_t>(slot)); }
  VrDriveReading first_active_vr_drive() override { return vr_drive; }
  LintrelPresence lintrel_presence() override { return lintrel; }
  // Block n is filled with 0xA0 + n, so block 0 holds 0xA0 and block 1 holds 0xA1. The count is
  // noted even when it is zero.
  void copy_lintrel_legacy(planting_log_data_t& record, int blocks) override {
    lintrel_blocks_copied.push_back(blocks);
    for (int n = 0; n < blocks; ++n) std::fill_n(record.lintrel[n], kLegacyLintrelBlockBytes, 0xA0 + n);
  }
  LintrelControllerReading lintrel_controller() override { return lintrel_controller_reading; }
  bool cpm_reported() override { return cpm; }
  // Fills the whole destination whatever count it returns, so a test can set the two apart.
  int pop_cpm_samples(std::span<uint8_t, kRecordCpmSampleBytes> destination) override {
    ++cpm_pops;
    std::fill(destination.begin(), destination.end(), 0xC5);
    return cpm_samples;
  }
  PlanterBarPoints planter_bar_points() override { return bar; }
  SidedressControllerReading sidedress_controller() override { return sidedress; }
  SidedressBlock latest_sidedress_block() override { return block; }
  // Shares ownership, which keeps a record readable after the caller has let go of it.
  void publish(std::shared_ptr<veltrin::event::EventObject> event) override { published.push_back(std::move(event)); }

  uint32_t pass_count = 0;
  DownForceRecordFigures down_force;
  std::array<TkVoltageReading, kRecordTkSlots> tk{};
  VrDriveReading vr_drive;
  LintrelPresence lintrel;
  LintrelControllerReading lintrel_controller_reading;
  bool cpm = false;
  int cpm_samples = 0;
  PlanterBarPoints bar;
  SidedressControllerReading sidedress;
  SidedressBlock block;

  std::vector<int> lintrel_blocks_copied;
  int cpm_pops = 0;
  std::vector<std::shared_ptr<veltrin::event::EventObject>> published;
};
