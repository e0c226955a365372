// The validated setters of a field's kDose and insecticide prescriptions: a
// name (empty: none) and one attribute text per entry, each of at most 63
// printable characters. A set name must be the field's seeding
// prescription when that is set (and, for insecticide, its kDose
// prescription when that is set). Assigning or removing the prescription of
// the selected field switches that rate to automatic or manual through the
// store's links once the store's lock is released. Results: the save's
// result, 0 after a refusal with one translated message in *error when
// error is given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace FieldConfig {

// An insecticide prescription that no longer matches is dropped and
// reported through insecticide_removed when given.
int32_t set_field_kdose_prescription(const std::string& uuid, const std::string& name,
                                     const std::vector<std::string>& attributes, std::string* error,
                                     bool* insecticide_removed);
int32_t set_field_insecticide_prescription(const std::string& uuid, const std::string& name,
                                           const std::vector<std::string>& attributes, std::string* error);

}  // namespace FieldConfig
