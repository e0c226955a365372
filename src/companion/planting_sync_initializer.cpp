#include "companion/planting_sync_initializer.h"

#include "companion/accessory_sync_service.h"
#include "companion/companion_app_gateway.h"
#include "companion/companion_gateway_links.h"

namespace veltrin::companion {

PlantingSyncInitializer::PlantingSyncInitializer() = default;

PlantingSyncInitializer::~PlantingSyncInitializer() {
  service_.reset();
  gateway_.reset();
}

void PlantingSyncInitializer::initialize() {
  if (gateway_) return;
  gateway_ = subscriber::CompanionAppGateway::create(companion_gateway_links());
  service_ = std::make_shared<accessorysync::AccessorySyncService>(gateway_.get());
  service_->start();
}

}  // namespace veltrin::companion
