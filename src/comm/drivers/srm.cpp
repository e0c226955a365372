// The row-module driver's lifecycle: construction, states, enable, reset,
// the system mode and what the device objects ask of it.
#include "comm/drivers/srm.h"

#include <array>

#include "comm/buses/bus_rs422.h"
#include "comm/features/planter_feature_status.h"
#include "comm/link/comm_ready.h"
#include "comm/periph/periph_srm.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock_source.h"
#include "syslog/event_posting.h"

namespace Comm {
namespace {

constexpr int64_t kSrmDriverSecondUs = 1'000'000;
constexpr int64_t kSrmDriverTenthUs = 100'000;
constexpr int32_t kSrmUnknownControllerEvent = 8;

bool srm_driver_log_on() { return opt::d_srm != 0 || opt::d_detailed_log != 0; }

using SrmGroupAdder = void (*)(FirmwareProgrammer&);

// The firmware groups in their fixed order: the row module itself first,
// then the modules it carries.
constexpr std::array<SrmGroupAdder, Srm::kFirmwareGroups> kSrmGroupAdders = {
    add_srm_programmers,  add_edm_vdm_programmers, add_wprism_programmers,      add_etm_stm_programmers,
    add_sdrm_programmers, add_gm3_programmers,     add_aim_programmers,         add_lm_programmers,
    add_hd_programmers,   add_tessikfirmer_programmers, add_retrovel_programmers};

}  // namespace

const char* srm_driver_state_name(int state) {
  static constexpr std::array<const char*, 5> kNames = {
      "SRM_DRIVER_STATE_UNINITIALIZED", "SRM_DRIVER_STATE_DAISY_CHAIN", "SRM_DRIVER_STATE_PLANTER_CONFIG",
      "SRM_DRIVER_STATE_BOOTING", "SRM_DRIVER_STATE_RUNNING"};
  if (state < 0 || state >= static_cast<int>(kNames.size())) return "<Bad>";
  return kNames[static_cast<std::size_t>(state)];
}

Srm::Srm(const Links& links)
    : clock_(links.clock),
      poster_(links.poster),
      row_map_(links.row_map),
      features_(links.features),
      ready_(links.ready),
      modes_(links.modes),
      rows_({links.data_sets, links.clock, links.poster, links.row_map, links.ready.state(), links.features}),
      commands_(links.clock),
      daisy_(links.clock.monotonic_us(), {}, links.store_device_table),
      second_timer_(kSrmDriverSecondUs),
      tenth_timer_(kSrmDriverTenthUs),
      data_tick_timer_(kSrmDriverSecondUs) {
  for (std::size_t group = 0; group < groups_.size(); ++group) kSrmGroupAdders[group](groups_[group]);
  rows_.set_aux_sink(&gyro_relay_);
  daisy_.set_result_table(&table_);
  reset();
}

Srm::~Srm() { clear_devices(); }

void Srm::set_state(SrmDriverState new_state) {
  if (new_state == state_) return;
  if (srm_driver_log_on()) {
    debug_printf(DLOG_TS "SRM: driver state transition: %s -> %s\n", clock_.wall_us(), srm_driver_state_name(state_),
                 srm_driver_state_name(new_state));
  }
  state_ = new_state;
  if (new_state == SRM_DRIVER_STATE_BOOTING) boot_pass(clock_.monotonic_us());
  if (new_state == SRM_DRIVER_STATE_RUNNING) report_ready(true);
}

void Srm::enable(int on) {
  if (srm_driver_log_on()) debug_printf(DLOG_TS "SRM enable %i\n", clock_.wall_us(), on);
  // The reset removes every device object, so none is left to pass this on to.
  reset();
  enabled_ = on == 1;
}

void Srm::reset() {
  if (srm_driver_log_on()) debug_printf(DLOG_TS "SRM reset\n", clock_.wall_us());
  set_state(SRM_DRIVER_STATE_DAISY_CHAIN);
  clear_devices();
  fake_count_ = 0;
  table_.fill(SrmTableEntry{});
  daisy_.restart();
  if (unknown_controller_active_) {
    syslog_post_event(kSrmUnknownControllerEvent, 0, false, 0, "", nullptr);
    unknown_controller_active_ = false;
  }
  // Closes the serial-number log and applies the kept planter configuration again.
  rows_.reset();
  const int64_t now = clock_.monotonic_us();
  features_.restart_ages(now);
  reset_firmware_groups(now);
}

void Srm::clear_devices() {
  for (const auto& device : devices_) {
    if (device != nullptr) Driver::remove_periph(device.get());
  }
  devices_.clear();
  round_robin_ = 0;
}

void Srm::reset_firmware_groups(int64_t now_us) {
  for (FirmwareProgrammer& group : groups_) group.reset(now_us);
}

void Srm::set_system_mode(int mode) {
  if (system_mode_ == kTestStandSystemMode && mode != kTestStandSystemMode) reset();
  system_mode_ = mode;
}

SrmCommandCounters Srm::take_counters() { return commands_.take_counters(); }

// The collected kinds are in the device table, which the readiness report
// and the posts of each second read as they are made; the module's own
// report now covers its row entry in the feature record.
void Srm::configuration_changed(PeriphSrm& device) { features_.row_module_confirmed(device.index); }

bool Srm::srm_update_finished(int address) { return groups_[0].is_device_current(address); }

bool Srm::any_update_pending(int address) const {
  for (std::size_t group = 1; group < groups_.size(); ++group) {
    if (groups_[group].is_device_in_programming(address)) return true;
  }
  return false;
}

bool Srm::sub_device_update(SrmSubDevice kind, int address, int& progress) const {
  const FirmwareProgrammer* group = nullptr;
  switch (kind) {
    case SrmSubDevice::kSrm: group = &groups_[0]; break;
    case SrmSubDevice::kKRotor: group = &groups_[1]; break;
    case SrmSubDevice::kVellox: group = &groups_[3]; break;
    case SrmSubDevice::kSdrm: group = &groups_[4]; break;
    // The insecticide drive takes the auxiliary module image.
    case SrmSubDevice::kInsecticide: group = &groups_[6]; break;
    case SrmSubDevice::kKDoseA: group = &groups_[7]; break;
    case SrmSubDevice::kKDoseB: group = &groups_[8]; break;
    case SrmSubDevice::kTessikFirmer: group = &groups_[9]; break;
    case SrmSubDevice::kRetrovel: group = &groups_[10]; break;
  }
  if (group == nullptr || !group->is_device_in_programming(address)) return false;
  progress = group->get_progress(address);
  return true;
}

std::span<const uint8_t> Srm::firmware_versions() {
  firmware_versions_ = build_firmware_versions();
  return firmware_versions_;
}

void Srm::register_filters(BusRs422& bus) {
  // Daisy-status answers of modules without an address, and planter-height broadcasts of any sender.
  bus.add_filter(0xF000E800u, 0xF400FF00u, *this);
  bus.add_filter(0xF000F204u, 0xF400FFFFu, *this);
}

}  // namespace Comm
