#include "companion/accessory_sync_field_push_event.h"

namespace veltrin::accessorysync::event {

AccessorySyncFieldPushEvent::AccessorySyncFieldPushEvent()
    : farm_(pushed_.mutable_cff_config()->add_client()->add_farm()) {}

AccessorySyncFieldPushEvent::~AccessorySyncFieldPushEvent() = default;

void AccessorySyncFieldPushEvent::addField(const veltrin::protobuf::FieldConfig& field) {
  *farm_->add_field() = field;
}

}  // namespace veltrin::accessorysync::event
