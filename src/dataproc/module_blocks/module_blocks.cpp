#include "dataproc/module_blocks/module_blocks.h"

#include "config/change_set/config_ref.h"
#include "dataproc/module_blocks/cpm_blocks.h"
#include "dataproc/module_blocks/diagnostics_block.h"
#include "dataproc/module_blocks/lintrel_block.h"
#include "dataproc/module_blocks/row_sensor_blocks.h"
#include "dataproc/module_blocks/tessikfirmer_block.h"
#include "packets/dc_body_fields.h"
#include "packets/dc_cpm_packets.h"
#include "packets/dc_firmer_packets.h"
#include "packets/dc_kdose_packets.h"
#include "packets/dc_krotor_packets.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/dc_row_status_packets.h"
#include "packets/dc_srm_status_packet.h"
#include "packets/dc_tk_packets.h"
#include "platform/clock_source.h"

using ThreadComm::dc_body_as;
using ThreadComm::DcBodyHeader;

ModuleBlocks::ModuleBlocks(const LintrelBlockLinks& links)
    : clock_(links.clock),
      info_(links.info),
      lintrel_(std::make_unique<LintrelBlock>(links)),
      diagnostics_(std::make_unique<DiagnosticsBlock>(links.clock)),
      cpm_(std::make_unique<CpmBlocks>()),
      firmer_(std::make_unique<TessikFirmerBlock>()),
      row_sensors_(std::make_unique<RowSensorBlocks>()) {}

ModuleBlocks::~ModuleBlocks() = default;

void ModuleBlocks::update_tk_voltage_readings(const DcBodyHeader& packet, const veltrin::config::ConfigRef& config) {
  diagnostics_->update_tk_voltage_readings(dc_body_as<ThreadComm::DcTkVoltagePacket>(packet), config.config(), info_);
}

void ModuleBlocks::process_lintrel_events(const DcBodyHeader& packet, int system_mode,
                                          const veltrin::config::ConfigRef& config) {
  lintrel_->process_lintrel_events(dc_body_as<ThreadComm::DcLnmEventDataPacket>(packet), system_mode, config);
}

void ModuleBlocks::update_krotor_readings(const DcBodyHeader& packet) {
  diagnostics_->update_krotor_readings(dc_body_as<ThreadComm::DcKrotorDiagnosticsPacket>(packet));
}

void ModuleBlocks::update_vellox_status(const DcBodyHeader& packet) {
  row_sensors_->update_vellox_status(dc_body_as<ThreadComm::DcVelloxStatusPacket>(packet));
}

void ModuleBlocks::update_vellox_readings(const DcBodyHeader& packet) {
  diagnostics_->update_vellox_readings(dc_body_as<ThreadComm::DcVelloxDiagnosticsPacket>(packet));
}

void ModuleBlocks::update_vellox_diagnostics(const DcBodyHeader& packet) {
  row_sensors_->update_vellox_diagnostics(dc_body_as<ThreadComm::DcVelloxDiagnosticsPacket>(packet));
}

void ModuleBlocks::update_wprism_readings(const DcBodyHeader& packet) {
  diagnostics_->update_wprism_readings(dc_body_as<ThreadComm::DcWPrismDataPacket>(packet));
}

void ModuleBlocks::update_wprism_block(const DcBodyHeader& packet) {
  row_sensors_->update_wprism_block(dc_body_as<ThreadComm::DcWPrismDataPacket>(packet));
}

void ModuleBlocks::copy_cpm_true_speed(const DcBodyHeader& packet) {
  lintrel_->copy_cpm_true_speed(dc_body_as<ThreadComm::DcCpmTrueSpeedPacket>(packet));
}

void ModuleBlocks::copy_cpm_accels(const DcBodyHeader& packet) {
  lintrel_->copy_cpm_accels(dc_body_as<ThreadComm::DcCpmAccelsPacket>(packet));
}

void ModuleBlocks::update_cpm_wheel_weight(const DcBodyHeader& packet) {
  cpm_->update_cpm_wheel_weight(dc_body_as<ThreadComm::DcCpmWheelWeightPacket>(packet));
}

void ModuleBlocks::update_cpm_applied_force(const DcBodyHeader& packet) {
  cpm_->update_cpm_applied_force(dc_body_as<ThreadComm::DcCpmAppliedForcePacket>(packet));
}

