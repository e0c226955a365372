/*
 * Sorts fields into roles by two tests, whether the field repeats and whether its message type is
 * in the model, and forms the type and table names that the writers must spell alike.
 */
#include "ct_field_roles.h"

namespace veltrin::config::ctgen {

const SchemaMessage* generated_child(const SchemaModel& model, const SchemaField& field) {
  for (const SchemaMessage& candidate : model.messages) {
    // Descriptors are compared by address; a scalar's null type matches no message.
    if (candidate.message == field.field->message_type()) {
      return &candidate;
    }
  }
  return nullptr;
}

Role role(const SchemaModel& model, const SchemaField& field) {
  const bool repeated = field.field->is_repeated();
  if (generated_child(model, field) == nullptr) {
    return repeated ? Role::kList : Role::kScalar;
  }
  return repeated ? Role::kElements : Role::kChild;
}

std::string list_element(const SchemaField& field) {
  return field.field->enum_type() != nullptr ? std::string("int") : field.cpp_type;
}

std::string table_name(const SchemaMessage& message) { return message.wrapper + "_table"; }

}  // namespace veltrin::config::ctgen
