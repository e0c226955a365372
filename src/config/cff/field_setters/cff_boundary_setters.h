// The validated setters of a field's boundary and sidedress boundary: a
// name and an attribute of at most 63 printable characters each. Results:
// the save's result, 0 after a refusal with one translated message in
// *error when error is given.
#pragma once

#include <cstdint>
#include <string>

namespace FieldConfig {

int32_t set_field_boundary(const std::string& uuid, const std::string& name, const std::string& attribute,
                           std::string* error);
int32_t set_field_sidedress_boundary(const std::string& uuid, const std::string& name, const std::string& attribute,
                                     std::string* error);

}  // namespace FieldConfig
