// The variable-rate report: the held packet, its fill and its send.
#include "dataproc/vr_mode/vr_report.h"

#include <algorithm>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "dataproc/autoload/autoload.h"
#include "dataproc/check_strip/check_strip.h"
#include "dataproc/control_ports/rate_records.h"
#include "dataproc/planter_location/motion_peak_hold.h"
#include "dataproc/vr_mode/vr_config_inputs.h"
#include "dataproc/vr_mode/vr_control_mode.h"
#include "packets/comm_in_srm_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using ThreadComm::DcVrReportPacket;

// The derived modes run from 0 to 4, so the narrowing loses nothing.
uint8_t mode_byte(int32_t mode) { return static_cast<uint8_t>(mode); }

ThreadComm::VrReportDrive drive_entry(const ThreadComm::MotorDriveRecord& record) {
  ThreadComm::VrReportDrive entry{};
  for (std::size_t t = 0; t < entry.tanks.size(); ++t) {
    const ThreadComm::SrmTankCommand& tank = record.tanks[t];
    entry.tanks[t] = {tank.rate, tank.next_rate, tank.command, tank.next_command};
  }
  entry.insecticide_rate = record.insecticide_rate;
  entry.next_insecticide_rate = record.next_insecticide_rate;
  entry.zone = record.zone;
  entry.next_zone = record.next_zone;
  entry.distance_ft_x100 = record.distance_ft_x100;
  entry.rate_ratio = record.rate_ratio;
  return entry;
}

ThreadComm::VrReportSerialDrive serial_entry(const SerialRateRecord& record) {
  ThreadComm::VrReportSerialDrive entry{};
  entry.step = static_cast<uint8_t>(record.step);
  entry.next_step = static_cast<uint8_t>(record.next_step);
  entry.distance_ft_x100 = record.distance_ft_x100;
  entry.rate = record.rate;
  entry.next_rate = record.next_rate;
  entry.rate_ratio = record.rate_ratio;
  return entry;
}

// The gyro's valid flag in the low nibble, its status byte in the high one.
uint8_t gyro_byte(const MotionPeakHold& gyro) {
  // A negative status counts as 0, and only its low four bits are kept. Status 3 with a valid
  // reading gives 0x31; status -1 with a valid reading gives 0x01.
  const int32_t status = std::max(gyro.status(), 0);
  return static_cast<uint8_t>((gyro.latest_present() ? 1 : 0) | ((status & 0x0F) << 4));
}

}  // namespace

// Keeps references only, so all three objects must outlive the report. The check strip is not
// const because end_of_iteration passes it the seeding mode.
VrReport::VrReport(const Autoload& autoload, CheckStrip& check_strip, const MotionPeakHold& gyro)
    : autoload_(autoload), check_strip_(check_strip), gyro_(gyro) {}

// The rows are worked out once per configuration and kept, so insecticide_section_rows() returns
// the stored ones until the next configuration.
void VrReport::on_config(const veltrin::config::ConfigRef& config, bool first, VrModeStates vr) {
  apply_vr_configuration(config.config(), first, vr);
  insecticide_rows_ = ::insecticide_section_rows(config.config());
}

void VrReport::on_fix_outputs(const RateCommand& command, const RateFixResult& result) {
  // Replaces just this bit; fill_header keeps it and sets the other flags anew.
  report_.flags = static_cast<uint8_t>((report_.flags & ~ThreadComm::kVrReportSpeedLimited) |
                                       (result.speed_limited != 0 ? ThreadComm::kVrReportSpeedLimited : 0));
  if (const RateRecords* records = result.records; records != nullptr) {
    // The count is held within the packet's array. Entries past it are left alone, so after a
    // release they are still zero. A second fix in the same iteration overwrites the first one's
    // entries.
    const int drives = std::clamp(records->record_count, 0, ThreadComm::kVrReportDrives);
    for (int i = 0; i < drives; ++i) {
      report_.drives[static_cast<std::size_t>(i)] = drive_entry(records->drives[static_cast<std::size_t>(i)]);
    }
    const int serials = std::clamp(records->serial_count, 0, ThreadComm::kVrReportSerialDrives);
    for (int i = 0; i < serials; ++i) {
      report_.serials[static_cast<std::size_t>(i)] = serial_entry(records->serials[static_cast<std::size_t>(i)]);
    }
  }
  // Without a motor control record the kdose sections stay as they are in the held report.
  if (command.motor_control != nullptr) {
    for (std::size_t k = 0; k < report_.kdose.size(); ++k) {
      const auto& sections = command.motor_control->kdose[k].sections;
      for (std::size_t j = 0; j < report_.kdose[k].size(); ++j) {
        report_.kdose[k][j] = {sections[j].rate, sections[j].next_rate, sections[j].distance_ft_x100, sections[j].off};
      }
    }
  }
  // Set even when the fix brought no records, so each fix sends a report.
  forced_ = true;
}

