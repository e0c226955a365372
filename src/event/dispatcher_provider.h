// DispatcherProvider: the bus dispatchers by name. The first request for a
// name creates a ThreadedQueueDispatcher and starts its thread; dispatchers
// are kept until the process ends, and shut down then in name order.
// Any thread may ask for dispatchers.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "event/dispatcher.h"

namespace veltrin::event {

class DispatcherProvider {
 public:
  static DispatcherProvider& instance();

  virtual ~DispatcherProvider();
  DispatcherProvider(const DispatcherProvider&) = delete;
  DispatcherProvider& operator=(const DispatcherProvider&) = delete;

  // The dispatcher of the name, created and started on the first request.
  DispatcherPtr getDispatcher(const std::string& name);

  // Every dispatcher, in ascending byte order of the names.
  std::vector<DispatcherPtr> getDispatchers();

 private:
  DispatcherProvider() = default;

  std::mutex mutex_;
  std::map<std::string, DispatcherPtr> dispatchers_;
};

}  // namespace veltrin::event
