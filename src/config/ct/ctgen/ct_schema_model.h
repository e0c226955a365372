// The generator's view of the configuration schemas: every message of the
// wrapped files in the order the generated code declares them (nested
// messages before the message that holds them), each with its fields in
// declaration order and the names the generated code gives them.
#pragma once

#include <google/protobuf/descriptor.h>

#include <set>
#include <string>
#include <vector>

namespace veltrin::config::ctgen {

struct SchemaField {
  const google::protobuf::FieldDescriptor* field;
  std::string accessor;    // protoc's lower-case name: strain_top_gain_lbpv
  std::string descriptor;  // <wrapper>_<accessor>_fd
  std::string type;        // CTFieldType enumerator: kFloat
  std::string cpp_type;    // the typed accessors' type: float, PlanterConfig_ActiveRows
  bool range_tested;
};

struct SchemaMessage {
  const google::protobuf::Descriptor* message;
  std::string cpp_class;  // PlanterConfig_PlanterSensors_Load_Row
  std::string wrapper;    // PlanterConfig_PlanterSensors_Load_CTRow
  std::vector<SchemaField> fields;
};

struct SchemaModel {
  std::vector<std::string> headers;  // the generated protobuf headers: "PlanterConfig.pb.h"
  std::vector<SchemaMessage> messages;
};

// What the notes file adds to the schemas, by full name.
struct SchemaNotes {
  std::set<std::string> range_tested_enums;
};

// Throws std::runtime_error naming a line it cannot read.
SchemaNotes read_schema_notes(const std::string& notes_path);

// Builds the model of the named files of the pool, in the order given;
// throws std::runtime_error for a missing file, a file outside the package
// veltrin.config, a field type the layer does not carry, or a range-tested
// note that names no enum field.
SchemaModel build_schema_model(const google::protobuf::DescriptorPool& pool, const std::vector<std::string>& files,
                               const SchemaNotes& notes);

}  // namespace veltrin::config::ctgen
