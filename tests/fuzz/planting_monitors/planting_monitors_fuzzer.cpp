// The planting monitors of the data processing thread on any sequence of
// packets: byte 0 picks the planter (row count, drives, population mode),
// then each step is one byte for its kind and the time that passes, and
// the kind's bytes (cut or zero-padded): the swath and variable-rate
// reports, the drive status packets, row failure reports, speed periods,
// replayed records, manual rates and the periodic passes. Whatever the
// bytes, the monitors stay within their records.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

#include "LivePlantingData.pb.h"
#include "PlanterConfig.pb.h"
#include "dataproc/location/location_queue.h"
#include "dataproc/monitors/population_monitor/live_planting_rows.h"
#include "dataproc/monitors/vr_drives/manual_vr.h"
#include "dataproc/monitors/population_monitor/population_monitor.h"
#include "dataproc/monitors/swath_status/swath_section_status.h"
#include "dataproc/monitors/vr_drives/vr_drive_state.h"
#include "dataproc/population/row_seed_record.h"
#include "dataproc/system_info/system_info_data.h"
#include "fieldmap/planting_log_data.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/dc_krotor_packets.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/dc_srm_status_packet.h"
#include "packets/dc_status_packets.h"
#include "packets/dc_swath_mode_packet.h"
#include "packets/dc_vr_report_packet.h"
#include "packets/gui_config_packets.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;
using veltrin::config::PlanterConfig_Population;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;

// Bytes::fill writes raw input over these two records, which is defined only for trivially
// copyable types.
static_assert(std::is_trivially_copyable_v<LocationRecord>);
static_assert(std::is_trivially_copyable_v<planting_log_data_t>);

