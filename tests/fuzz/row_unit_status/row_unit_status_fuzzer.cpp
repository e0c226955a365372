// The row status code on any row-unit packet and ready report: the bytes
// fill a row-unit packet, then a ready report, then one reset count and
// error byte per row, then the load-cell diagnostics of every row; short
// inputs are padded with zeros. Two reports a
// minute apart, the ready report's row codes and the alerts run over them;
// every row figure must stay within its range, and nothing may crash.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/quiet_system_info_effects.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/recording_status_outputs.h"
#include "dataproc/system_status/row_status/row_alerts.h"
#include "dataproc/system_status/row_status/row_data.h"
#include "dataproc/system_status/row_status/row_status.h"
#include "dataproc/system_status/row_status/row_unit_reports.h"
#include "fuzz/support/fuzz_support.h"
#include "options/options.h"
#include "packets/dc_ready_packets.h"
#include "packets/dc_row_unit_packet.h"

namespace {

// Copies the next size bytes of the input into out, zeros after its end.
void take(const uint8_t*& data, std::size_t& size, void* out, std::size_t out_size) {
  const std::size_t n = size < out_size ? size : out_size;
  std::memset(out, 0, out_size);
  if (n > 0) std::memcpy(out, data, n);
  data += n;
  size -= n;
}

void check_rows() {
  for (const RowInfo& row : system_info().rows) {
    if (row.row_presence > 3 || row.rum_state > 6 || row.comm_quality > 2 || !(row.error_percent >= 0.0f) ||
        row.error_percent > 100.0f || row.reset_count < 0 ||
        (row.alert_level != 1 && row.alert_level != 4 && row.alert_level != 6 && row.alert_level != 2)) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static QuietSystemInfoEffects effects;
  set_system_info_effects(&effects);
  opt::d_detailed_log = 1;
  opt::d_aux_values = 1;
  opt::d_event_log = 1;
  system_info() = system_info_data{};

  ThreadComm::DcRowUnitPacket packet;
  take(data, size, &packet, sizeof packet);
  ThreadComm::DcReadyPacket ready;
  take(data, size, &ready, sizeof ready);
  std::array<uint8_t, 2 * kRowUnitReportRows> extra;
  take(data, size, extra.data(), extra.size());
  std::array<LoadCellDiagnostics, kSystemInfoRows> load_cells;
  take(data, size, load_cells.data(), sizeof load_cells);

  RecordingStatusOutputs outputs;
  RowStatistics statistics(outputs);
  RowAlerts alerts(outputs);
  process_system_info_row_status(outputs, ready.source, ready.record);
  auto reports = row_unit_reports(packet);
  for (int r = 0; r < kRowUnitReportRows; ++r) {
    reports[r].resets = extra[2 * r];
    reports[r].error = extra[2 * r + 1];
  }
  const veltrin::config::PlanterConfig config;
  statistics.process_system_info_row_data(reports, 1'000'000);
  alerts.update_row_alerts(config, load_cells, ready.flags);
  check_rows();
  statistics.process_system_info_row_data(reports, 61'000'000);
  statistics.clear_row_statistics();
  alerts.update_row_alerts(config, load_cells, ready.flags);
  check_rows();

  fuzz::drain_debug_log();
  return 0;
}
