// Decoding and checking the accessory sync requests, and their providers
// in the event factory.
#include "companion/accessory_sync_events.h"

#include "companion/accessory_sync_checks.h"
#include "companion/protobuf_utils.h"
#include "event/auto_register_event_provider.h"

namespace veltrin::accessorysync::event {
namespace {

using veltrin::event::AutoRegisterEventProvider;

AutoRegisterEventProvider<AccessorySyncStartEvent> start_provider("com.veltrin.sync.AccessorySyncStartEvent");
AutoRegisterEventProvider<AccessorySyncFieldListEvent> field_list_provider(
    "com.veltrin.sync.AccessorySyncFieldListEvent");
AutoRegisterEventProvider<AccessorySyncFieldFilesRequestEvent> field_files_provider(
    "com.veltrin.sync.AccessorySyncFieldFilesRequestEvent");
AutoRegisterEventProvider<AccessorySyncUpdateUsernameEvent> user_name_provider(
    "com.veltrin.sync.AccessorySyncUpdateUsernameEvent");

}  // namespace

template <uint32_t Id, typename Msg>
void CheckedRequestEvent<Id, Msg>::deserialize(ByteBuffer& buffer) {
  Msg& message = this->message();
  accepted_ = veltrin::protobuf::utils::ProtobufUtils::parseFromBuffer(buffer, message) &&
              veltrin::companion::is_acceptable(message);
  if (!accepted_) message.Clear();
}

template class CheckedRequestEvent<veltrin::companion::kSyncFieldListId, protobuf::ASConfig>;
template class CheckedRequestEvent<veltrin::companion::kSyncFieldFilesRequestId, protobuf::ASFieldRequest>;
template class CheckedRequestEvent<veltrin::companion::kSyncUserNameId, protobuf::ASInfo>;

AccessorySyncStartEvent::~AccessorySyncStartEvent() = default;
AccessorySyncFieldListEvent::~AccessorySyncFieldListEvent() = default;
AccessorySyncFieldFilesRequestEvent::~AccessorySyncFieldFilesRequestEvent() = default;
AccessorySyncUpdateUsernameEvent::~AccessorySyncUpdateUsernameEvent() = default;

}  // namespace veltrin::accessorysync::event
