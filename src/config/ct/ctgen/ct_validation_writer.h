// The generated part of validation: each wrapper's visitor and walker
// members, and per message a table of its fields' typed steps over the
// templates of config/validation/ct_field_steps.h.
#pragma once

#include <sstream>
#include <string>

#include "ct_schema_model.h"

namespace veltrin::config::ctgen {

// The declarations inside a wrapper class.
void write_validation_members(const SchemaModel& model, const SchemaMessage& message, std::ostringstream& out);
std::string validation_tables_header(const SchemaModel& model);
std::string validation_tables_source(const SchemaModel& model);

}  // namespace veltrin::config::ctgen
