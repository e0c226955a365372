// The calls by which the data processing thread feeds the module GUI
// blocks from its packets and its periodic steps: Lintrel, diagnostics, row
// sensors, CPM, kDose and Tessik firmer readings. ModuleBlocks overrides
// them with the blocks; this base feeds nothing, for tests of the routes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "dataproc/monitors/shared/neighbour_inputs.h"

struct SrmSlotDiagnostics;

class ModuleBlockFeeds {
 public:
  static constexpr std::size_t kLintrelLegacyBlockBytes = 114;
  static constexpr std::size_t kCpmSampleBytes = 4;
  static constexpr std::size_t kCpmSamplesMax = 3;

  virtual ~ModuleBlockFeeds() = default;

  // Packets.
  virtual void update_tk_voltage_readings(const ThreadComm::DcBodyHeader& /*packet*/,
                                          const veltrin::config::ConfigRef& /*config*/) {}
  virtual void process_lintrel_events(const ThreadComm::DcBodyHeader& /*packet*/, int /*system_mode*/,
                                      const veltrin::config::ConfigRef& /*config*/) {}
  virtual void update_krotor_readings(const ThreadComm::DcBodyHeader& /*packet*/) {}
  virtual void update_vellox_status(const ThreadComm::DcBodyHeader& /*packet*/) {}
  virtual void update_vellox_readings(const ThreadComm::DcBodyHeader& /*packet*/) {}
  virtual void update_vellox_diagnostics(const ThreadComm::DcBodyHeader& /*packet*/) {}
  virtual void update_wprism_readings(const ThreadComm::DcBodyHeader& /*packet*/) {}
  virtual void update_wprism_block(const ThreadComm::DcBodyHeader& /*packet*/) {}
  virtual void copy_cpm_true_speed(const ThreadComm::DcBodyHeader& /*packet*/) {}
  virtual void copy_cpm_accels(const ThreadComm::DcBodyHeader& /*packet*/) {}
  virtual void update_cpm_wheel_weight(const ThreadComm::DcBodyHeader& /*packet*/) {}
  virtual void update_cpm_applied_force(const ThreadComm::DcBodyHeader& /*packet*/) {}
  virtual void update_cpm_pcs(const ThreadComm::DcBodyHeader& /*packet*/,
                              const veltrin::config::ConfigRef& /*config*/) {}
  virtual void update_cpm_vacuum(const ThreadComm::DcBodyHeader& /*packet*/) {}
  virtual void post_cpm_status_if_changed(const ThreadComm::DcBodyHeader& /*packet*/) {}
  virtual void update_srm_status(const ThreadComm::DcBodyHeader& /*packet*/) {}
  virtual void update_tessikfirmer_data(const ThreadComm::DcBodyHeader& /*packet*/, int64_t /*now_us*/) {}
  virtual void update_tessikfirmer_normalized(const ThreadComm::DcBodyHeader& /*packet*/, int64_t /*now_us*/) {}
  virtual void update_tessikfirmer_raw(const ThreadComm::DcBodyHeader& /*packet*/, int64_t /*now_us*/) {}
  virtual void update_tessikfirmer_volts(const ThreadComm::DcBodyHeader& /*packet*/, int64_t /*now_us*/) {}
  virtual void update_tessikfirmer_voltages(const ThreadComm::DcBodyHeader& /*packet*/) {}
  virtual void update_kdose_readings(const ThreadComm::DcBodyHeader& /*packet*/, const system_info_data& /*info*/) {}

  // Periodic steps.
  virtual void lintrel_event_step(int32_t /*comm_reset_pending*/, int32_t /*field_changed*/) {}
  virtual void send_wprism_block_if_due(int64_t /*now_us*/) {}
  virtual void cpm_cycle_step() {}
  virtual void cpm_control_step() {}
  virtual void average_tessikfirmer(int64_t /*now_us*/) {}
  virtual void expire_diagnostic_readings() {}
  // Appends one entry per SRM slot of the latest diagnostics.
  virtual void add_srm_diagnostic_data(std::vector<SrmSlotDiagnostics>& /*slots*/) {}

  // Resets.
  virtual void clear_lintrel_block() {}
  virtual void clear_wprism_block() {}
  virtual void clear_tessikfirmer_block() {}

  // The legacy field-map record: Lintrel module n's data block, and up to
  // three queued CPM samples of four bytes (returns how many were written).
  virtual void copy_lintrel_legacy(int /*module*/, std::span<uint8_t, kLintrelLegacyBlockBytes> /*block*/) {}
  virtual int pop_cpm_samples(std::span<uint8_t, kCpmSampleBytes * kCpmSamplesMax> /*samples*/) { return 0; }
};
