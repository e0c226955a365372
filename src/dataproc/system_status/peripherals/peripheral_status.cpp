/*
 * Paces the checks of the peripheral modules and passes their packets to free functions that work
 * on the same record. The record, outputs and hooks belong to the caller. The jump and the liquid
 * state are members, so both statistics handlers get the same two objects on each call, and the
 * family checks are given that liquid state too. Time arrives as now_us, and separate timestamps
 * pace checking and publishing.
 */
#include "dataproc/system_status/peripherals/peripheral_status.h"

#include "dataproc/system_status/peripherals/connector_srm_info.h"
#include "dataproc/system_status/peripherals/periph_stats_handler.h"
#include "dataproc/system_status/peripherals/peripheral_check_hooks.h"

namespace {

constexpr int64_t kCheckPeriodUs = 250'000;
constexpr int64_t kPublishPeriodUs = 500'000;

}  // namespace

// Members are initialised in the order the class declares them, so lnm_state_ must stay declared
// ahead of families_, which receives it.
PeripheralStatus::PeripheralStatus(system_info_data& record, StatusOutputs& outputs, PeripheralCheckHooks& hooks)
    : record_(record),
      outputs_(outputs),
      hooks_(hooks),
      diag_jump_(outputs),
      lnm_state_(outputs),
      families_(outputs, lnm_state_) {}

void PeripheralStatus::check_peripherals(const veltrin::config::PlanterConfig& config, int32_t module_reset,
                                         int32_t field_changed, int64_t now_us) {
  hooks_.take_companion_stats();
  // A module_reset of 1 both clears the markers and calls module_reset(); another nonzero value
  // does just the latter, unless field_changed is 1.
  if (module_reset == 1 || field_changed == 1) hooks_.clear_announced_markers();
  if (module_reset != 0) hooks_.module_reset();
  // The period counts from the last run: with calls 100 ms apart the checks run at 300 ms, and are
  // next due at 550 ms.
  if (now_us - last_check_us_ >= kCheckPeriodUs) {
    families_.check_incab(record_, config, now_us);
    families_.check_lnm(record_, config, now_us);
    families_.check_nbm(record_, config, now_us);
    hooks_.update_row_alerts(now_us);
    families_.check_cpm(record_, config, now_us);
    families_.check_sdrm(record_, config, now_us);
    families_.check_srms(record_, now_us);
    families_.check_insecticide_drives(record_, now_us);
    hooks_.insecticide_mass_notice(now_us);
    last_check_us_ = now_us;
  }
  // Placed after the checks so that a call where both are due publishes their new results.
  if (now_us - last_publish_us_ >= kPublishPeriodUs) {
    record_.publish();
    last_publish_us_ = now_us;
  }
}

void PeripheralStatus::process_basic_periph_stats(std::span<const uint8_t> body, int32_t* field_map_stop,
                                                  int64_t now_us) {
  ::process_basic_periph_stats(body, {record_, outputs_, hooks_, diag_jump_, lnm_state_}, field_map_stop, now_us);
}

void PeripheralStatus::process_rs485_periph_stats(std::span<const uint8_t> body, int32_t* field_map_stop,
                                                  int64_t now_us) {
  ::process_rs485_periph_stats(body, {record_, outputs_, hooks_, diag_jump_, lnm_state_}, field_map_stop, now_us);
}

void PeripheralStatus::process_tk_info(const uint8_t* info) { ::process_tk_info(record_, info, hooks_); }

void PeripheralStatus::process_srm_info(const ThreadComm::DcSrmInfoPacket* packet) {
  ::process_srm_info(record_, packet);
}

void PeripheralStatus::reset_peripheral_info() { ::reset_peripheral_info(record_, hooks_); }
