// The simulated SRM's own reports, for what the replay does not record:
// from the first 100 ms tick after the first poll that follows the boot,
// every 100 ms (the row data sets' sequence period, the sequence taken
// from the time so that all modules agree), the status at
// the display's GPS speed with its drives and gyro; a Kalvorn row module's
// load pin reading a steady healthy load; the control module's (CPM)
// Kalvorn lift commands with the hydraulic supply pressure.
#include <algorithm>
#include <array>

#include "comm/framing/incab_packet.h"
#include "comm/sim/sim_kalvorn_supply.h"
#include "comm/sim/srm_sim_periph.h"

namespace Comm {
namespace {

constexpr uint64_t kOwnReportPeriodUs = 100'000;
// The replay's ring of sequence numbers.
constexpr uint64_t kOwnSequenceRing = 30;
constexpr uint32_t kOwnGpsSpeedSource = 1;
constexpr uint32_t kOwnKvMonitorKey = 0xF2A0;
constexpr uint32_t kOwnKvMonitor2Key = 0xF2A1;
constexpr uint32_t kOwnKvEventStatusKey = 0xF2A3;
// The load pin's messages: the monitor every 2nd sequence, the second
// monitor every 5th, the event status every 10th.
constexpr uint32_t kOwnMonitorEvery = 2;
constexpr uint32_t kOwnMonitor2Every = 5;
constexpr uint32_t kOwnEventStatusEvery = 10;
// A healthy row: 450 lb net applied force at 300 psi commanded, its least
// force 400 lb, a small spread of the pin's reading.
constexpr int32_t kOwnNetForceLbs = 450;
constexpr uint32_t kOwnCommandedPsi = 300;
constexpr int32_t kOwnMinimumForceLbs = 400;
constexpr uint8_t kOwnPinSpreadBits = 20;
constexpr uint8_t kOwnHasNetForce = 0x10;
constexpr uint8_t kOwnHasMinimumForce = 0x20;

template <std::size_t N>
SimPacket own_packet(uint32_t key, const std::array<uint8_t, N>& data) {
  SimPacket packet{};
  packet[1] = static_cast<uint8_t>(N);
  set_j1939_pgn(packet, key);
  std::copy(data.begin(), data.end(), packet.begin() + kIncabHeaderLength);
  return packet;
}

}  // namespace

void SrmSimPeriph::queue_own_reports(uint64_t now_us) {
  if (!booted_) return;
  if (!next_own_report_us_) next_own_report_us_ = (now_us / kOwnReportPeriodUs + 1) * kOwnReportPeriodUs;
  if (now_us < *next_own_report_us_) return;
  const uint64_t tick = now_us / kOwnReportPeriodUs;
  next_own_report_us_ = (tick + 1) * kOwnReportPeriodUs;
  const auto seq = static_cast<uint32_t>(tick % kOwnSequenceRing);
  if (!status_sent_) {
    queue_status(now_us, seq, kOwnGpsSpeedSource, ground_fps_x100_);
    if (!drives_recorded_) queue_own_drive_reports(now_us, seq);
    if (belt_ && !belts_recorded_) queue_own_belt_reports(now_us, seq);
    queue_gyro_report(now_us);
  }
  if (load_pin_bits_ && !row_units_recorded_) queue_own_load_pin(now_us, seq);
  if (supply_report_ && !lift_recorded_) {
    queue_at(now_us, sim_kalvorn_supply_report());
  }
}

void SrmSimPeriph::queue_own_load_pin(uint64_t now_us, uint32_t seq) {
  const auto seq_byte = static_cast<uint8_t>(seq & 0x3F);
  if (seq % kOwnMonitorEvery == 0) {
    queue_at(now_us, own_packet(kOwnKvMonitorKey, std::array<uint8_t, 6>{
                                                      seq_byte, srm_sim_force_code(kOwnMinimumForceLbs), 0,
                                                      static_cast<uint8_t>(kOwnNetForceLbs / 10 + 100),
                                                      static_cast<uint8_t>(kOwnCommandedPsi / 20),
                                                      kOwnHasNetForce | kOwnHasMinimumForce}));
  }
  if (seq % kOwnMonitor2Every == 0) {
    const uint16_t bits = *load_pin_bits_ & 0xFFF;
    queue_at(now_us, own_packet(kOwnKvMonitor2Key,
                                std::array<uint8_t, 5>{seq_byte, 0, kOwnPinSpreadBits, static_cast<uint8_t>(bits),
                                                       static_cast<uint8_t>(bits >> 8)}));
  }
  if (seq % kOwnEventStatusEvery == 0) {
    queue_at(now_us, own_packet(kOwnKvEventStatusKey, std::array<uint8_t, 2>{seq_byte, 0}));
  }
}

}  // namespace Comm
