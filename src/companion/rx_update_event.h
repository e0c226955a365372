// Announces a new or changed prescription of a field: the path of the
// prescription's file and the field's uuid.
#pragma once

#include <string>
#include <utility>

#include "event/event_object.h"

class RxUpdateEvent : public veltrin::event::EventWrapper<0xA0000001> {
 public:
  RxUpdateEvent() = default;
  RxUpdateEvent(std::string path, std::string field_uuid) : path_(std::move(path)), field_uuid_(std::move(field_uuid)) {}

  const std::string& path() const { return path_; }
  const std::string& fieldUuid() const { return field_uuid_; }

 private:
  std::string path_;
  std::string field_uuid_;
};