void VrReport::end_of_iteration(int64_t now_us, VrModeStates vr) {
  // With the last forced report at 10 s, an iteration at exactly 12 s still sends nothing, and one
  // at 12.1 s does. An unforced send leaves last_forced_us_ alone, so the following iterations
  // send as well until a fix comes. A skipped iteration does not pass the mode to the check strip
  // either. Nothing is left behind by the early return, since whatever fills the rates also sets
  // forced_.
  if (!forced_ && now_us - last_forced_us_ <= kUnforcedPeriodUs) return;
  fill_header(now_us, vr);
  // The check strip keeps the seeding application mode; any but automatic
  // cancels a strip under way.
  check_strip_.on_vr_mode_change(vr.seeding.amode());
  post();
  // Must come before release(), which clears forced_.
  if (forced_) last_forced_us_ = now_us;
  release();
}

// Clears the rates with the flag, so an unforced report carries zeros and not the rates of an
// earlier fix.
void VrReport::release() {
  report_ = {};
  forced_ = false;
}

void VrReport::fill_header(int64_t now_us, VrModeStates vr) {
  const AutoloadState& load = autoload_.state();
  report_.header.type = ThreadComm::DC_PACKET_TYPE_VARIABLE_RATE_STATE;
  report_.header.time = now_us;
  report_.seeding_vmode = mode_byte(vr.seeding.vmode());
  report_.liquid_vmode = mode_byte(vr.liquid.vmode());
  report_.seeding_hmode = mode_byte(vr.seeding.hmode());
  // The speed limit came with the fix and cannot be read again here, so it is carried over. The
  // other bits start from zero and follow the auto-load and prescription state of this moment.
  uint8_t flags = report_.flags & ThreadComm::kVrReportSpeedLimited;
  if (load.active != 0) flags |= ThreadComm::kVrReportAutoloadActive;
  if (load.load_complete != 0) flags |= ThreadComm::kVrReportLoadComplete;
  if (load.load_incomplete != 0) flags |= ThreadComm::kVrReportLoadIncomplete;
  if (load.timed_out != 0) flags |= ThreadComm::kVrReportLoadTimedOut;
  if (vr.seeding.rx_loaded() != 0) flags |= ThreadComm::kVrReportSeedingPrescription;
  report_.flags = flags;
  report_.seeding_amode = mode_byte(vr.seeding.amode());
  report_.liquid_amode = mode_byte(vr.liquid.amode());
  for (std::size_t k = 0; k < report_.kdose_modes.size(); ++k) {
    report_.kdose_modes[k] = {mode_byte(vr.kdose[k]->vmode()), mode_byte(vr.kdose[k]->amode())};
  }
  report_.gyro = gyro_byte(gyro_);
  report_.cal_id = static_cast<uint8_t>(load.cal_id);
  // Signed, unlike cal_id, so a small negative product number survives the narrowing.
  report_.cal_product = static_cast<int8_t>(load.kdose_product);
  report_.insecticide_vmode = mode_byte(vr.insecticide.vmode());
  report_.insecticide_amode = mode_byte(vr.insecticide.amode());
  report_.gyro_rate = gyro_.peak();
  report_.autoload_speed_mph = load.speed;
  report_.load_mode = load.load_mode;
  report_.seed_interval_ms = load.seed_interval_ms;
  report_.cal_motor_distance = load.cal_motor_distance;
}

void VrReport::post() {
  void* memory = ThreadComm::alloc_data_comm_packet_body(sizeof report_);
  // Without memory this report is skipped, and the caller goes on to clear the held one as after a
  // send.
  if (memory == nullptr) return;
  std::memcpy(memory, &report_, sizeof report_);
  ThreadComm::post_data_comm_packet(memory, sizeof report_);
}
