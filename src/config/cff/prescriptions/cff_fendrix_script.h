// Whether a field's seeding prescription is a Fendrix script, a map that
// the companion application delivered (its reference begins "S/").
#pragma once

namespace veltrin::protobuf {
class FieldConfig;
}

namespace FieldConfig {

bool cff_field_has_fendrix_script(const veltrin::protobuf::FieldConfig& field);

}  // namespace FieldConfig
