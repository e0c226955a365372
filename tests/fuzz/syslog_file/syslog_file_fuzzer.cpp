// The system log file loader on any bytes, and the screen's and the CSV
// export's view of what it loaded. A load that succeeds gives a store whose
// saved text loads again to the very same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "syslog/csv_export.h"
#include "syslog/event_store.h"
#include "syslog/event_view.h"
#include "syslog/log_file.h"
#include "syslog/system_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder folder;
  folder.write(kSyslogFileName, data, size);
  SyslogEventStore store;
  const bool whole = syslog_load(store, folder.path());

  const SyslogFilter every_entry;
  const SyslogView view(store, every_entry);
  for (auto at = view.syslog_view_next(store.before_first()); !view.at_end(at); at = view.syslog_view_next(at)) {
    const SyslogEventRecord record = view.syslog_view_record(*at.entry);
    syslog_csv_line(record, syslog_system_name(record.system_id),
                    syslog_component_name(record.system_id, record.component_id));
  }

  if (whole) {
    const std::string text = syslog_file_text(store, {});
    SyslogEventStore again;
    if (!syslog_parse_file_text(text, again) || syslog_file_text(again, {}) != text) std::abort();
  }
  fuzz::drain_debug_log();
  return 0;
}
