// The electric drive status processor's three logs: each posts its DC
// packet and, with the debug options on, writes one debug-log line; the
// status log also tells the planter control thread the drives' states and
// speeds per planter row.
#include <cstdarg>
#include <span>
#include <string>

#include "comm/datasets/edrive_status_data_set.h"
#include "comm/datasets/planter_control_post.h"
#include "comm/link/dc_post.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_krotor_packets.h"
#include "packets/planter_control_edrive_status_packet.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"
#include "util/string_printf.h"

namespace Comm {

namespace {

const SRM_DU_kRotorStatus kEdriveNoStatus = [] {
  SRM_DU_kRotorStatus status;
  status.bytes[1] = kDriveStateNoSample;
  return status;
}();
const SRM_DU_kRotorDiagnostics kEdriveNoDiagnostics{};
const SRM_DU_kRotorPerformance kEdriveNoPerformance{};

template <typename Packet>
std::span<const uint8_t> edrive_bytes(const Packet& packet) {
  return {reinterpret_cast<const uint8_t*>(&packet), sizeof packet};
}

// Appends printf-formatted text to the log line being built.
[[gnu::format(printf, 2, 3)]] void edrive_append(std::string& text, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::string entry;
  vstring_printf(&entry, format, args);
  va_end(args);
  text += entry;
}

void edrive_write_line(const std::string& text) { debug_printf(DLOG_TS "%s\n", get_current_time_us(), text.c_str()); }

}  // namespace

void SrmEDriveStatusProcessor::log_status(int64_t t) {
  const bool with_text = opt::d_srm != 0 || opt::d_detailed_log != 0;
  std::string text;
  if (with_text) text = "SRM EDrive Status:";
  ThreadComm::DcKrotorStatusPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_STATUS, 0, t};
  for (int m = 0; m < kDataSetModules; ++m) {
    for (int g = 0; g < kDriveGroups; ++g) {
      const auto& latest = latest_status_[static_cast<std::size_t>(m)][static_cast<std::size_t>(g)];
      const SRM_DU_kRotorStatus& status = latest ? *latest : kEdriveNoStatus;
      packet.entries[m][g] = {drive_state(status), 0, commanded_speed(status), actual_speed(status)};
      if (with_text && m <= set_.max_module() && (ksort_fitted_ || g != 1)) {
        edrive_append(text, "  %u,%u,%u", unsigned{drive_state(status)}, unsigned{commanded_speed(status)},
                      unsigned{actual_speed(status)});
      }
    }
  }
  poster_.post(edrive_bytes(packet));

  ThreadComm::PlanterControlEdriveStatusPacket control{};
  control.type = PLANTER_CONTROL_IN_SRM_EDRIVE_STATUS;
  control.seconds = static_cast<uint32_t>(t / 1'000'000);
  control.microseconds = static_cast<uint32_t>(t % 1'000'000);
  for (int p = 0; p < ThreadComm::kEdriveStatusRows; ++p) {
    const std::optional<int> module = row_to_module(row_map_, p);
    for (int g = 0; g < kDriveGroups; ++g) {
      const SRM_DU_kRotorStatus* status = &kEdriveNoStatus;
      if (module && *module >= 0 && *module < kDataSetModules) {
        const auto& latest = latest_status_[static_cast<std::size_t>(*module)][static_cast<std::size_t>(g)];
        if (latest) status = &*latest;
      }
      control.entries[p][g] = {drive_state(*status), actual_speed(*status)};
    }
  }
  post_to_planter_control(edrive_bytes(control));
  last_status_log_ = t;
  if (with_text) edrive_write_line(text);
}

void SrmEDriveStatusProcessor::log_diagnostics(int64_t t) {
  const bool with_text = opt::d_srm != 0 || opt::d_detailed_log != 0;
  std::string text;
  if (with_text) text = "SRM EDrive Diagnostics srm,motor,stab,volt,curr,duty,events:";
  ThreadComm::DcKrotorDiagnosticsPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_DIAGNOSTICS, 0, t};
  for (int m = 0; m < kDataSetModules; ++m) {
    for (int g = 0; g < kDriveGroups; ++g) {
      const auto& latest = latest_diagnostics_[static_cast<std::size_t>(m)][static_cast<std::size_t>(g)];
      const SRM_DU_kRotorDiagnostics& d = latest ? *latest : kEdriveNoDiagnostics;
      packet.entries[m][g] = {static_cast<uint16_t>(latest ? 1 : 0),
                              static_cast<uint16_t>(stability(d)),
                              static_cast<uint16_t>(motor_current(d)),
                              supply_voltage(d),
                              duty_halves(d),
                              {d.bytes[6], d.bytes[7]}};
      if (with_text && latest) {
        edrive_append(text, " %u,%u,%.1f,%.1fV,%.2fA,%.1f%%", unsigned(m), unsigned(g), stability(d) / 10.0,
                      supply_voltage(d) / 10.0, motor_current(d) / 100.0, duty_halves(d) * 100 * 0.5);
        edrive_append(text, ",%02xh", unsigned{d.bytes[6]});
        edrive_append(text, ",%02xh", unsigned{d.bytes[7]});
      }
    }
  }
  poster_.post(edrive_bytes(packet));
  last_diagnostics_log_ = t;
  if (with_text) edrive_write_line(text);
}

void SrmEDriveStatusProcessor::log_performance(int64_t t) {
  const bool with_text = opt::d_srm != 0 || opt::d_detailed_log != 0 || opt::d_clutch_cal != 0;
  std::string text;
  if (with_text) text = "SRM EDrive Performance:";
  ThreadComm::DcKrotorPerformancePacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_PERFORMANCE, 0, t};
  for (int m = 0; m < kDataSetModules; ++m) {
    const std::optional<int> row = row_map_.valid() ? module_to_row(row_map_, m) : std::nullopt;
    if (!row || *row < 0 || *row >= ThreadComm::kKrotorPerformanceRows) continue;
    for (int g = 0; g < kPerformanceGroups; ++g) {
      auto& latest = latest_performance_[static_cast<std::size_t>(m)][static_cast<std::size_t>(g)];
      const SRM_DU_kRotorPerformance& p = latest ? *latest : kEdriveNoPerformance;
      packet.entries[*row][g] = {static_cast<uint8_t>(perf1(p) | (perf2(p) << 4)), static_cast<uint8_t>(perf3(p)),
                                 static_cast<uint16_t>(perf4(p)), static_cast<uint16_t>(perf5(p))};
      if (with_text && *row < row_count_ && (ksort_fitted_ || g == 0)) {
        edrive_append(text, "  %u,%u,%u,%u,%u", perf1(p), perf2(p), perf3(p), perf4(p), perf5(p));
      }
      if (latest) clear_performance(*latest);
    }
  }
  poster_.post(edrive_bytes(packet));
  last_performance_log_ = t;
  if (with_text) edrive_write_line(text);
}

}  // namespace Comm
