// Writes the generated change-tracking code of a schema model into a folder:
// the descriptor classes, the field tables and the wrapper classes, each as a
// header and a source, and the descriptors' access to their fields.
#pragma once

#include <string>

#include "ct_schema_model.h"

namespace veltrin::config::ctgen {

// The files it writes, relative to the output folder.
inline constexpr const char* kGeneratedFiles[] = {
    "ct_generated/ct_descriptors.h",
    "ct_generated/ct_descriptors.cpp",
    "ct_generated/ct_field_tables.h",
    "ct_generated/ct_field_tables.cpp",
    "ct_generated/ct_wrappers.h",
    "ct_generated/ct_wrappers.cpp",
    "ct_generated/ct_descriptor_access.cpp",
    "ct_generated/ct_validation_tables.h",
    "ct_generated/ct_validation_tables.cpp",
};

// Throws std::runtime_error when a file cannot be written. A file whose
// content would not change is left as it is, so its dependants stay built.
void write_generated_code(const SchemaModel& model, const std::string& out_dir);

}  // namespace veltrin::config::ctgen
