// Pacing of the performance reports and memory dumps.
#include "dataproc/thread/performance_reporting.h"

#include "options/options.h"
#include "platform/clock.h"

namespace {

// The data storage figures of this build: nothing measures them, so the
// storage reads as empty with a size of 2,000,000,000 bytes.
constexpr DiskUsage kDataStorage{0.0, 2000000000};

bool report_fills_message() { return opt::force_protobuf_field_map != 0 || opt::send_companion_data != 0; }

}  // namespace

PerformanceReporting::PerformanceReporting(int64_t now_us, ClockSource& clock)
    : memory_(now_us, clock), last_tick_(now_us), last_report_(now_us), last_memory_tick_(now_us) {}

std::shared_ptr<veltrin::event::PerformanceDataEvent> PerformanceReporting::step(int64_t now_us) {
  if (now_us - last_tick_ > kTickUs) {
    last_tick_ = now_us;
    stats_.scan_tasks();
  }
  if (now_us - last_memory_tick_ > kMemoryTickUs) {
    last_memory_tick_ = now_us;
    memory_.tick(now_us);
  }
  if (!report_due(now_us)) return nullptr;
  last_report_ = now_us;
  if (!report_fills_message()) {
    stats_.report(kDataStorage, nullptr);
    return nullptr;
  }
  auto event = std::make_shared<veltrin::event::PerformanceDataEvent>(now_us);
  stats_.report(kDataStorage, &event->message());
  return event;
}

bool PerformanceReporting::report_due(int64_t now_us) const {
  const int64_t since = now_us - last_report_;
  return since > kLongestReportIntervalUs || since > int64_t{opt::perf_interval} * kMicrosecondsPerSecond;
}
