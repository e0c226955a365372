// The identity of one field of the change-tracking layer: one process-wide
// descriptor object per field, named <wrapper>_<field>_fd and generated from
// the schemas. Descriptors are compared and kept in sets by address; the
// message name and number alone do not identify a field (four messages are
// named "Row").
#pragma once

#include <string>
#include <utility>

namespace veltrin::config {

class CTField {
 public:
  CTField(const CTField&) = delete;
  CTField& operator=(const CTField&) = delete;

  // The short name of the message type that declares the field.
  const std::string message_name;
  const int field_number;

 protected:
  CTField(std::string name, int number) : message_name(std::move(name)), field_number(number) {}
  ~CTField() = default;
};

}  // namespace veltrin::config