void ModuleBlocks::update_cpm_pcs(const DcBodyHeader& packet, const veltrin::config::ConfigRef& config) {
  cpm_->update_cpm_pcs(dc_body_as<ThreadComm::DcCpmPcsStatusPacket>(packet), config.config());
}

void ModuleBlocks::update_cpm_vacuum(const DcBodyHeader& packet) {
  cpm_->update_cpm_vacuum(dc_body_as<ThreadComm::DcCpmVacCcsStatusPacket>(packet));
}

void ModuleBlocks::post_cpm_status_if_changed(const DcBodyHeader& /*packet*/) { cpm_->post_cpm_status_if_changed(); }

void ModuleBlocks::update_srm_status(const DcBodyHeader& packet) {
  row_sensors_->update_srm_status(dc_body_as<ThreadComm::DcSrmStatusPacket>(packet));
}

void ModuleBlocks::update_tessikfirmer_data(const DcBodyHeader& packet, int64_t now_us) {
  firmer_->update(FirmerGroup::kData, dc_body_as<ThreadComm::DcFirmerTablePacket>(packet), now_us);
}

void ModuleBlocks::update_tessikfirmer_normalized(const DcBodyHeader& packet, int64_t now_us) {
  firmer_->update(FirmerGroup::kNormalized, dc_body_as<ThreadComm::DcFirmerTablePacket>(packet), now_us);
}

void ModuleBlocks::update_tessikfirmer_raw(const DcBodyHeader& packet, int64_t now_us) {
  firmer_->update(FirmerGroup::kRaw, dc_body_as<ThreadComm::DcFirmerTablePacket>(packet), now_us);
}

void ModuleBlocks::update_tessikfirmer_volts(const DcBodyHeader& packet, int64_t now_us) {
  firmer_->update(FirmerGroup::kVolts, dc_body_as<ThreadComm::DcFirmerTablePacket>(packet), now_us);
}

void ModuleBlocks::update_tessikfirmer_voltages(const DcBodyHeader& packet) {
  diagnostics_->update_tessikfirmer_voltages(dc_body_as<ThreadComm::DcFirmerTablePacket>(packet));
}

void ModuleBlocks::update_kdose_readings(const DcBodyHeader& packet, const system_info_data& info) {
  diagnostics_->update_kdose_readings(dc_body_as<ThreadComm::DcLiquidDiagnosticsPacket>(packet), info);
}

void ModuleBlocks::lintrel_event_step(int32_t comm_reset_pending, int32_t field_changed) {
  lintrel_->lintrel_event_step(comm_reset_pending, field_changed);
}

void ModuleBlocks::send_wprism_block_if_due(int64_t now_us) { row_sensors_->send_wprism_block_if_due(now_us); }
void ModuleBlocks::cpm_cycle_step() { cpm_->cpm_cycle_step(info_); }
void ModuleBlocks::cpm_control_step() { cpm_->cpm_control_step(info_); }
void ModuleBlocks::average_tessikfirmer(int64_t now_us) { firmer_->average_tessikfirmer(now_us); }
void ModuleBlocks::expire_diagnostic_readings() { diagnostics_->expire_diagnostic_readings(); }

void ModuleBlocks::add_srm_diagnostic_data(std::vector<SrmSlotDiagnostics>& slots) {
  row_sensors_->add_srm_diagnostic_data(slots);
}

void ModuleBlocks::clear_lintrel_block() { lintrel_->clear_lintrel_block(); }
void ModuleBlocks::clear_wprism_block() { row_sensors_->clear_wprism_block(clock_.monotonic_us()); }
void ModuleBlocks::clear_tessikfirmer_block() { firmer_->clear_tessikfirmer_block(clock_.monotonic_us()); }

void ModuleBlocks::copy_lintrel_legacy(int module, std::span<uint8_t, kLintrelLegacyBlockBytes> block) {
  lintrel_->copy_lintrel_legacy(module, block);
}

int ModuleBlocks::pop_cpm_samples(std::span<uint8_t, kCpmSampleBytes * kCpmSamplesMax> samples) {
  return cpm_->pop_cpm_samples(samples);
}