// The bytes of the input, read front to back; past the end they are 0.
class Bytes {
 public:
  // Only the pointer is kept, so the input must outlive the reader.
  Bytes(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : uint8_t{0}; }
  template <typename Value>
  void fill(Value& value) {
    static_assert(std::is_trivially_copyable_v<Value>);
    // The copy is cut to what is left: with 10 bytes in all and 8 read, a 4-byte value gets 2
    // bytes and its last 2 stay 0. The inner min keeps the subtraction from wrapping.
    const std::size_t n = std::min(sizeof(Value), size_ - std::min(at_, size_));
    // Zeroing comes first, since the copy may cover just part of the value, or nothing at the end
    // of the input.
    std::memset(static_cast<void*>(&value), 0, sizeof(Value));
    std::memcpy(static_cast<void*>(&value), data_ + at_, n);
    at_ += n;
  }
  template <typename Value>
  Value take() {
    // The value may start out indeterminate, but fill overwrites all its bytes. Default member
    // values are lost as well, so a packet taken past the end is all zero bytes.
    Value value;
    fill(value);
    return value;
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The high four bits give the rows and the low four one choice each. For 0xE9, 14 * 4 makes 56
// rows, bit 3 a row spacing of 0 and bit 0 the KROTOR drive, while the clear bits 1 and 2 leave
// variable rate and an averaging window of 30.
PlanterConfig planter_of(uint8_t kind) {
  PlanterConfig config;
  const int rows = (kind >> 4) * 4;  // 0 to 60: beyond the 54 of the records too
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
  config.mutable_planter()->set_effective_row_spacing((kind & 0x08) != 0 ? 0.0f : 30.0f);
  config.mutable_planter()->mutable_row_active()->Resize(rows, true);
  if ((kind & 0x01) != 0) config.mutable_planter()->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
  auto* population = config.mutable_population();
  population->set_mode((kind & 0x02) != 0 ? PlanterConfig_Population::POPULATION_MODE_SPECIFIC_ROWS
                                          : PlanterConfig_Population::POPULATION_MODE_VARIABLE_RATE);
  for (const double set_point : {32000.0, 30000.0, 0.0, 36000.0}) population->add_set_point(set_point);
  // List 0 takes the even rows and list 1 the odd ones, so each row is in exactly one list. The
  // four set points outnumber the two lists.
  for (int list = 0; list < 2; ++list) {
    auto* active = population->add_row_list()->mutable_row_active();
    for (int r = 0; r < rows; ++r) active->Add(r % 2 == list);
  }
  auto* vr = config.mutable_variable_rate();
  // Only sections 0 to 2 are added below, so rows mapped to 3 to 9 name a section that has no
  // entry, and -1 names none.
  for (int r = 0; r < rows; ++r) vr->add_row_section(r % 11 - 1);  // -1 to 9
  for (int s = 0; s < 3; ++s) {
    auto* section = vr->add_planting_drive_section();
    section->set_state(s == 2 ? DriveSection::VR_DRIVE_STATE_FLUID : DriveSection::VR_DRIVE_STATE_SEEDING);
    // The default populations are 30000, 31000 and 32000, so the sections can be told apart.
    section->add_tank()->set_default_population(30000.0 + 1000.0 * s);
  }
  vr->add_planting_serial_drive()->set_state(SerialDrive::VR_SERIAL_STATE_ENABLED);
  auto* crop = config.add_crop();
  // The same bit turns on demo mode in the caller, so an empty averaging window always comes with
  // demo mode.
  crop->set_averaging_window_size((kind & 0x04) != 0 ? 0 : 30);
  crop->set_population_alert_deviation(1000.0f);
  crop->set_population_alarm_low_pct(80.0f);
  crop->set_population_auto_target_enabled(true);
  config.set_crop_active_index(0);
  auto* swath = config.mutable_swath_control();
  swath->set_control_style(veltrin::config::PlanterConfig_SwathControl::CONTROL_DRIVELINE_DISCONNECTS);
  swath->set_section_count(70);
  // Rows map to -1 to 5, far below the 70 sections announced above.
  for (int r = 0; r < rows; ++r) swath->add_row_swath_section(r % 7 - 1);
  return config;
}

// Events from the monitor are dropped, and each one gets the same answer, 1.
int32_t quiet_event(int32_t, int32_t, bool, int32_t, const char*, const char*) { return 1; }

// The inboxes outlive one input, so whatever the monitors posted is taken out and given back here;
// left in place, it would pile up from run to run. Each kind of packet goes back through its own
// release call, and the comm commands are deleted.
void drain_inboxes() {
  while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
  while (void* packet = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(packet);
  while (void* packet = ThreadComm::mapping_control_in_pop()) release_mapping_control_packet(packet);
  while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) delete command;
}

// The raw form of a row failure report, taken from the input in one piece. The floats may
// therefore be NaN or infinite, and the interval zero or negative.
struct RowFailBytes {
  std::array<uint16_t, kPopulationRows> intervals;
  std::array<uint8_t, kPopulationRows> status;
  std::array<float, kPopulationRows> elapsed;
  std::array<int32_t, kPopulationRows> seeds;
  int32_t planter_interval_ms;
  uint8_t flags;  // bit 0 status valid, bit 1 system planting, bit 2 ready
};

// Section and tank are any 32-bit values and the value any double, NaN included, so range checks
// are left to ManualVr.
struct ManualBytes {
  int32_t section;
  int32_t tank;
  double value;
  uint8_t what;  // 0 set, 1 adjust, 2 mode, 3 single
};

// Kinds 0 to 14 have a case of their own and 15 goes to default.
constexpr int kKinds = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Bytes in(data, size);
  const uint8_t planter = in.byte();
  const PlanterConfig config = planter_of(planter);
  system_info_data info{};
  info.flags = static_cast<uint8_t>(planter & 0x04 ? 1 : 0);  // demo mode
  // At first each row belongs to the module of its own number; step 8 may overwrite this with any
  // bytes.
  for (std::size_t r = 0; r < info.row_srm.size(); ++r) info.row_srm[r] = static_cast<uint8_t>(r);

  SwathStatusState swath;
  VrDriveState drives;
  ManualVr manual(drives);
  PopulationMonitor monitor(&quiet_event);
  // The older period is at 0 and the latest at 1; both start empty.
  std::vector<LocationRecord> periods(2);
  int64_t now_us = 1'000'000;
  // The drives, the swath state and the monitor are all set up before the first step, with the
  // same start time.
  vr_state_init(drives, manual, config, info, now_us);
  swath_status_reset(swath, now_us);

  // Everything is captured by reference, so each call sees the time, drive record and demo flag of
  // that moment. It reads only bits 2, 4, 5 and 6 of the flags, which leaves bits 0, 1 and 3 to
  // the callers.
  const auto context = [&](uint8_t flags) {
    PopulationContext c{config, drives.record};
    c.now_us = now_us;
    c.system_mode = (flags & 0x10) != 0 ? 4 : 0;
    c.system_state = (flags & 0x04) != 0 ? 2 : 0;
    c.lintrel_present = (flags & 0x20) != 0;
    c.any_lintrel = (flags & 0x40) != 0;
    c.demo = info.demo_mode();
    return c;
  };
  monitor.reset(context(0));

  // Each pass reads at least one byte, so the loop ends; a step cut short by the end of the input
  // runs on zeros.
  while (!in.empty()) {
    const uint8_t step = in.byte();
    // A step takes from 0 to 255 * 50,000 us, or 12.75 s. Time can stand still but never goes
    // back.
    now_us += static_cast<int64_t>(in.byte()) * 50'000;
    switch (step % kKinds) {
      case 0:
        swath_status_process_state(swath, in.take<ThreadComm::DcSwathStatePacket>(), config, now_us);
        break;
      case 1:
        swath_status_process_mode(swath, in.take<ThreadComm::DcSwathControlModePacket>());
        // The mode is any byte and is set right after the packet's own, so a change of mode comes
        // from both paths.
        swath_status_set_mode(swath, in.byte(), now_us);
        break;
      case 2: {
        const auto packet = in.take<ThreadComm::DcVrReportPacket>();
        // The history is cleared only when the drive state answers true to the report.
        if (vr_state_process_report(drives, packet, config)) monitor.population_clear_history(2, false);
        break;
      }
      case 3:
        vr_state_process_control_mode(drives, in.take<ThreadComm::DcVrControlModePacket>(), config);
        break;
      case 4:
        vr_state_process_sv_data(drives, in.take<ThreadComm::DcSvDataPacket>(), config, info, now_us);
        break;
      case 5:
        vr_state_process_krotor_status(drives, in.take<ThreadComm::DcKrotorStatusPacket>(), config, info, now_us);
        break;
      case 6:
        vr_state_process_krotor_diagnostics(drives, in.take<ThreadComm::DcKrotorDiagnosticsPacket>(), config, info,
                                            now_us);
        break;
      case 7:
        vr_state_process_srm_status(drives, in.take<ThreadComm::DcSrmStatusPacket>(), config, info);
        break;
      case 8:
        // The new row-to-module map stays for the rest of the input, and the later drive status
        // steps work with it.
        in.fill(info.row_srm);
        break;
      case 9: {
        const auto bytes = in.take<RowFailBytes>();
        RowFailReport report;
        // The time comes from the running clock, so reports never go back in time, whatever their
        // bytes say.
        report.time_us = now_us;
        report.seed_intervals = bytes.intervals;
        report.status = bytes.status;
        report.status_valid = (bytes.flags & 1) != 0;
        report.planter_interval_ms = bytes.planter_interval_ms;
        report.system_planting = (bytes.flags & 2) != 0 ? 1 : 0;
        report.elapsed_s = bytes.elapsed;
        report.seed_counts = bytes.seeds;
        // One byte serves both the report and the context: bit 2, ready, becomes system state 2
        // there.
        monitor.row_fail_update(report, context(bytes.flags), swath.record);
        break;
      }
      case 10: {
        const uint8_t flags = in.byte();
        // The latest period must move down before the new one is read over it; the other way
        // round, both would be the same.
        periods[0] = periods[1];
        in.fill(periods[1]);
        const RowSeedRecord latest(periods[1]);
        const RowSeedRecord previous(periods[0]);
        monitor.set_points_update(&latest, &previous, nullptr, context(flags), (flags & 1) != 0, (flags & 2) != 0,
                                  (flags & 8) != 0 ? 1 : 0);
        break;
      }
      case 11: {
        const uint8_t flags = in.byte();
        const auto record = in.take<planting_log_data_t>();
        // A replayed record takes the place of the two periods, which are null here, just as the
        // record is null in step 10.
        monitor.set_points_update(nullptr, nullptr, &record, context(flags), false, (flags & 2) != 0, 1);
        break;
      }
      case 12: {
        const auto bytes = in.take<ManualBytes>();
        switch (bytes.what % 4) {
          case 0:
            manual.set(bytes.section, bytes.tank, bytes.value, config, true, now_us);
            break;
          case 1:
            manual.adjust(bytes.section, bytes.tank, bytes.value, config, now_us);
            break;
          case 2:
            manual.mode(bytes.section, config, now_us);
            break;
          default:
            manual.single(config);
            break;
        }
        break;
      }
      case 13:
        // The periodic passes run only when the input picks this kind, so any number of packets
        // can arrive between two of them.
        vr_state_periodic(drives, manual, config, info, now_us);
        swath_status_tick(swath, config, now_us);
        break;
      case 14: {
        veltrin::protobuf::LivePlantingData message;
        // The message and the masks are thrown away; the calls are made for their reads of the
        // monitor's present record.
        live_planting_data_fill_population(monitor.record(), message);
        static_cast<void>(monitor.muted_row_mask() | monitor.not_planting_row_mask());
        static_cast<void>(monitor.row_flag_bytes());
        break;
      }
      default: {
        // The remainder by 3 picks one action, and both sends follow in any case, even right after
        // a reset. For 7 the remainder is 1, so the history is cleared with 7 >> 2 = 1 and true,
        // and both sends get false as the top bit is clear.
        const uint8_t what = in.byte();
        if (what % 3 == 0) monitor.reset(context(what));
        if (what % 3 == 1) monitor.population_clear_history(what >> 2, (what & 2) != 0);
        if (what % 3 == 2) monitor.population_mute_failed_row();
        monitor.population_send_set_points(context(what), (what & 0x80) != 0);
        monitor.population_send_mp_thresholds(context(what), (what & 0x80) != 0);
        break;
      }
    }
  }
  // The inboxes are emptied once, after the last step, so packets from the whole sequence gather
  // until then.
  drain_inboxes();
  fuzz::drain_debug_log();
  return 0;
}
