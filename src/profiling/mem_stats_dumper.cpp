// Memory map dumps on a 5-minute grid.
#include "profiling/mem_stats_dumper.h"

#include <glib.h>

#include <ctime>
#include <string>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "platform/local_time.h"
#include "util/file_utils.h"
#include "util/string_printf.h"

namespace {

constexpr char kMemoryMap[] = "/proc/self/smaps";
// The process umask still takes bits away from this mode.
constexpr int kFolderMode = 0777;

// The local calendar time as "YYYY_MM_DD_HH_MM"; empty when it cannot be had.
std::string minute_stamp(int64_t wall_us) {
  const auto seconds = static_cast<std::time_t>(wall_us / 1000000);
  std::tm local{};
  char text[128] = {};
  if (!local_time(seconds, &local)) return {};
  if (std::strftime(text, sizeof text, "%Y_%m_%d_%H_%M", &local) == 0) return {};
  return text;
}

}  // namespace

MemStatsDumper::MemStatsDumper(int64_t now_us, ClockSource& clock) : next_dump_(now_us), clock_(&clock) {}

void MemStatsDumper::set_enabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (on) {
    debug_printf(DLOG_TS "Enabling memory stats\n", get_current_time_us());
  } else {
    debug_printf(DLOG_TS "Disabling memory stats\n", get_current_time_us());
  }
}

void MemStatsDumper::tick(int64_t now_us) {
  // Either switch is enough. While both are off next_dump_ stands still, so the first tick after
  // switching on dumps at once if that slot has passed.
  if (!enabled_ && opt::d_mem_stats == 0) return;
  if (now_us < next_dump_) return;
  // Moves to the first slot after now without leaving the grid: 700 seconds past the slot, 700 /
  // 300 + 1 = 3 periods are added, making the next one 900. This happens before dump(), so a
  // failed dump waits for the next slot instead of retrying on each tick.
  next_dump_ += ((now_us - next_dump_) / kDumpPeriodUs + 1) * kDumpPeriodUs;
  dump();
}

void MemStatsDumper::dump() {
  // An existing folder counts as success, so this can run before each dump.
  if (g_mkdir_with_parents(kMemStatsFolder, kFolderMode) != 0) {
    debug_printf(DLOG_TS "Error creating directory ./memstats\n", get_current_time_us());
    return;
  }
  std::string path;
  string_printf(&path, "%s/stats_%s.log", kMemStatsFolder, minute_stamp(clock_->wall_us()).c_str());
  copy_file(kMemoryMap, path);
}
