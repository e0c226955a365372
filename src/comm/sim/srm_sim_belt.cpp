// The simulated SRM's Vellox belt: it runs at the belt speed the display's
// belt configuration (PGN 173) gives for the speed the module goes by, the
// load speed the display broadcasts while it loads or tests, else the GPS
// ground speed: gain x (speed - offset), the ground speed from the
// configured minimum on (standing below it). It reports its status (actual and
// commanded speed alike) and, each fifth time, its diagnostics on a steady
// 13.5 V supply with a light load whose current and duty cycle rise with
// its speed, as they are when each report goes out, until a belt record is
// replayed.
#include <algorithm>
#include <cmath>

#include "FieldMapData.pb.h"
#include "comm/framing/incab_packet.h"
#include "comm/sim/srm_sim_periph.h"

namespace Comm {
namespace {

constexpr std::size_t kSrmSimBeltConfigBytes = 8;
constexpr uint32_t kSrmSimBeltStatusReportKey = 0x92;
constexpr uint32_t kSrmSimBeltDiagnosticsReportKey = 0xB0;
constexpr std::size_t kSrmSimBeltStatusReportBytes = 5;
constexpr std::size_t kSrmSimBeltDiagnosticsReportBytes = 8;
constexpr double kSrmSimBeltFpsPerMph = 5280.0 / 3600.0;
// The configuration's fields: ft/s x 1000 and the gain x 1000.
constexpr double kSrmSimBeltConfigScale = 1000.0;
constexpr uint32_t kSrmSimMostBeltX100 = 0xFFFF;
constexpr uint32_t kSrmSimBeltDiagnosticsEvery = 5;
// 13.5 V in 1/40 V; standing 0.05 A and no duty; turning 0.10 A and a duty
// of 0.05, and a further 0.005 A and 0.0035 of duty per foot a second.
constexpr uint32_t kSrmSimBeltVoltsX40 = 540;
constexpr uint32_t kSrmSimBeltSteadyX1000 = 1000;
constexpr double kSrmSimBeltStoppedAmps = 0.05;
constexpr double kSrmSimBeltTurningAmps = 0.10;
constexpr double kSrmSimBeltAmpsPerFps = 0.005;
constexpr double kSrmSimBeltTurningDuty = 0.05;
constexpr double kSrmSimBeltDutyPerFps = 0.0035;
constexpr uint32_t kSrmSimBeltMostDutyX1024 = 1023;

int16_t srm_sim_belt_word(std::span<const uint8_t> data, std::size_t at) {
  return static_cast<int16_t>(data[at] | data[at + 1] << 8);
}

}  // namespace

SrmSimPeriph::SimBeltSettings::SimBeltSettings()
    : min_fps(0.5 * kSrmSimBeltFpsPerMph), offset_fps(-3.553 * kSrmSimBeltFpsPerMph), gain(9.156) {}

SrmSimDriveLoad srm_sim_belt_load(uint32_t fps_x100) {
  const double fps = fps_x100 / 100.0;
  if (fps_x100 == 0) return {static_cast<uint32_t>(std::lround(kSrmSimBeltStoppedAmps * 100.0)), 0};
  const double amps = kSrmSimBeltTurningAmps + kSrmSimBeltAmpsPerFps * fps;
  const double duty = kSrmSimBeltTurningDuty + kSrmSimBeltDutyPerFps * fps;
  return {static_cast<uint32_t>(std::lround(amps * 100.0)),
          std::min(static_cast<uint32_t>(std::lround(duty * 1024.0)), kSrmSimBeltMostDutyX1024)};
}

void SrmSimPeriph::take_belt_config(std::span<const uint8_t> data) {
  if (data.size() < kSrmSimBeltConfigBytes) return;
  belt_settings_.min_fps = static_cast<uint16_t>(srm_sim_belt_word(data, 2)) / kSrmSimBeltConfigScale;
  belt_settings_.offset_fps = srm_sim_belt_word(data, 4) / kSrmSimBeltConfigScale;
  belt_settings_.gain = srm_sim_belt_word(data, 6) / kSrmSimBeltConfigScale;
}

uint32_t SrmSimPeriph::belt_fps_x100() const {
  if (!belt_ || !belt_runs_) return 0;
  const bool loading = load_speed_ > 0;
  const double speed = loading ? load_speed_ / 10.0 : ground_fps_x100_ / 100.0;
  if (speed <= 0.0 || (!loading && speed < belt_settings_.min_fps)) return 0;
  const double belt = belt_settings_.gain * (speed - belt_settings_.offset_fps);
  if (!(belt > 0.0)) return 0;
  return std::min(static_cast<uint32_t>(std::lround(belt * 100.0)), kSrmSimMostBeltX100);
}

void SrmSimPeriph::queue_own_belt_reports(uint64_t time_us, uint32_t seq) {
  // Filled in as they go out (report_belt): the replay queues ahead of time.
  veltrin::protobuf::VelloxData_VelloxDataDetails report;
  report.set_actual_flights_per_sec_x100(0);
  if (seq % kSrmSimBeltDiagnosticsEvery == 0) {
    report.set_voltage_supply_x40(kSrmSimBeltVoltsX40);
    report.set_motor_stability_x1000(kSrmSimBeltSteadyX1000);
  }
  queue_belt_messages(time_us, seq, report, true);
}

void SrmSimPeriph::report_belt(std::span<uint8_t> packet) const {
  if (!belt_ || belts_recorded_) return;
  const uint32_t key = can_key(incab_id(packet));
  const std::size_t held = incab_data(packet).size();
  const std::span<uint8_t> data = packet.subspan(kIncabHeaderLength, held);
  const uint32_t fps_x100 = belt_fps_x100();
  if (key == kSrmSimBeltStatusReportKey && held >= kSrmSimBeltStatusReportBytes) {
    for (const std::size_t at : {std::size_t{1}, std::size_t{3}}) {
      data[at] = static_cast<uint8_t>(fps_x100);
      data[at + 1] = static_cast<uint8_t>(fps_x100 >> 8);
    }
  } else if (key == kSrmSimBeltDiagnosticsReportKey && held >= kSrmSimBeltDiagnosticsReportBytes) {
    const SrmSimDriveLoad load = srm_sim_belt_load(fps_x100);
    uint32_t word = data[4] | data[5] << 8 | data[6] << 16 | static_cast<uint32_t>(data[7]) << 24;
    word = (word & ~uint32_t{0xFFFFF}) | (load.current_x100 & 0x3FF) | (load.duty_x1024 & 0x3FF) << 10;
    for (std::size_t i = 0; i < 4; ++i) data[4 + i] = static_cast<uint8_t>(word >> (8 * i));
  }
}

}  // namespace Comm
