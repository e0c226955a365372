// The Lintrel driver's demo simulation: from each events command it makes
// the swath feedback (and, with demo flow, the liquid flow) that real
// modules would report, for the modules that do not run, and fills the
// simulated row table.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "comm/drivers/lintrel_data_record.h"
#include "comm/drivers/lnm.h"
#include "comm/drivers/lnm_blocks.h"
#include "comm/link/dc_post.h"
#include "comm/record_writer.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_sv_packets.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/packet_bytes.h"
#include "packets/planter_control_lnm_swath_packet.h"
#include "platform/clock_source.h"

namespace Comm {
namespace {

constexpr int kRowsPerModule = 24;
constexpr int kSwathModules = 2;
constexpr uint16_t kRowEventState = 0x8000;
constexpr uint16_t kRowEventDistance = 0x7FFF;
// The off bit is added to this value, not used in its place: a row that is on reports 0x03, one
// that is off 0x07.
constexpr uint8_t kSwathRowOn = 0x03;
constexpr uint8_t kSwathRowOff = 0x04;
// Drive found and present, device type 0.
constexpr uint8_t kDemoDriveFlags = lnm_drive::kFound | lnm_drive::kPresent;
constexpr uint8_t kDemoHardwareId = 3;

using Hz50Block = std::array<uint8_t, ThreadComm::kLnm50HzBytes>;

// Toward zero into 0..65535; NaN gives 0.
uint16_t saturated_u16(double value) {
  // Tested first because clamp lets NaN through, and converting NaN to an integer is undefined.
  if (std::isnan(value)) return 0;
  return static_cast<uint16_t>(std::clamp(value, 0.0, 65535.0));
}

// The flow the first drive's population gives over distance (0.01 ft) in elapsed_ms.
double demo_flow_rate(double population, uint32_t distance, uint32_t elapsed_ms) {
  // Guards the division by the elapsed time at the end of the formula.
  if (elapsed_ms == 0) return 0;
  // Population 10 over 1 ft (100) in 1000 ms gives about 39.3, which the caller cuts to 39. The
  // 40.0 makes the distance product a floating-point one, so a large distance cannot overflow.
  return population * 142.5 * (distance * 40.0 / 100.0) * 60000.0 / 43560.0 / elapsed_ms * 0.5;
}

void fill_demo_hz50(Hz50Block& block, float speed_mph, uint16_t flow) {
  // Hundredths of a mile per hour, so 5 mph gives 500. The same value fills all three velocity
  // fields, so the simulated sources agree.
  const uint16_t velocity = saturated_u16(static_cast<double>(speed_mph) * 100.0);
  // The simulated flow travels as the drive's actual motor speed. Bytes not written here keep the
  // zeros of the caller's block.
  RecordWriter(block)
      .u16(lnm_hz50::kLnmVelocity, velocity)
      .u16(lnm_hz50::kGpsVelocity, velocity)
      .u16(lnm_hz50::kRadarVelocity, velocity)
      .u16(lnm_hz50::kDistToVrEvent, 0)
      .u16(lnm_hz50::kDistToSwathEvent, 0)
      .u8(lnm_hz50::kDrive + lnm_drive::kFlags, kDemoDriveFlags)
      .u16(lnm_hz50::kDrive + lnm_drive::kActualMotorSpeed, flow)
      .u16(lnm_hz50::kDrive + lnm_drive::kSetMotorSpeed, 0)
      .u8(lnm_hz50::kHarnessId, 0)
      .u8(lnm_hz50::kHardwareId, kDemoHardwareId);
}

}  // namespace

void Lnm::simulate_demo(const ThreadComm::comm_in_sv_events& events) {
  // A negative count gives no rows and a large one stops at the table's end, which keeps the loop
  // within its arrays.
  const int rows = std::clamp(events.row_count, 0, kLnmDemoRows);
  // Up to 24 rows count as one module, 25 or more as two. Even with no rows, module 0 is still
  // handled.
  const int modules = events.row_count > kRowsPerModule ? kSwathModules : 1;
  std::array<std::array<uint8_t, ThreadComm::kLnmSwathBytes>, kSwathModules> swath{};
  std::array<int32_t, kLnmDemoRows> rows_on{};
  for (int j = 0; j < rows; ++j) {
    const uint16_t entry = events.rows[static_cast<std::size_t>(j)];
    const bool event_state = (entry & kRowEventState) != 0;
    const bool switches_soon = (entry & kRowEventDistance) < opt::sim_swath_switch_ahead;
    // Bit 15 gives the state and the low 15 bits the distance; a switch closer than the option's
    // distance is treated as already made. With a limit of 10, 0x8032 (distance 50) is off, 0x8005
    // is on and 0x0005 is off.
    const bool off = event_state != switches_soon;
    if (!off) rows_on[static_cast<std::size_t>(j)] = 1;
    // Row 30 goes to module 1, position 6. Rows 48 to 53 have no simulated module and reach only
    // the row table.
    if (j < kRowsPerModule * kSwathModules) {
      swath[static_cast<std::size_t>(j / kRowsPerModule)][static_cast<std::size_t>(j % kRowsPerModule)] =
          static_cast<uint8_t>(kSwathRowOn | (off ? kSwathRowOff : 0));
    }
  }
  // Cleared first so that rows of an earlier, longer command do not stay on.
  demo_rows_.fill(0);
  std::copy_n(rows_on.begin(), rows, demo_rows_.begin());
  demo_row_count_ = rows;

  std::array<Hz50Block, kSwathModules> hz50{};
  // Only module 0 gets drive and velocity data; the block of module 1 stays zero.
  if (demo_flow_) {
    const double flow = demo_flow_rate(events.drives[0].population, events.distance, events.elapsed_ms);
    const uint16_t flow_value = saturated_u16(flow);
    if (opt::d_liquid) {
      debug_printf(DLOG_TS "Generating liquid flow: pop=%0.1f, time=%d, dist=%.02f, result=%d\n", log_time(),
                   events.distance / 100.0, static_cast<int>(events.elapsed_ms), events.drives[0].population,
                   static_cast<int>(flow_value));
    }
    fill_demo_hz50(hz50[0], events.gps_speed_mph, flow_value);
  }

  const std::array<uint8_t, ThreadComm::kLnmControlBytes> control{};
  // Read once so both modules' packets share the same time.
  const int64_t now_us = links_.clock.monotonic_us();
  for (int module = 0; module < modules; ++module) {
    // A module that runs reports its own swath, drive and flow data.
    if (module_running(module)) continue;
    // Flow packets are stamped with the time of the events command the flow was worked out from;
    // the others use the current time.
    const bool with_flow = module == 0 && demo_flow_;
    // Fresh zeroed packets on each pass keep data of one module out of the next one's.
    ThreadComm::DcSvDataPacket dc{};
    ThreadComm::PlanterControlLnmSwathPacket planter{};
    build_lintrel_packets(module, false, with_flow, control, swath[static_cast<std::size_t>(module)],
                          hz50[static_cast<std::size_t>(module)], now_us, with_flow ? events.time_us : now_us, dc,
                          planter);
    links_.poster.post(packet_bytes(dc));
    links_.post_planter_control(packet_bytes(planter));
  }
}

}  // namespace Comm
