// The performance reports and memory dumps.
#include "dataproc/thread/performance/performance_reporting.h"

// The starting time goes to the memory statistics alone.
PerformanceReporting::PerformanceReporting(int64_t now_us, ClockSource& clock) : memory_(now_us, clock) {}

std::shared_ptr<veltrin::event::PerformanceDataEvent> PerformanceReporting::report(const DiskUsage& disk,
                                                                                   bool with_event, int64_t now_us) {
  // The report is made either way; without an event there is simply no message to fill.
  if (!with_event) {
    stats_.report(disk, nullptr);
    return nullptr;
  }
  auto event = std::make_shared<veltrin::event::PerformanceDataEvent>(now_us);
  // Filled before the event is returned, so whoever publishes it passes on a complete message.
  stats_.report(disk, &event->message());
  return event;
}
