// The test stand's row-module driver: construction, states, enable, reset,
// the system mode, commands and the peripheral status entries.
#include "comm/drivers/cx_ultra_srm.h"

#include <array>

#include "comm/buses/bus_rs422.h"
#include "comm/drivers/system_mode.h"
#include "comm/periph/periph_stats.h"
#include "comm/programmer/image_catalogue.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_cx_packets.h"
#include "platform/clock_source.h"

namespace Comm {
namespace {

constexpr int64_t kCxResetPeriodUs = 1'000'000;
constexpr int64_t kCxBootPeriodUs = 100'000;
constexpr int64_t kCxAbsentDelayUs = 3'000'000;
constexpr int kCxStatusBus = 2;

bool cx_srm_log_on() { return opt::d_srm != 0 || opt::d_detailed_log != 0; }
bool cx_state_log_on() { return opt::d_srm != 0 || opt::d_cxultra != 0 || opt::d_detailed_log != 0; }

}  // namespace

const char* cx_ultra_srm_state_name(int state) {
  static constexpr std::array<const char*, 6> kNames = {
      "CXULTRA_SRM_STATE_UNINITIALIZED",   "CXULTRA_SRM_STATE_DAISY_CHAIN", "CXULTRA_SRM_STATE_RESET_BEFORE_UPDATE",
      "CXULTRA_SRM_STATE_FIRMWARE_UPDATE", "CXULTRA_SRM_STATE_BOOT",        "CXULTRA_SRM_STATE_RUNNING"};
  if (state < 0 || state >= static_cast<int>(kNames.size())) return "<Bad>";
  return kNames[static_cast<std::size_t>(state)];
}

CXUltraSrm::CXUltraSrm(Services services)
    : clock_(services.clock),
      poster_(services.poster),
      reporter_(services.clock, services.poster),
      daisy_(services.clock.monotonic_us()),
      reset_timer_(kCxResetPeriodUs),
      boot_timer_(kCxBootPeriodUs),
      krotor_present_{DelayedFlag(0, kCxAbsentDelayUs), DelayedFlag(0, kCxAbsentDelayUs)},
      vellox_present_(0, kCxAbsentDelayUs),
      motors_(services.clock, config_),
      cycle_test_(services.clock, std::move(services.request_module_reset)) {
  add_srm_programmers(programmers_[kSrmProgrammer]);
  add_edm_vdm_programmers(programmers_[kKrotorProgrammer]);
  add_etm_stm_programmers(programmers_[kVelloxProgrammer]);
  daisy_.set_result_table(&table_);
  reset();
}

bool CXUltraSrm::active() const { return enabled_ && system_mode_ == kTestStandSystemMode; }

void CXUltraSrm::set_state(CxUltraSrmState new_state) {
  if (new_state == state_) return;
  if (cx_state_log_on()) {
    debug_printf(DLOG_TS "CXUltraSrm: driver state transition: %s -> %s\n", clock_.wall_us(),
                 cx_ultra_srm_state_name(state_), cx_ultra_srm_state_name(new_state));
  }
  state_ = new_state;
  const int64_t now = clock_.monotonic_us();
  update_presence(now);
  reporter_.features(presence());
  switch (new_state) {
    case CXULTRA_SRM_STATE_DAISY_CHAIN:
      restart_daisy_chain();
      break;
    case CXULTRA_SRM_STATE_RESET_BEFORE_UPDATE:
      reset_timer_.set(now);
      break;
    case CXULTRA_SRM_STATE_BOOT:
      boot_timer_.set(now);
      break;
    case CXULTRA_SRM_STATE_RUNNING:
      reporter_.running(module_entry());
      break;
    default:
      break;
  }
}

void CXUltraSrm::restart_daisy_chain() {
  table_.fill(SrmTableEntry{});
  daisy_.restart();
  daisy_.set_periph_config(SrmDeviceTable{});
  daisy_.start();
}

CxStandPresence CXUltraSrm::presence() const {
  return {state_ > CXULTRA_SRM_STATE_DAISY_CHAIN,
          {krotor_present_[0].value(), krotor_present_[1].value()},
          vellox_present_.value()};
}

void CXUltraSrm::enable(int on) {
  if (cx_srm_log_on()) debug_printf(DLOG_TS "CXUltraSrm enable %i\n", clock_.wall_us(), on);
  reset();
  enabled_ = on == 1;
}

void CXUltraSrm::reset() {
  if (cx_srm_log_on()) debug_printf(DLOG_TS "CXUltraSrm reset\n", clock_.wall_us());
  motors_.set_motor_on(0);
  srm_status_.stale = true;
  for (CxStandSample& sample : krotor_status_) sample.stale = true;
  for (CxStandSample& sample : krotor_diagnostics_) sample.stale = true;
  vellox_status_.stale = true;
  vellox_diagnostics_.stale = true;
  // Same-state changes do nothing, so the daisy chain is restarted here too.
  if (state_ == CXULTRA_SRM_STATE_DAISY_CHAIN) restart_daisy_chain();
  set_state(CXULTRA_SRM_STATE_DAISY_CHAIN);
}

void CXUltraSrm::set_system_mode(int mode) {
  if (cx_srm_log_on()) debug_printf(DLOG_TS "CXUltraSrm system mode = %d\n", clock_.wall_us(), mode);
  const bool entering = system_mode_ != kTestStandSystemMode && mode == kTestStandSystemMode;
  system_mode_ = mode;
  if (entering) reset();
}

void CXUltraSrm::handle_command(ThreadComm::CommInPacket& command) { handle_motor_command(command); }

void CXUltraSrm::handle_motor_command(const ThreadComm::CommInPacket& command) {
  if (command.type() != ThreadComm::COMM_IN_SUB_CX) return;
  const auto* motor = dynamic_cast<const ThreadComm::comm_in_cx_srm_motor_cmd*>(&command);
  if (motor == nullptr || motor->command != ThreadComm::COMM_IN_CX_SRM_MOTOR) return;
  motors_.handle_command(*motor);
}

void CXUltraSrm::set_motor_on(int on) { motors_.set_motor_on(on); }

void CXUltraSrm::register_filters(BusRs422& bus) {
  // Daisy-status answers of a module without an address.
  bus.add_filter(0xF000E800u, 0xF400FF00u, *this);
}

void CXUltraSrm::collect_periph_status(PeriphStats& stats) {
  if (system_mode_ != kTestStandSystemMode) return;
  const auto append = [&](Programmer programmer, int type, int index, bool active, int state) {
    if (stats.basic_count() >= PeriphStats::kMaxBasicRecords) return;
    const FirmwareProgrammer& owner = programmers_[programmer];
    const bool updating = owner.is_device_in_programming(kModuleAddress);
    write_basic_record(stats.append_basic(), {active, owner.get_progress(kModuleAddress), kCxStatusBus, type, index,
                                              updating ? PERIPH_STATS_STATE_UPDATE : state, 0});
  };
  const int srm_state =
      state_ < CXULTRA_SRM_STATE_RESET_BEFORE_UPDATE ? PERIPH_STATS_STATE_RESET : PERIPH_STATS_STATE_RUNNING;
  append(kSrmProgrammer, PERIPH_TYPE_SRM, 0, state_ > CXULTRA_SRM_STATE_DAISY_CHAIN, srm_state);
  for (int drive = 0; drive < kCxStandDrives; ++drive) {
    const bool present = krotor_present_[static_cast<std::size_t>(drive)].value();
    append(kKrotorProgrammer, PERIPH_TYPE_KROTOR, drive, true,
           present ? PERIPH_STATS_STATE_RUNNING : PERIPH_STATS_STATE_OFF);
  }
  append(kVelloxProgrammer, PERIPH_TYPE_VELLOX, 0, true,
         vellox_present_.value() ? PERIPH_STATS_STATE_RUNNING : PERIPH_STATS_STATE_OFF);
}

}  // namespace Comm
