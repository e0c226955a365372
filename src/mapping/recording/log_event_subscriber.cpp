// The companion link's log file.
#include "mapping/recording/log_event_subscriber.h"

#include "companion/mfi_log_event.h"
#include "dataproc/events/system_location_data_event.h"
#include "event/event_bus.h"
#include "io/file.h"

namespace veltrin::subscriber {

// The folder is made before the open because an output stream creates a missing file but not a
// missing folder. Append mode keeps the lines of earlier runs.
LogEventSubscriber::LogEventSubscriber(ClockSource& clock) : SubscriberHelper(kDispatcherName), clock_(clock) {
  const veltrin::io::File folder("./log");
  if (!folder.exists()) folder.makeDirectories();
  log_.open(kLogPath, std::ios::out | std::ios::app);
}

LogEventSubscriber::~LogEventSubscriber() { veltrin::event::EventBus::instance().unsubscribeAll(this); }

void LogEventSubscriber::preInitialize() {
  subscribe(&LogEventSubscriber::processLogEvent);
  subscribe(&LogEventSubscriber::processLocation);
}

// Keeps just the position; a log line shows the one from the last location event handled before
// it.
void LogEventSubscriber::processLocation(event::SystemLocationDataEvent* event) {
  const auto& location = event->message().gps().location();
  latitude_ = location.latitude();
  longitude_ = location.longitude();
}

void LogEventSubscriber::processLogEvent(mfi::MFiLogEvent* event) {
  // When the constructor's open failed, log events are dropped here, since nothing opens the file
  // again.
  if (!log_.is_open()) return;
  log_ << clock_.wall_us() << ' ' << latitude_ << ',' << longitude_ << ' ' << (event->flag() ? "YES" : "NO") << ' '
       << event->value() << '\n';
  log_.flush();
}

}  // namespace veltrin::subscriber
