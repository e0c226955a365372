// Events of the field summary and the downforce control.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "FieldMapData.pb.h"
#include "event/event_object.h"
#include "fieldmap/field_map_header_info.h"

namespace veltrin::event {

class NimbrelDataEvent : public ProtobufEventWrapper<0xE0000024, protobuf::NimbrelData> {};

// Asks the field-map writer to write one field summary file; the completion
// gets null for success or the error text.
class FieldMapSummaryDataEvent : public EventWrapper<0xE0000049> {
 public:
  using Completion = std::function<void(const std::string* error)>;

  FieldMapSummaryDataEvent() = default;
  FieldMapSummaryDataEvent(int32_t number, uint8_t sidedress, FieldMapHeaderInfo header, std::string bytes,
                           Completion completion)
      : number_(number),
        sidedress_(sidedress),
        header_(std::move(header)),
        bytes_(std::move(bytes)),
        completion_(std::move(completion)) {}

  int32_t number() const { return number_; }
  uint8_t sidedress() const { return sidedress_; }
  const FieldMapHeaderInfo& header() const { return header_; }
  const std::string& bytes() const { return bytes_; }
  const Completion& completion() const { return completion_; }

 private:
  int32_t number_ = 0;
  uint8_t sidedress_ = 0;
  FieldMapHeaderInfo header_;
  std::string bytes_;
  Completion completion_;
};

}  // namespace veltrin::event
