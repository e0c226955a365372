// Walks the schema descriptors into the generator's model.
#include "ct_schema_model.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace veltrin::config::ctgen {
namespace {

namespace pb = google::protobuf;

// Type names are generated without a namespace, so they resolve just for messages that protobuf
// places in veltrin::config. build_schema_model rejects files of other packages.
constexpr const char* kWrappedPackage = "veltrin.config";

std::string lower_case(std::string text) {
  for (char& c : text) {
    // tolower is undefined for negative values, hence the detour through unsigned char. Protobuf's
    // C++ accessors are lower case, and the generated calls must match them.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

// A message's or enum's name inside the package, its nesting joined by '_'.
std::string nested_name(const pb::Descriptor* outer, std::string name) {
  // Works from the inside out: for C inside B inside A the name grows from C to B_C to A_B_C, the
  // name protobuf gives the C++ class.
  for (; outer != nullptr; outer = outer->containing_type()) {
    name = outer->name() + "_" + name;
  }
  return name;
}

std::string nested_name(const pb::Descriptor* message) {
  return nested_name(message->containing_type(), message->name());
}

std::string cpp_type(const pb::FieldDescriptor* field) {
  switch (field->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_BOOL:
      return "bool";
    case pb::FieldDescriptor::CPPTYPE_INT32:
      return "int32_t";
    case pb::FieldDescriptor::CPPTYPE_UINT32:
      return "uint32_t";
    case pb::FieldDescriptor::CPPTYPE_FLOAT:
      return "float";
    case pb::FieldDescriptor::CPPTYPE_DOUBLE:
      return "double";
    case pb::FieldDescriptor::CPPTYPE_STRING:
      return "std::string";
    case pb::FieldDescriptor::CPPTYPE_ENUM:
      return nested_name(field->enum_type()->containing_type(), field->enum_type()->name());
    // Treats whatever is left as a message. 64-bit integers would also come here with a null
    // message type, but add_message calls field_type first, and that throws for them.
    default:
      return nested_name(field->message_type());
  }
}

std::string wrapper_name(const pb::Descriptor* message) {
  const pb::Descriptor* outer = message->containing_type();
  // The CT prefix goes on the innermost name: Row becomes CTRow, and Row nested in Table becomes
  // Table_CTRow.
  return (outer == nullptr ? std::string() : nested_name(outer) + "_") + "CT" + message->name();
}

// Finer than cpp_type: it keeps int32 apart from sint32 and string from bytes, which share a C++
// type. Fixed-width and 64-bit integers are refused.
std::string field_type(const pb::FieldDescriptor* field) {
  switch (field->type()) {
    case pb::FieldDescriptor::TYPE_BOOL:
      return "kBool";
    case pb::FieldDescriptor::TYPE_INT32:
      return "kInt32";
    case pb::FieldDescriptor::TYPE_SINT32:
      return "kSInt32";
    case pb::FieldDescriptor::TYPE_ENUM:
      return "kEnum";
    case pb::FieldDescriptor::TYPE_UINT32:
      return "kUInt32";
    case pb::FieldDescriptor::TYPE_FLOAT:
      return "kFloat";
    case pb::FieldDescriptor::TYPE_DOUBLE:
      return "kDouble";
    case pb::FieldDescriptor::TYPE_STRING:
      return "kString";
    case pb::FieldDescriptor::TYPE_BYTES:
      return "kBytes";
    case pb::FieldDescriptor::TYPE_MESSAGE:
      return "kMessage";
    default:
      break;
  }
  throw std::runtime_error("field " + field->full_name() + " has a type the change-tracking layer does not carry");
}

void add_message(const pb::Descriptor* message, const SchemaNotes& notes, std::set<std::string>& noted_found,
                 SchemaModel& model) {
  // Nested types are added before the message itself, and the order of the generated tables and
  // classes follows from this.
  for (int i = 0; i < message->nested_type_count(); ++i) {
    add_message(message->nested_type(i), notes, noted_found, model);
  }
  SchemaMessage out{message, nested_name(message), wrapper_name(message), {}};
  const std::set<std::string>& range_tested = notes.range_tested_enums;
  for (int i = 0; i < message->field_count(); ++i) {
    const pb::FieldDescriptor* field = message->field(i);
    const bool noted = range_tested.count(field->full_name()) != 0;
    if (noted) {
      if (field->type() != pb::FieldDescriptor::TYPE_ENUM || field->is_repeated()) {
        throw std::runtime_error("range-tested note names " + field->full_name() + ", not a singular enum field");
      }
      // Remembered so that build_schema_model can detect notes that matched no field.
      noted_found.insert(field->full_name());
    }
    const std::string accessor = lower_case(field->name());
    // Braced values are evaluated from left to right, so field_type rejects an unsupported field
    // before cpp_type sees it.
    out.fields.push_back(
        {field, accessor, out.wrapper + "_" + accessor + "_fd", field_type(field), cpp_type(field), noted});
  }
  model.messages.push_back(std::move(out));
}

}  // namespace

SchemaNotes read_schema_notes(const std::string& notes_path) {
  std::ifstream in(notes_path);
  if (!in) {
    throw std::runtime_error("cannot read " + notes_path);
  }
  SchemaNotes notes;
  std::string line;
  // Counts blank and comment lines too, so the number in an error message matches the file.
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::string directive;
    std::string name;
    std::string rest;
    // A blank line fails the extraction, so front() is never called on an empty string.
    if (!(words >> directive) || directive.front() == '#') {
      continue;
    }
    // Demands exactly two words; a trailing comment on the line is an error as well. Repeated
    // names merge in the set.
    if (directive != "range_tested_enum" || !(words >> name) || (words >> rest)) {
      throw std::runtime_error(notes_path + ":" + std::to_string(number) + ": expected range_tested_enum <field>");
    }
    notes.range_tested_enums.insert(name);
  }
  return notes;
}

// The model keeps pointers to the pool's descriptors, so the pool must outlive it. The order of
// files sets the order of messages.
SchemaModel build_schema_model(const pb::DescriptorPool& pool, const std::vector<std::string>& files,
                               const SchemaNotes& notes) {
  SchemaModel model;
  std::set<std::string> noted_found;
  for (const std::string& name : files) {
    const pb::FileDescriptor* file = pool.FindFileByName(name);
    if (file == nullptr) {
      throw std::runtime_error("the descriptor set lacks " + name);
    }
    if (file->package() != kWrappedPackage) {
      throw std::runtime_error(name + " is not in the package " + kWrappedPackage);
    }
    // config/row.proto becomes config/row.pb.h.
    model.headers.push_back(name.substr(0, name.rfind('.')) + ".pb.h");
    for (int i = 0; i < file->message_type_count(); ++i) {
      add_message(file->message_type(i), notes, noted_found, model);
    }
  }
  // A misspelt or outdated note stops the run instead of silently leaving its field without the
  // range test.
  for (const std::string& name : notes.range_tested_enums) {
    if (noted_found.count(name) == 0) {
      throw std::runtime_error("a note names " + name + ", which the schemas lack");
    }
  }
  return model;
}

}  // namespace veltrin::config::ctgen
