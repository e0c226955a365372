// PlantingSyncInitializer: the companion services of the running program,
// made in the start-up passes: the gateway, with the program's gateway
// links, and the accessory sync service with the gateway as its delegate.
// Both end with it; the service goes first.
#pragma once

#include <memory>

namespace veltrin::subscriber {
class CompanionAppGateway;
}
namespace veltrin::accessorysync {
class AccessorySyncService;
}

namespace veltrin::companion {

class PlantingSyncInitializer {
 public:
  PlantingSyncInitializer();
  ~PlantingSyncInitializer();
  PlantingSyncInitializer(const PlantingSyncInitializer&) = delete;
  PlantingSyncInitializer& operator=(const PlantingSyncInitializer&) = delete;

  void preInitialize() {}
  // Makes the gateway and starts the service.
  void initialize();
  void postInitialize() {}

 private:
  std::shared_ptr<subscriber::CompanionAppGateway> gateway_;
  std::shared_ptr<accessorysync::AccessorySyncService> service_;
};

}  // namespace veltrin::companion
