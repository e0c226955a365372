// The companion link's log file.
#include "mapping/recording/log_event_subscriber.h"

#include "companion/mfi_log_event.h"
#include "dataproc/events/system_location_data_event.h"
#include "event/event_bus.h"
#include "io/file.h"

namespace veltrin::subscriber {

LogEventSubscriber::LogEventSubscriber(ClockSource& clock) : clock_(clock) {
  const veltrin::io::File folder("./log");
  if (!folder.exists()) folder.makeDirectories();
  log_.open(kLogPath, std::ios::out | std::ios::app);
}

LogEventSubscriber::~LogEventSubscriber() { veltrin::event::EventBus::instance().unsubscribeAll(this); }

void LogEventSubscriber::preInitialize() {
  veltrin::event::EventBus& bus = veltrin::event::EventBus::instance();
  const std::shared_ptr<LogEventSubscriber> self = shared_from_this();
  bus.subscribe<mfi::MFiLogEvent>(self, &LogEventSubscriber::processLogEvent, kDispatcherName);
  bus.subscribe<event::SystemLocationDataEvent>(self, &LogEventSubscriber::processLocation, kDispatcherName);
}

void LogEventSubscriber::processLocation(event::SystemLocationDataEvent* event) {
  const auto& location = event->message().gps().location();
  latitude_ = location.latitude();
  longitude_ = location.longitude();
}

void LogEventSubscriber::processLogEvent(mfi::MFiLogEvent* event) {
  if (!log_.is_open()) return;
  log_ << clock_.wall_us() << ' ' << latitude_ << ',' << longitude_ << ' ' << (event->flag() ? "YES" : "NO") << ' '
       << event->value() << '\n';
  log_.flush();
}

}  // namespace veltrin::subscriber
