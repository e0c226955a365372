// The companion's deliveries to import, as bus events built by the event
// factory from the frames of a paired session (ids of
// companion_message_ids.h). A file event names a file the display received;
// its importer checks where the file lies before it reads or deletes it.
// A request that carries a message takes it only when its bytes decode
// whole, and accepted() tells.
#pragma once

#include "accessorysync.pb.h"
#include "companion/companion_message_ids.h"
#include "companion/file_transfer_events.h"
#include "event/event_object.h"
#include "filetransfer.pb.h"

namespace veltrin::accessorysync::event {

// A delivered file: the message's path.
template <uint32_t Id>
class DeliveredFileEvent
    : public veltrin::filetransfer::event::FileTransferMessageEvent<Id,
                                                                    veltrin::filetransfer::protobuf::FileTransferPath> {
 public:
  DeliveredFileEvent() = default;
  explicit DeliveredFileEvent(const std::string& path) { this->message().set_path(path); }
  const std::string& path() const { return this->message().path(); }
};

namespace ids = veltrin::companion;

class AccessoryRxUpdateEvent : public DeliveredFileEvent<ids::kRxUpdateId> {
 public:
  using DeliveredFileEvent::DeliveredFileEvent;
  ~AccessoryRxUpdateEvent() override;
};
class AccessoryShapeFileInstallEvent : public DeliveredFileEvent<ids::kShapeFileInstallId> {
 public:
  using DeliveredFileEvent::DeliveredFileEvent;
  ~AccessoryShapeFileInstallEvent() override;
};
class AccessoryPrescriptionBundleInstallEvent : public DeliveredFileEvent<ids::kPrescriptionBundleInstallId> {
 public:
  using DeliveredFileEvent::DeliveredFileEvent;
  ~AccessoryPrescriptionBundleInstallEvent() override;
};
class AccessorySystemConfigFileImportEvent : public DeliveredFileEvent<ids::kSystemConfigImportId> {
 public:
  using DeliveredFileEvent::DeliveredFileEvent;
  ~AccessorySystemConfigFileImportEvent() override;
};
class AccessoryPlantingConfigFileImportEvent : public DeliveredFileEvent<ids::kPlantingConfigImportId> {
 public:
  using DeliveredFileEvent::DeliveredFileEvent;
  ~AccessoryPlantingConfigFileImportEvent() override;
};
class AccessoryCropConfigFileImportEvent : public DeliveredFileEvent<ids::kCropConfigImportId> {
 public:
  using DeliveredFileEvent::DeliveredFileEvent;
  ~AccessoryCropConfigFileImportEvent() override;
};
class AccessorySwathCoverageFileImportEvent : public DeliveredFileEvent<ids::kSwathCoverageImportId> {
 public:
  using DeliveredFileEvent::DeliveredFileEvent;
  ~AccessorySwathCoverageFileImportEvent() override;
};

class AccessorySyncExportSwathCoverageMapRequestEvent
    : public veltrin::event::EventWrapper<ids::kSwathCoverageExportRequestId> {
 public:
  AccessorySyncExportSwathCoverageMapRequestEvent() = default;
  ~AccessorySyncExportSwathCoverageMapRequestEvent() override;
};
class AccessorySyncCompleteEvent : public veltrin::event::EventWrapper<ids::kSyncCompleteId> {
 public:
  AccessorySyncCompleteEvent() = default;
  ~AccessorySyncCompleteEvent() override;
};

class AccessoryFendrixsActivateEvent
    : public veltrin::filetransfer::event::FileTransferMessageEvent<ids::kFendrixActivateId, protobuf::ASFendrix> {
 public:
  AccessoryFendrixsActivateEvent() = default;
  ~AccessoryFendrixsActivateEvent() override;
};
class AccessoryFendrixsDeactivateEvent : public veltrin::event::EventWrapper<ids::kFendrixDeactivateId> {
 public:
  AccessoryFendrixsDeactivateEvent() = default;
  ~AccessoryFendrixsDeactivateEvent() override;
};

}  // namespace veltrin::accessorysync::event
