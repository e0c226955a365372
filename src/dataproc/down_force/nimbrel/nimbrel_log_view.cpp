/*
 * Builds the GUI's record from a log, its counters first and then up to 256 rows for each of the
 * five logs, and posts it as one block of fixed size.
 */
#include "dataproc/down_force/nimbrel/nimbrel_log_view.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "dataproc/down_force/nimbrel_log.h"
#include "packets/gui_packets.h"

void fill_nimbrel_logs_view(NimbrelLog& log, NimbrelLogsView& view) {
  log.settings_snapshot(view.counters);
  for (std::size_t l = 0; l < kNimbrelLogs; ++l) {
    NimbrelLogRows& rows = view.logs[l];
    const std::vector<NimbrelLogEntry>* entries = log.entries(static_cast<int32_t>(l));
    // A log without an entry list shows as empty.
    const std::size_t count = entries == nullptr ? 0 : std::min(entries->size(), kNimbrelViewRows);
    rows.count = static_cast<int32_t>(count);
    if (count > 0) std::copy_n(entries->begin(), count, rows.rows.begin());
    // Clears the unused rows, so a reused view keeps none from an earlier fill.
    std::fill(rows.rows.begin() + static_cast<std::ptrdiff_t>(count), rows.rows.end(), NimbrelLogEntry{});
  }
}

void NimbrelLog::post_view() {
  const auto view = std::make_unique<NimbrelLogsView>();
  fill_nimbrel_logs_view(*this, *view);
  outputs_.post_gui(GUI_DATA_IN_NIMBREL_LOGS, view.get(), sizeof *view);
}
