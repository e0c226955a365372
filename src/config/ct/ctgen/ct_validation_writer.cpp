#include "ct_validation_writer.h"

#include "ct_field_roles.h"

namespace veltrin::config::ctgen {
namespace {

// The message that the crops' own configurations repeat.
constexpr const char* kRootWrapper = "CTPlanterConfig";

std::string validation_table_name(const SchemaMessage& message) { return message.wrapper + "_validation_table"; }

// The list accessor of a field, picked among its overloads.
std::string list_accessor(const SchemaModel& model, const SchemaMessage& message, const SchemaField& field) {
  const std::string list = role(model, field) == Role::kList
                               ? "CTRepeatedField<" + list_element(field) + ">"
                               : "CTRepeatedMessage<" + generated_child(model, field)->wrapper + ">";
  return "static_cast<" + list + "* (" + message.wrapper + "::*)()>(&" + message.wrapper + "::mutable_" +
         field.accessor + ")";
}

void write_step(const SchemaModel& model, const SchemaMessage& message, const SchemaField& field,
                std::ostringstream& out) {
  const std::string& w = message.wrapper;
  const std::string& f = field.accessor;
  const std::string head = field.descriptor + ", " + w + ", ";
  const std::string has = "&" + w + "::has_" + f;
  const std::string size = "&" + w + "::M::" + f + "_size";
  switch (role(model, field)) {
    case Role::kScalar:
      out << "    {&ct_check_optional<" << head << field.cpp_type << ", " << has << ", &" << w << "::" << f
          << ">, nullptr, nullptr, nullptr},\n";
      break;
    case Role::kChild: {
      const std::string child = generated_child(model, field)->wrapper;
      const std::string access = has + ", &" + w + "::mutable_" + f;
      out << "    {&ct_check_child<" << head << child << ", " << access << ">,\n     &ct_descend_child<" << head
          << child << ", " << access << ">,\n     &ct_collect_child<" << w << ", " << access << ">,\n     &ct_child_at<"
          << w << ", &" << w << "::mutable_" << f << ">},\n";
      break;
    }
    case Role::kList:
      out << "    {&ct_check_list<" << head << field.cpp_type << ", " << list_accessor(model, message, field)
          << ">, nullptr,\n     &ct_collect_list<" << head << size << ">, nullptr},\n";
      break;
    case Role::kElements: {
      const std::string list = list_accessor(model, message, field);
      out << "    {&ct_check_elements<" << head << generated_child(model, field)->wrapper << ", " << list
          << ">,\n     &ct_descend_elements<" << head << list << ">,\n     &ct_collect_elements<" << head << size
          << ", " << list << ">,\n     &ct_element_at<" << w << ", " << list << ">},\n";
      break;
    }
  }
}

}  // namespace

void write_validation_members(const SchemaModel&, const SchemaMessage& message, std::ostringstream& out) {
  out << "  // The visitor at a place (the top-level configuration unless given) and the changed-field walker.\n"
      << "  void validate(ValidationContext& context, const ValidationPlace& place = {});\n"
      << "  void collect_set_fields(ValidationContext& context);\n";
  if (message.wrapper == kRootWrapper) {
    out << "  // The visitor of a crop's own configuration.\n  void validate_2(ValidationContext& context);\n";
  }
  out << "\n";
}

std::string validation_tables_header(const SchemaModel& model) {
  std::ostringstream out;
  out << kBanner << "#pragma once\n\n#include \"config/validation/ct_validation_table.h\"\n\n"
      << "namespace veltrin::config {\n\n";
  for (const SchemaMessage& message : model.messages) {
    out << "extern const CTValidationTable " << validation_table_name(message) << ";\n";
  }
  out << "\n// Every table, in the order of ct_message_tables().\n"
      << "std::span<const CTValidationTable* const> ct_validation_tables();\n\n}  // namespace veltrin::config\n";
  return out.str();
}

std::string validation_tables_source(const SchemaModel& model) {
  std::ostringstream out;
  out << kBanner << "#include \"ct_generated/ct_validation_tables.h\"\n\n"
      << "#include \"config/validation/ct_field_steps.h\"\n#include \"ct_generated/ct_field_tables.h\"\n"
      << "#include \"ct_generated/ct_wrappers.h\"\n\nnamespace veltrin::config {\n";
  for (const SchemaMessage& message : model.messages) {
    const std::string& w = message.wrapper;
    const std::string steps = "k" + w + "_steps";
    out << "\nnamespace {\nconstexpr CTFieldStep " << steps << "[] = {\n";
    for (const SchemaField& field : message.fields) write_step(model, message, field, out);
    out << "};\n}  // namespace\n\n"
        << "const CTValidationTable " << validation_table_name(message) << "{&" << table_name(message) << ", " << steps
        << "};\n"
        << "void " << w << "::validate(ValidationContext& context, const ValidationPlace& place) { ct_validate(*this, "
        << validation_table_name(message) << ", context, place); }\n"
        << "void " << w << "::collect_set_fields(ValidationContext& context) { ct_collect_set_fields(*this, "
        << validation_table_name(message) << ", context); }\n";
    if (w == kRootWrapper) {
      out << "void " << w << "::validate_2(ValidationContext& context) { validate(context, ValidationPlace{true, "
          << "nullptr}); }\n";
    }
  }
  out << "\nstd::span<const CTValidationTable* const> ct_validation_tables() {\n"
      << "  static constexpr const CTValidationTable* kTables[] = {\n";
  for (const SchemaMessage& message : model.messages) out << "      &" << validation_table_name(message) << ",\n";
  out << "  };\n  return kTables;\n}\n\n}  // namespace veltrin::config\n";
  return out.str();
}

}  // namespace veltrin::config::ctgen
