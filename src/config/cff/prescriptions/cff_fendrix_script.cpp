/*
 * Decides from the start of the prescription name alone; an empty name gives false.
 */
#include "config/cff/prescriptions/cff_fendrix_script.h"

#include "ClientFarmFieldConfig.pb.h"

namespace FieldConfig {

bool cff_field_has_fendrix_script(const veltrin::protobuf::FieldConfig& field) {
  return field.prescription_name().rfind("S/", 0) == 0;
}

}  // namespace FieldConfig
