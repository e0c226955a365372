#include "comm/datasets/status_report.h"

#include <algorithm>
#include <cstdarg>

#include "PlanterConfig.pb.h"
#include "comm/datasets/data_set.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/string_printf.h"

namespace Comm {

int configured_row_count(const veltrin::config::PlanterConfig& config) {
  return static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), kDataSetRows));
}

StatusLine::StatusLine(const char* title) : active_(opt::d_srm != 0 || opt::d_detailed_log != 0) {
  if (active_) text_ = title;
}

void StatusLine::append(const char* format, ...) {
  if (!active_) return;
  std::string piece;
  va_list args;
  va_start(args, format);
  vstring_printf(&piece, format, args);
  va_end(args);
  text_ += piece;
}

void StatusLine::write() const {
  if (active_) debug_printf(DLOG_TS "%s\n", get_current_time_us(), text_.c_str());
}

}  // namespace Comm
