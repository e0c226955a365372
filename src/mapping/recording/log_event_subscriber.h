// LogEventSubscriber: the companion link's log file "./log/orv_mfi.log".
// Each link log event appends "<wall-clock usec> <lat>,<lon> YES|NO <n>"
// with the planter's last position (0,0 before the first one), flushed at
// once. Both handlers run on the "vt-default" dispatcher.
#pragma once

#include <fstream>
#include <memory>

#include "event/initializer.h"
#include "event/subscriber_helper.h"
#include "platform/clock_source.h"

namespace veltrin::mfi {
class MFiLogEvent;
}
namespace veltrin::event {
class SystemLocationDataEvent;
}

namespace veltrin::subscriber {

class LogEventSubscriber : public event::SubscriberHelper,
                           public event::Initializer,
                           public std::enable_shared_from_this<LogEventSubscriber> {
 public:
  static constexpr char kLogPath[] = "./log/orv_mfi.log";
  static constexpr char kDispatcherName[] = "vt-default";

  explicit LogEventSubscriber(ClockSource& clock = system_clock_source());
  ~LogEventSubscriber() override;

  // Subscribes both handlers.
  void preInitialize() override;
  void initialize() override {}

  void processLogEvent(mfi::MFiLogEvent* event);
  void processLocation(event::SystemLocationDataEvent* event);

 private:
  ClockSource& clock_;
  std::ofstream log_;
  double latitude_ = 0;
  double longitude_ = 0;
};

}  // namespace veltrin::subscriber
