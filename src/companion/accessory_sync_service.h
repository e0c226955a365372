// AccessorySyncService: the display's side of the accessory sync. It
// answers six bus events on its dispatcher ("vt-acc-sync", one event at a
// time in publication order) from what its delegate returns at that moment,
// and keeps no state of its own:
//   session open   after a pause of a second, the delegate's ASInfo with
//                  as_version 6 as 0xFEA57001, then sessionOpened;
//   sync start     the delegate's ASConfig as 0xFEA57003;
//   field list     the ASConfig to setASConfig; nothing sent;
//   field files    the delegate's ASFieldFile for the request as 0xFEA57006;
//   user name      the ASInfo to setASInfo; nothing sent;
//   field push     the pushed ASConfig as 0xFEA57011.
// A request refused when it was decoded (accessory_sync_events.h) is logged
// and dropped.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "companion/accessory_sync_service_delegate.h"
#include "event/subscriber.h"
#include "logging/loggable.h"
#include "logging/logger.h"

namespace veltrin::accessorysync::event {
class AccessorySyncStartEvent;
class AccessorySyncFieldListEvent;
class AccessorySyncFieldFilesRequestEvent;
class AccessorySyncUpdateUsernameEvent;
class AccessorySyncFieldPushEvent;
}  // namespace veltrin::accessorysync::event
namespace veltrin::mfi::event {
class SessionOpenEvent;
}

namespace veltrin::accessorysync {

class AccessorySyncService : public veltrin::event::Subscriber,
                             public veltrin::logging::Loggable,
                             public std::enable_shared_from_this<AccessorySyncService> {
 public:
  static constexpr char kLoggerName[] = "com.veltrin.sync.accessorysync.AccessorySyncService";
  static constexpr char kDispatcherName[] = "vt-acc-sync";
  static constexpr std::chrono::milliseconds kGreetingDelay{1000};
  static constexpr uint32_t kAsVersion = 6;

  // Waits the given time on the calling thread.
  using Pause = std::function<void(std::chrono::milliseconds)>;

  // The delegate is kept as long as the service, which a handler still
  // running keeps after its owner let it go.
  explicit AccessorySyncService(std::shared_ptr<AccessorySyncServiceDelegate> delegate, Pause pause = sleep);
  ~AccessorySyncService() override;
  AccessorySyncService(const AccessorySyncService&) = delete;
  AccessorySyncService& operator=(const AccessorySyncService&) = delete;

  // Subscribes the six handlers; owned by a shared pointer.
  void start();

  void processSyncStart(event::AccessorySyncStartEvent* event);
  void processSyncFieldList(event::AccessorySyncFieldListEvent* event);
  void processSyncFieldFilesRequest(event::AccessorySyncFieldFilesRequestEvent* event);
  void processSyncUpdateUsername(event::AccessorySyncUpdateUsernameEvent* event);
  void processSyncFieldPush(event::AccessorySyncFieldPushEvent* event);
  void processSessionOpen(mfi::event::SessionOpenEvent* event);

 private:
  static void sleep(std::chrono::milliseconds time);

  const std::shared_ptr<AccessorySyncServiceDelegate> delegate_;
  Pause pause_;
  veltrin::logging::Logger logger_;
};

}  // namespace veltrin::accessorysync
