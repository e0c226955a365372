// One table per configuration message, generated from the schemas: its
// fields in declaration order with their kind, value type, presence test,
// descriptor and the table of their message type. Walkers, limits and
// validation read the tree through these tables instead of per-field code.
#pragma once

#include <span>

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

namespace veltrin::config {

class CTField;
struct CTMessageTable;

// The schema type of a field; int32, sint32 and enum fields all carry int
// values, string and bytes fields std::string values.
enum class CTFieldType { kBool, kInt32, kSInt32, kEnum, kUInt32, kFloat, kDouble, kString, kBytes, kMessage };

// The C++ type of a field's values (of its elements for a list).
enum class CTValueType { kBool, kInt, kUnsigned, kFloat, kDouble, kString, kMessage };

constexpr CTValueType ct_value_type(CTFieldType type) {
  switch (type) {
    case CTFieldType::kBool:
      return CTValueType::kBool;
    case CTFieldType::kInt32:
    case CTFieldType::kSInt32:
    case CTFieldType::kEnum:
      return CTValueType::kInt;
    case CTFieldType::kUInt32:
      return CTValueType::kUnsigned;
    case CTFieldType::kFloat:
      return CTValueType::kFloat;
    case CTFieldType::kDouble:
      return CTValueType::kDouble;
    case CTFieldType::kString:
    case CTFieldType::kBytes:
      return CTValueType::kString;
    case CTFieldType::kMessage:
      break;
  }
  return CTValueType::kMessage;
}

struct CTFieldInfo {
  const char* name;  // the schema's spelling
  int number;
  CTFieldType type;
  bool repeated;
  // Whether an enum setter tests the number against its enumeration and
  // keeps the field silently when it is undeclared (the schema notes).
  bool range_tested;
  const CTField* (*descriptor)();
  // The field's presence bit in a message of the table's type; null for lists.
  bool (*present)(const google::protobuf::Message&);
  // The table of the field's message type; null for scalars.
  const CTMessageTable* child;
  // Copies the field's value from one message of the table's type into
  // another through the typed accessors; null for lists and sub-messages.
  void (*copy)(const google::protobuf::Message& from, google::protobuf::Message& to);

  CTValueType value_type() const { return ct_value_type(type); }
};

struct CTMessageTable {
  const char* wrapper_name;
  const google::protobuf::Descriptor* (*message)();
  std::span<const CTFieldInfo> fields;
};

}  // namespace veltrin::config
