// The accessory sync requests of a companion as bus events. The event
// factory builds them from the frames of a paired session (ids of
// companion_message_ids.h). A request that carries a message takes it only
// when its bytes decode whole and it passes is_acceptable
// (accessory_sync_checks.h); accepted() tells, and a refused one holds an
// empty message.
#pragma once

#include "accessorysync.pb.h"
#include "companion/companion_message_ids.h"
#include "event/event_object.h"

namespace veltrin::accessorysync::event {

class AccessorySyncStartEvent : public veltrin::event::EventWrapper<veltrin::companion::kSyncStartId> {
 public:
  AccessorySyncStartEvent() = default;
  ~AccessorySyncStartEvent() override;
};

// A request carrying a message of type Msg.
template <uint32_t Id, typename Msg>
class CheckedRequestEvent : public veltrin::event::ProtobufEventWrapper<Id, Msg> {
 public:
  void deserialize(ByteBuffer& buffer) override;
  bool accepted() const { return accepted_; }

 private:
  bool accepted_ = false;
};

extern template class CheckedRequestEvent<veltrin::companion::kSyncFieldListId, protobuf::ASConfig>;
extern template class CheckedRequestEvent<veltrin::companion::kSyncFieldFilesRequestId, protobuf::ASFieldRequest>;
extern template class CheckedRequestEvent<veltrin::companion::kSyncUserNameId, protobuf::ASInfo>;

class AccessorySyncFieldListEvent
    : public CheckedRequestEvent<veltrin::companion::kSyncFieldListId, protobuf::ASConfig> {
 public:
  AccessorySyncFieldListEvent() = default;
  ~AccessorySyncFieldListEvent() override;
};

class AccessorySyncFieldFilesRequestEvent
    : public CheckedRequestEvent<veltrin::companion::kSyncFieldFilesRequestId, protobuf::ASFieldRequest> {
 public:
  AccessorySyncFieldFilesRequestEvent() = default;
  ~AccessorySyncFieldFilesRequestEvent() override;
};

class AccessorySyncUpdateUsernameEvent
    : public CheckedRequestEvent<veltrin::companion::kSyncUserNameId, protobuf::ASInfo> {
 public:
  AccessorySyncUpdateUsernameEvent() = default;
  ~AccessorySyncUpdateUsernameEvent() override;
};

}  // namespace veltrin::accessorysync::event
