// AccessorySyncFieldPushEvent: fields to push to the companion. Its own
// ASConfig holds one client with one farm, which addField fills; the
// message payload of the protobuf event stays empty.
#pragma once

#include "accessorysync.pb.h"
#include "event/event_object.h"

namespace veltrin::accessorysync::event {

class AccessorySyncFieldPushEvent : public veltrin::event::ProtobufEventWrapper<0xFEA57011, protobuf::ASConfig> {
 public:
  AccessorySyncFieldPushEvent();
  ~AccessorySyncFieldPushEvent() override;
  // The farm pointer points into the event's own message.
  AccessorySyncFieldPushEvent(const AccessorySyncFieldPushEvent&) = delete;
  AccessorySyncFieldPushEvent& operator=(const AccessorySyncFieldPushEvent&) = delete;

  // Appends a copy of the field to the one farm.
  void addField(const veltrin::protobuf::FieldConfig& field);
  const protobuf::ASConfig& pushed() const { return pushed_; }

 private:
  protobuf::ASConfig pushed_;
  veltrin::protobuf::FarmConfig* farm_;
};

}  // namespace veltrin::accessorysync::event
