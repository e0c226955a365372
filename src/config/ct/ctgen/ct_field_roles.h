// How the generated code holds and names each field of the schema model,
// shared by the writers of the wrappers, tables and validation tables.
#pragma once

#include <string>

#include "ct_schema_model.h"

namespace veltrin::config::ctgen {

// How a wrapper holds a field.
enum class Role { kScalar, kChild, kList, kElements };

// The wrapper class of a field's message; null for a scalar.
const SchemaMessage* generated_child(const SchemaModel& model, const SchemaField& field);
Role role(const SchemaModel& model, const SchemaField& field);
// The element type of a scalar list, as protobuf stores it.
std::string list_element(const SchemaField& field);
std::string table_name(const SchemaMessage& message);

}  // namespace veltrin::config::ctgen
