// The module GUI blocks of the data processing thread: the Lintrel block,
// the diagnostics block, the CPM blocks, the TessikFirmer block and the
// other row sensor blocks, fed through the thread's ModuleBlockFeeds calls.
// Each call hands the DC body, read as its type's packet struct, to the
// block that owns the data.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "dataproc/module_blocks/module_block_feeds.h"

class ClockSource;
class CpmBlocks;
class DiagnosticsBlock;
class LintrelBlock;
class RowSensorBlocks;
class TessikFirmerBlock;
struct LintrelBlockLinks;

class ModuleBlocks final : public ModuleBlockFeeds {
 public:
  // The Lintrel block's links; the other blocks read their clock and
  // system information record.
  explicit ModuleBlocks(const LintrelBlockLinks& links);
  ~ModuleBlocks() override;
  ModuleBlocks(const ModuleBlocks&) = delete;
  ModuleBlocks& operator=(const ModuleBlocks&) = delete;

  void update_tk_voltage_readings(const ThreadComm::DcBodyHeader& packet,
                                  const veltrin::config::ConfigRef& config) override;
  void process_lintrel_events(const ThreadComm::DcBodyHeader& packet, int system_mode,
                              const veltrin::config::ConfigRef& config) override;
  void update_krotor_readings(const ThreadComm::DcBodyHeader& packet) override;
  void update_vellox_status(const ThreadComm::DcBodyHeader& packet) override;
  void update_vellox_readings(const ThreadComm::DcBodyHeader& packet) override;
  void update_vellox_diagnostics(const ThreadComm::DcBodyHeader& packet) override;
  void update_wprism_readings(const ThreadComm::DcBodyHeader& packet) override;
  void update_wprism_block(const ThreadComm::DcBodyHeader& packet) override;
  void copy_cpm_true_speed(const ThreadComm::DcBodyHeader& packet) override;
  void copy_cpm_accels(const ThreadComm::DcBodyHeader& packet) override;
  void update_cpm_wheel_weight(const ThreadComm::DcBodyHeader& packet) override;
  void update_cpm_applied_force(const ThreadComm::DcBodyHeader& packet) override;
  void update_cpm_pcs(const ThreadComm::DcBodyHeader& packet, const veltrin::config::ConfigRef& config) override;
  void update_cpm_vacuum(const ThreadComm::DcBodyHeader& packet) override;
  void post_cpm_status_if_changed(const ThreadComm::DcBodyHeader& packet) override;
  void update_srm_status(const ThreadComm::DcBodyHeader& packet) override;
  void update_tessikfirmer_data(const ThreadComm::DcBodyHeader& packet, int64_t now_us) override;
  void update_tessikfirmer_normalized(const ThreadComm::DcBodyHeader& packet, int64_t now_us) override;
  void update_tessikfirmer_raw(const ThreadComm::DcBodyHeader& packet, int64_t now_us) override;
  void update_tessikfirmer_volts(const ThreadComm::DcBodyHeader& packet, int64_t now_us) override;
  void update_tessikfirmer_voltages(const ThreadComm::DcBodyHeader& packet) override;
  void update_kdose_readings(const ThreadComm::DcBodyHeader& packet, const system_info_data& info) override;

  void lintrel_event_step(int32_t comm_reset_pending, int32_t field_changed) override;
  void send_wprism_block_if_due(int64_t now_us) override;
  void cpm_cycle_step() override;
  void cpm_control_step() override;
  void average_tessikfirmer(int64_t now_us) override;
  void expire_diagnostic_readings() override;
  void add_srm_diagnostic_data(std::vector<SrmSlotDiagnostics>& slots) override;

  void clear_lintrel_block() override;
  void clear_wprism_block() override;
  void clear_tessikfirmer_block() override;

  void copy_lintrel_legacy(int module, std::span<uint8_t, kLintrelLegacyBlockBytes> block) override;
  int pop_cpm_samples(std::span<uint8_t, kCpmSampleBytes * kCpmSamplesMax> samples) override;

  // The blocks, for the packets that reach them through the module event
  // handlers rather than the feeds.
  LintrelBlock& lintrel() { return *lintrel_; }
  DiagnosticsBlock& diagnostics() { return *diagnostics_; }

 private:
  ClockSource& clock_;
  const system_info_data& info_;
  std::unique_ptr<LintrelBlock> lintrel_;
  std::unique_ptr<DiagnosticsBlock> diagnostics_;
  std::unique_ptr<CpmBlocks> cpm_;
  std::unique_ptr<TessikFirmerBlock> firmer_;
  std::unique_ptr<RowSensorBlocks> row_sensors_;
};
