// The identity of one field of the change-tracking layer: one process-wide
// descriptor object per field, named <wrapper>_<field>_fd and generated from
// the schemas. Descriptors are compared and kept in sets by address; the
// message name and number alone do not identify a field (four messages are
// named "Row"). Each also reads and writes its field's change in a wrapper
// of its message, the value carried type-erased.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace veltrin::config {

class CTMessage;
struct CTFieldValueBase;

class CTField {
 public:
  CTField(const CTField&) = delete;
  CTField& operator=(const CTField&) = delete;

  // What the wrapper's change holds for the field, never the base's value;
  // empty when the change leaves the field alone.
  virtual std::shared_ptr<CTFieldValueBase> get(CTMessage* wrapper) const = 0;
  // Writes the value into the wrapper's change; an empty value does nothing.
  virtual void set(CTMessage* wrapper, std::shared_ptr<CTFieldValueBase> value) const = 0;
  // Drops the field from the wrapper's change; the base shows through again.
  virtual void clear(CTMessage* wrapper) const = 0;

  // The short name of the message type that declares the field.
  const std::string message_name;
  const int field_number;

 protected:
  CTField(std::string name, int number) : message_name(std::move(name)), field_number(number) {}
  ~CTField() = default;
};

}  // namespace veltrin::config
