// The performance reports and memory dumps.
#include "dataproc/thread/performance_reporting.h"

namespace {

// The data storage figures of this build: nothing measures them, so the
// storage reads as empty with a size of 2,000,000,000 bytes.
constexpr DiskUsage kDataStorage{0.0, 2000000000};

}  // namespace

PerformanceReporting::PerformanceReporting(int64_t now_us, ClockSource& clock) : memory_(now_us, clock) {}

std::shared_ptr<veltrin::event::PerformanceDataEvent> PerformanceReporting::report(bool with_event, int64_t now_us) {
  if (!with_event) {
    stats_.report(kDataStorage, nullptr);
    return nullptr;
  }
  auto event = std::make_shared<veltrin::event::PerformanceDataEvent>(now_us);
  stats_.report(kDataStorage, &event->message());
  return event;
}
