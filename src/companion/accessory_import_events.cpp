// The providers of the companion's deliveries in the event factory.
#include "companion/accessory_import_events.h"

#include "event/auto_register_event_provider.h"

namespace veltrin::accessorysync::event {
namespace {

using veltrin::event::AutoRegisterEventProvider;

AutoRegisterEventProvider<AccessoryRxUpdateEvent> rx_update_provider("com.veltrin.sync.AccessoryRxUpdateEvent");
AutoRegisterEventProvider<AccessoryShapeFileInstallEvent> shape_file_provider(
    "com.veltrin.sync.AccessoryShapeFileInstallEvent");
AutoRegisterEventProvider<AccessoryPrescriptionBundleInstallEvent> bundle_provider(
    "com.veltrin.sync.AccessoryPrescriptionBundleInstallEvent");
AutoRegisterEventProvider<AccessorySystemConfigFileImportEvent> system_config_provider(
    "com.veltrin.sync.AccessorySystemConfigFileImportEvent");
AutoRegisterEventProvider<AccessoryPlantingConfigFileImportEvent> planting_config_provider(
    "com.veltrin.sync.AccessoryPlantingConfigFileImportEvent");
AutoRegisterEventProvider<AccessoryCropConfigFileImportEvent> crop_config_provider(
    "com.veltrin.sync.AccessoryCropConfigFileImportEvent");
AutoRegisterEventProvider<AccessorySwathCoverageFileImportEvent> swath_import_provider(
    "com.veltrin.sync.AccessorySwathCoverageFileImportEvent");
AutoRegisterEventProvider<AccessorySyncExportSwathCoverageMapRequestEvent> swath_export_provider(
    "com.veltrin.sync.AccessorySyncExportSwathCoverageMapRequestEvent");
AutoRegisterEventProvider<AccessorySyncCompleteEvent> sync_complete_provider(
    "com.veltrin.sync.AccessorySyncCompleteEvent");
AutoRegisterEventProvider<AccessoryFendrixsActivateEvent> fendrix_activate_provider(
    "com.veltrin.sync.AccessoryFendrixsActivateEvent");
AutoRegisterEventProvider<AccessoryFendrixsDeactivateEvent> fendrix_deactivate_provider(
    "com.veltrin.sync.AccessoryFendrixsDeactivateEvent");

}  // namespace

AccessoryRxUpdateEvent::~AccessoryRxUpdateEvent() = default;
AccessoryShapeFileInstallEvent::~AccessoryShapeFileInstallEvent() = default;
AccessoryPrescriptionBundleInstallEvent::~AccessoryPrescriptionBundleInstallEvent() = default;
AccessorySystemConfigFileImportEvent::~AccessorySystemConfigFileImportEvent() = default;
AccessoryPlantingConfigFileImportEvent::~AccessoryPlantingConfigFileImportEvent() = default;
AccessoryCropConfigFileImportEvent::~AccessoryCropConfigFileImportEvent() = default;
AccessorySwathCoverageFileImportEvent::~AccessorySwathCoverageFileImportEvent() = default;
AccessorySyncExportSwathCoverageMapRequestEvent::~AccessorySyncExportSwathCoverageMapRequestEvent() = default;
AccessorySyncCompleteEvent::~AccessorySyncCompleteEvent() = default;
AccessoryFendrixsActivateEvent::~AccessoryFendrixsActivateEvent() = default;
AccessoryFendrixsDeactivateEvent::~AccessoryFendrixsDeactivateEvent() = default;

}  // namespace veltrin::accessorysync::event
