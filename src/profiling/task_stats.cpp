// The PERF columns of one task.
#include "profiling/task_stats.h"

#include <cinttypes>

#include "options/options.h"
#include "profiling/performance_data_message.h"
#include "util/string_printf.h"

namespace {

// Thread columns show the 3-sample average when reports come every 3 s or
// more often.
bool short_thread_columns() { return opt::perf_interval <= 3; }

}  // namespace

// Appends no separator; the caller joins the columns. Header and values test the same name and the
// same short_thread_columns(), so a change of perf_interval between them would put values under
// the wrong label.
void TaskStats::append_header(std::string& text) const {
  if (name.empty()) {
    text += "PERF;CPU30;IDLE30;MEM;LOAD1;FMEM;TSWAP";
    return;
  }
  std::string column;
  string_printf(&column, short_thread_columns() ? "%s-3" : "%s-30", (command.empty() ? name : command).c_str());
  text += column;
}

// The order and number of the process figures must match the fixed header text in append_header.
void TaskStats::append_values(std::string& text) const {
  std::string column;
  if (name.empty()) {
    string_printf(&column, "PERF;%.2f;%.2f;%.2f;%.2f;%" PRIu64 ";%" PRIu64, static_cast<double>(cpu_30),
                  static_cast<double>(idle_30), static_cast<double>(memory_mb), static_cast<double>(load_1),
                  free_memory, swap);
  } else {
    string_printf(&column, "%.2f", static_cast<double>(short_thread_columns() ? cpu_3 : cpu_30));
  }
  text += column;
}

// Sets only the figures a task has; the communication and disk members of the sample are left as
// they were, for the caller to fill.
void TaskStats::fill_sample(PerformanceSample& sample) const {
  sample.cpu30 = cpu_30;
  sample.idle30 = idle_30;
  sample.memory_mib = memory_mb;
  sample.free_memory_bytes = free_memory;
  sample.swap_bytes = swap;
  sample.load1 = load_1;
  sample.load5 = load_5;
  sample.load15 = load_15;
}
