// The text of the generated files. Every generated body is a one-liner: the
// behaviour lives in the hand-written headers that the text includes.
#include "ct_code_writer.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "ct_field_roles.h"
#include "ct_validation_writer.h"

namespace veltrin::config::ctgen {
namespace {

// The old file is compared byte for byte, and both streams are binary so that newline translation
// cannot make equal texts look different. A file that is missing or cannot be opened counts as
// changed and is written. The new text replaces the old one in place, with no temporary file.
void write_if_changed(const std::filesystem::path& path, const std::string& text) {
  {
    // The enclosing block closes this stream before the same path is opened again for writing,
    // since some platforms refuse to truncate a file that is still open.
    std::ifstream old(path, std::ios::binary);
    if (old && std::string(std::istreambuf_iterator<char>(old), {}) == text) {
      return;
    }
  }
  // Does nothing when the folder exists. On failure it throws filesystem_error, which derives from
  // std::runtime_error and so keeps the promise made in the header.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // The explicit flush brings a full disk to light here, because the stream's destructor would
  // swallow the error. A failed open also ends up here, as the stream is then already in a failed
  // state.
  if (!out.flush()) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

// Emits one final class per field. Its constructor is private, so instance() is the one way to
// reach a descriptor. For a field speed of a message Row the class is CTRow_speed_fd.
std::string descriptors_header(const SchemaModel& model) {
  std::ostringstream out;
  out << kBanner << "#pragma once\n\n#include <memory>\n\n#include \"config/ct/ct_field.h\"\n\n"
      << "namespace veltrin::config {\n";
  for (const SchemaMessage& message : model.messages) {
    out << "\n// " << message.wrapper << "\n";
    for (const SchemaField& field : message.fields) {
      out << "struct " << field.descriptor << " final : CTField { static const " << field.descriptor
          << "* instance(); std::shared_ptr<CTFieldValueBase> get(CTMessage* w) const override; "
          << "void set(CTMessage* w, std::shared_ptr<CTFieldValueBase> v) const override; "
          << "void clear(CTMessage* w) const override; private: " << field.descriptor << "(); };\n";
    }
  }
  out << "\n}  // namespace veltrin::config\n";
  return out.str();
}

// Defines just instance() and the constructor of each descriptor class. The get, set and clear
// declared beside them are defined by write_descriptor_access, split over two other generated
// sources.
std::string descriptors_source(const SchemaModel& model) {
  std::ostringstream out;
  out << kBanner << "#include \"ct_generated/ct_descriptors.h\"\n\n";
  for (const std::string& header : model.headers) {
    out << "#include \"" << header << "\"\n";
  }
  out << "\nnamespace veltrin::config {\n";
  for (const SchemaMessage& message : model.messages) {
    out << "\n";
    for (const SchemaField& field : message.fields) {
      const std::string& fd = field.descriptor;
      // The function-local static gives each field a single descriptor object, built on first use,
      // so its address identifies the field. The message name is read from protobuf at run time,
      // while the field number is written in as a literal.
      out << "const " << fd << "* " << fd << "::instance() { static const " << fd << " d; return &d; }\n"
          << fd << "::" << fd << "() : CTField(" << message.cpp_class << "::descriptor()->name(), "
          << field.field->number() << ") {}\n";
    }
  }
  out << "\n}  // namespace veltrin::config\n";
  return out.str();
}

// The extern declarations do real work: a const object at namespace scope has internal linkage by
// default, and the tables source includes this header so that its definitions become visible to
// other sources.
std::string tables_header(const SchemaModel& model) {
  std::ostringstream out;
  out << kBanner << "#pragma once\n\n#include <span>\n\n#include \"config/ct/ct_field_table.h\"\n\n"
      << "namespace veltrin::config {\n\n";
  for (const SchemaMessage& message : model.messages) {
    out << "extern const CTMessageTable " << table_name(message) << ";\n";
  }
  out << "\n// Every table, nested messages before the messages that hold them.\n"
      << "std::span<const CTMessageTable* const> ct_message_tables();\n\n}  // namespace veltrin::config\n";
  return out.str();
}

// Writes one brace-initialised CTFieldInfo. The values are positional: name, number, type,
// repeated, range tested, descriptor, presence test, child table and copy function. A change to
// their order here has to go together with a change to the struct.
void write_field_row(const SchemaMessage& message, const SchemaField& field, const SchemaModel& model,
                     std::ostringstream& out) {
  const google::protobuf::FieldDescriptor* fd = field.field;
  out << "    {\"" << fd->name() << "\", " << fd->number() << ", CTFieldType::" << field.type << ", "
      << (fd->is_repeated() ? "true" : "false") << ", " << (field.range_tested ? "true" : "false") << ",\n"
      << "     [] () -> const CTField* { return " << field.descriptor << "::instance(); },\n     ";
  // Protobuf generates no has_ method for a repeated field, so its row carries a null presence
  // test. The lambda for the other fields casts without a check: it must be given a message of the
  // class that the row belongs to.
  if (fd->is_repeated()) {
    out << "nullptr";
  } else {
    out << "[](const google::protobuf::Message& m) { return static_cast<const " << message.cpp_class << "&>(m).has_"
        << field.accessor << "(); }";
  }
  out << ",\n     ";
  const google::protobuf::Descriptor* child = fd->message_type();
  const SchemaMessage* child_message = nullptr;
  // A scalar field has a null message type, which matches no candidate, so its child_message stays
  // null.
  for (const SchemaMessage& candidate : model.messages) {
    if (candidate.message == child) {
      child_message = &candidate;
    }
  }
  // A message type from a file that was not listed has no table or wrapper to point to. role()
  // would class such a field as a plain value, so this check has to run before the wrappers are
  // written, and write_generated_code keeps that order.
  if (child != nullptr && child_message == nullptr) {
    throw std::runtime_error("field " + fd->full_name() + " holds a message outside the wrapped files");
  }
  if (child_message == nullptr) {
    out << "nullptr,\n     ";
  } else {
    // The child's table is defined further down in the generated source, but the included header
    // has declared it, and its address is a constant all the same. This also lets a message refer
    // to its own table.
    out << "&" << table_name(*child_message) << ",\n     ";
  }
  // The last value is a function that copies the field between two messages, and just singular
  // scalars get one. It reads through the getter without testing presence, so copying an unset
  // field stores its default value in the target.
  if (fd->is_repeated() || child != nullptr) {
    out << "nullptr},\n";
  } else {
    const std::string& m = message.cpp_class;
    out << "[](const google::protobuf::Message& from, google::protobuf::Message& to) { static_cast<" << m
        << "&>(to).set_" << field.accessor << "(static_cast<const " << m << "&>(from)." << field.accessor
        << "()); }},\n";
  }
}

// The generated source has three layers: the row arrays in an unnamed namespace, then the tables
// that refer to them, then the list of all tables. Rows keep the order of message.fields, which
// write_descriptor_access relies on when it addresses a field by index.
std::string tables_source(const SchemaModel& model) {
  std::ostringstream out;
  out << kBanner << "#include \"ct_generated/ct_field_tables.h\"\n\n#include \"ct_generated/ct_descriptors.h\"\n";
  for (const std::string& header : model.headers) {
    out << "#include \"" << header << "\"\n";
  }
  out << "\nnamespace veltrin::config {\nnamespace {\n";
  for (const SchemaMessage& message : model.messages) {
    // C++ has no arrays of length zero, so a message without fields gets no array, and its table
    // is given empty braces in place of the array's name. Both tests of fields.empty() have to
    // agree.
    if (message.fields.empty()) {
      continue;
    }
    out << "\nconstexpr CTFieldInfo k" << message.wrapper << "_fields[] = {\n";
    for (const SchemaField& field : message.fields) {
      write_field_row(message, field, model, out);
    }
    out << "};\n";
  }
  out << "\n}  // namespace\n\n";
  for (const SchemaMessage& message : model.messages) {
    // The descriptor function is stored by address, not called, so building a table does not touch
    // protobuf's registry. For a message Row the line names CTRow_table and takes its rows from
    // kCTRow_fields.
    out << "const CTMessageTable " << table_name(message) << "{\"" << message.wrapper << "\", &" << message.cpp_class
        << "::descriptor, " << (message.fields.empty() ? std::string("{}") : "k" + message.wrapper + "_fields")
        << "};\n";
  }
  // The array inside the generated function is static, so the returned span stays valid after the
  // call.
  out << "\nstd::span<const CTMessageTable* const> ct_message_tables() {\n"
      << "  static constexpr const CTMessageTable* kTables[] = {\n";
  for (const SchemaMessage& message : model.messages) {
    out << "      &" << table_name(message) << ",\n";
  }
  out << "  };\n  return kTables;\n}\n\n}  // namespace veltrin::config\n";
  return out.str();
}

// Gives the type of the data member that holds the field in its wrapper. An empty string means no
// member: a scalar is read straight from the messages, and wrappers_header leaves it out of the
// private section.
std::string member_type(const SchemaModel& model, const SchemaField& field) {
  switch (role(model, field)) {
    case Role::kChild:
      return "std::unique_ptr<" + generated_child(model, field)->wrapper + ">";
    case Role::kList:
      return "CTRepeatedField<" + list_element(field) + ">";
    case Role::kElements:
      return "CTRepeatedMessage<" + generated_child(model, field)->wrapper + ">";
    default:
      return "";
  }
}

// Each emitted accessor is a single call to a ct_ template, which receives the wrapper, in most
// cases the field's descriptor, and pointers to the protobuf methods it needs. The class's alias M
// keeps these pointers short.
void write_scalar_accessors(const SchemaField& field, std::ostringstream& out) {
  const std::string& f = field.accessor;
  const std::string fd = field.descriptor + "::instance()";
  // Covers both string and bytes fields. Protobuf gives their set_ method several overloads or a
  // template, so its address is not unique. The templates therefore receive the mutable_ method,
  // through which the text can be assigned.
  const bool text = field.cpp_type == "std::string";
  const std::string store = text ? "&M::mutable_" + f : "&M::set_" + f;
  out << "  bool has_" << f << "() const { return ct_has(*this, " << fd << ", &M::has_" << f << "); }\n"
      << "  " << field.cpp_type << " " << f << "() const { return ct_get(*this, " << fd << ", &M::has_" << f
      << ", &M::" << f << "); }\n";
  // The enum setter also passes the range-tested flag and protobuf's validity function. A noted
  // field mode of enum Mode in message Row becomes ct_set_enum(*this, CTRow_mode_fd::instance(),
  // true, &M::set_mode, &Mode_IsValid, v).
  if (field.field->enum_type() != nullptr) {
    out << "  void set_" << f << "(" << field.cpp_type << " v) { ct_set_enum(*this, " << fd << ", "
        << (field.range_tested ? "true" : "false") << ", &M::set_" << f << ", &" << field.cpp_type
        << "_IsValid, v); }\n";
  } else {
    out << "  void set_" << f << "(" << field.cpp_type << " v) { ct_set(*this, " << fd << ", " << store << ", "
        << (text ? "std::move(v)" : "v") << "); }\n";
  }
  out << "  void clear_" << f << "() { ct_clear(*this, &M::clear_" << f << "); }\n"
      << "  void reset_" << f << "() { ct_reset(*this, " << fd << ", &M::" << f << ", " << store << ", &M::clear_" << f
      << "); }\n";
}

// The getter goes through ct_read with the field's descriptor, while mutable_ hands out the child
// wrapper directly. That pointer is borrowed: the parent's unique_ptr owns the child. clear_ is
// just declared here, and write_child_clears supplies its body in the wrappers source.
void write_child_accessors(const SchemaModel& model, const SchemaField& field, std::ostringstream& out) {
  const std::string& f = field.accessor;
  const std::string fd = field.descriptor + "::instance()";
  const std::string& child = generated_child(model, field)->wrapper;
  out << "  bool has_" << f << "() const { return ct_has(*this, " << fd << ", &M::has_" << f << "); }\n"
      << "  const " << child << "& " << f << "() const { return ct_read(*this, " << fd << ", *" << f << "_); }\n"
      << "  " << child << "* mutable_" << f << "() { return " << f << "_.get(); }\n"
      << "  // Drops every change below the field; the wrappers below it are built again.\n"
      << "  void clear_" << f << "();\n";
}

// Every emitted read goes through ct_read with the field's descriptor, and every change goes
// straight to the list member, which does its own tracking. The whole-list and single-element
// accessors share a name and differ by the index argument.
void write_list_accessors(const SchemaModel& model, const SchemaField& field, std::ostringstream& out) {
  const std::string& f = field.accessor;
  const std::string read = "ct_read(*this, " + field.descriptor + "::instance(), " + f + "_)";
  const std::string type = member_type(model, field);
  out << "  int " << f << "_size() const { return " << read << ".size(); }\n"
      << "  const " << type << "& " << f << "() const { return " << read << "; }\n"
      << "  " << type << "* mutable_" << f << "() { return &" << f << "_; }\n"
      << "  void clear_" << f << "() { " << f << "_.clear(); }\n"
      << "  void mutable_cleared_" << f << "() { " << f << "_.mutable_cleared(); }\n";
  // Scalar elements are passed by value, so they need a set_ method. Message elements are
  // wrappers, changed in place through the pointers that mutable_ and add_ return.
  if (role(model, field) == Role::kList) {
    const std::string& t = list_element(field);
    out << "  " << t << " " << f << "(int i) const { return " << read << ".get(i); }\n"
        << "  void set_" << f << "(int i, " << t << " v) { " << f << "_.set(i, v); }\n"
        << "  void add_" << f << "(" << t << " v) { " << f << "_.add(v); }\n";
  } else {
    const std::string& w = generated_child(model, field)->wrapper;
    out << "  const " << w << "& " << f << "(int i) const { return " << read << ".get(i); }\n"
        << "  " << w << "* mutable_" << f << "(int i) { return " << f << "_.mutable_get(i); }\n"
        << "  " << w << "* add_" << f << "() { return " << f << "_.add(); }\n";
  }
}

// True when at least one field is a list or a sub-message. wrappers_header and wrappers_source
// both branch on this result, so a change to the test affects declarations and definitions
// together.
bool has_white_outs(const SchemaModel& model, const SchemaMessage& message) {
  for (const SchemaField& field : message.fields) {
    const Role r = role(model, field);
    if (r != Role::kScalar) {
      return true;
    }
  }
  return false;
}

std::string wrappers_header(const SchemaModel& model) {
  std::ostringstream out;
  out << kBanner << "#pragma once\n\n#include <cstdint>\n#include <memory>\n#include <string>\n\n";
  for (const std::string& header : model.headers) {
    out << "#include \"" << header << "\"\n";
  }
  out << "#include \"WhiteOuts.pb.h\"\n#include \"config/ct/ct_repeated_field.h\"\n"
      << "#include \"config/ct/ct_repeated_message.h\"\n#include \"config/ct/ct_wrapper.h\"\n"
      << "#include \"config/validation/validation_place.h\"\n#include \"ct_generated/ct_descriptors.h\"\n\n"
      << "namespace veltrin::config {\n\nstruct ValidationContext;\n\n"
      << "// A crop holds a whole configuration: the root is declared after the crop.\n";
  // All wrappers are declared first, because a member may name a class that is defined later in
  // the header, or its own class.
  for (const SchemaMessage& message : model.messages) {
    out << "class " << message.wrapper << ";\n";
  }
  for (const SchemaMessage& message : model.messages) {
    const std::string& w = message.wrapper;
    out << "\nclass " << w << " : public CTWrapper<" << message.cpp_class << "> {\n public:\n"
        << "  using M = " << message.cpp_class << ";\n"
        << "  " << w
        << "(const M* base, M* overlay, TypedOverlayAccessor function, std::shared_ptr<CTAccessorCallback> callback);\n"
        << "  // Makes the base's fields present in the overlay: every field with force, else those the base holds.\n"
        << "  void copy_base_to_overlay(bool force);\n";
    if (has_white_outs(model, message)) {
      // The destructor is defined in the source, where every wrapper is complete. Deleting through
      // a unique_ptr needs the full class, and here a child may have just its forward declaration.
      out << "  ~" << w << "() override;\n"
          << "  // Appends the white-outs of the lists below, paths relative to this message.\n"
          << "  void collect_white_outs(WhiteOutList& out) const;\n"
          << "  // Follows the path (consuming its steps) to the one list it names and empties it.\n"
          << "  void apply_white_out(WhiteOut& white_out);\n"
          << "  // Materialises every list of this message and of its sub-messages at any depth.\n"
          << "  void materialize_lists();\n\n";
    } else {
      // A message of scalars alone still gets these methods, with empty bodies. Its parents can
      // then make the same calls on every child and need no special case.
      out << "  void collect_white_outs(WhiteOutList&) const {}\n  void apply_white_out(WhiteOut&) {}\n"
          << "  void materialize_lists() {}\n\n";
    }
    write_validation_members(model, message, out);
    for (const SchemaField& field : message.fields) {
      switch (role(model, field)) {
        case Role::kScalar:
          write_scalar_accessors(field, out);
          break;
        case Role::kChild:
          write_child_accessors(model, field, out);
          break;
        case Role::kList:
        case Role::kElements:
          write_list_accessors(model, field, out);
          break;
      }
    }
    // The private label is written with the first member, so a wrapper without members has no
    // empty section. Members follow the field order, the same order in which write_constructor
    // lists their initialisers.
    bool any_member = false;
    for (const SchemaField& field : message.fields) {
      const std::string type = member_type(model, field);
      if (!type.empty()) {
        out << (any_member ? "" : "\n private:\n") << "  " << type << " " << field.accessor << "_;\n";
        any_member = true;
      }
    }
    out << "};\n";
  }
  out << "\n}  // namespace veltrin::config\n";
  return out.str();
}

// base must not be null once the message has a list or sub-message, since the initialisers read
// through it; overlay may be null. The function and callback parameters are moved into the base
// class first, so the member initialisers take what they need from the wrapper itself and must not
// use the parameters.
void write_constructor(const SchemaModel& model, const SchemaMessage& message, std::ostringstream& out) {
  const std::string& w = message.wrapper;
  out << "\n"
      << w << "::" << w
      << "(const M* base, M* overlay, TypedOverlayAccessor function, std::shared_ptr<CTAccessorCallback> callback)\n"
      << "    : CTWrapper(base, overlay, std::move(function), std::move(callback))";
  for (const SchemaField& field : message.fields) {
    const std::string& f = field.accessor;
    // The leading plus turns the lambda into a plain function pointer, so the receiving templates
    // see one type for a given message and result type.
    const std::string mutable_field =
        "+[](google::protobuf::Message& m) { return static_cast<M&>(m).mutable_" + f + "(); }";
    switch (role(model, field)) {
      case Role::kChild:
        // An unset sub-message in the base arrives as protobuf's default instance. For the overlay
        // just its presence is passed, along with a way to create it: calling mutable_ here would
        // mark the sub-message as set merely by building the wrapper.
        out << ",\n      " << f << "_(ct_make_child<" << generated_child(model, field)->wrapper << ">(*this, base->"
            << f << "(), overlay != nullptr && overlay->has_" << f << "(), " << mutable_field << "))";
        break;
      case Role::kList:
      case Role::kElements:
        // Unlike a sub-message, a repeated field has no presence, so taking its mutable_ pointer
        // at once leaves the overlay unchanged. A list of messages also receives the callback,
        // because its elements are wrappers in their own right.
        out << ",\n      " << f << "_(&base->" << f << "(), overlay != nullptr ? overlay->mutable_" << f
            << "() : nullptr, make_overlay_accessor(this, " << mutable_field << ")"
            << (role(model, field) == Role::kElements ? ", accessor_callback()" : "") << ")";
        break;
      default:
        break;
    }
  }
  out << " {}\n";
}

void write_child_clears(const SchemaModel& model, const SchemaMessage& message, std::ostringstream& out) {
  for (const SchemaField& field : message.fields) {
    if (role(model, field) == Role::kChild) {
      const std::string& f = field.accessor;
      out << "void " << message.wrapper << "::clear_" << f << "() { ct_clear_child(*this, &M::clear_" << f << ", *" << f
          << "_); }\n";
    }
  }
}

// The statements that pass one call down to every sub-message wrapper,
// every scalar list and every message list of the message, in declaration
// order.
void write_calls_below(const SchemaModel& model, const SchemaMessage& message, const std::string& child_call,
                       const std::string& list_call, const std::string& elements_call, std::ostringstream& out) {
  for (const SchemaField& field : message.fields) {
    const std::string& f = field.accessor;
    // A child is held by pointer and called with an arrow, while both kinds of list are direct
    // members. Scalars have nothing below them and are skipped, so a caller that cares about them
    // has to write its own statement, as write_copy_base does.
    switch (role(model, field)) {
      case Role::kChild:
        out << "  " << f << "_->" << child_call << ";\n";
        break;
      case Role::kList:
        out << "  " << f << "_." << list_call << ";\n";
        break;
      case Role::kElements:
        out << "  " << f << "_." << elements_call << ";\n";
        break;
      default:
        break;
    }
  }
}

// The emitted early return compares addresses, which works because protobuf's getter returns the
// default instance itself for an unset sub-message. force bypasses it. The scalars are copied
// first, driven by the message's table, and then the call goes down to children and lists.
void write_copy_base(const SchemaModel& model, const SchemaMessage& message, std::ostringstream& out) {
  // A base that is the default instance stores nothing at any depth: every
  // list the overlay holds below it is present already.
  out << "\nvoid " << message.wrapper << "::copy_base_to_overlay(bool force) {\n"
      << "  if (!force && &base() == &M::default_instance()) return;\n"
      << "  ct_copy_base_scalars(*this, " << table_name(message) << ", force);\n";
  write_calls_below(model, message, "copy_base_to_overlay(force)", "copy_base_to_overlay(force)",
                    "copy_base_to_overlay(force)", out);
  out << "}\n";
}

// One pass over the fields fills three buffers: the statements of collect_white_outs, the cases
// that follow a path one step down, and the cases that empty a list. Suppose field 2 is a
// sub-message whose field 5 is a list. A white-out with path 2 and tag 5 takes case 2 in the
// parent, then case 5 in the child.
void write_white_outs(const SchemaModel& model, const SchemaMessage& message, std::ostringstream& out) {
  const std::string& w = message.wrapper;
  std::ostringstream collect;
  std::ostringstream steps;
  std::ostringstream lists;
  for (const SchemaField& field : message.fields) {
    const std::string n = std::to_string(field.field->number());
    const std::string& f = field.accessor;
    switch (role(model, field)) {
      // A sub-message can be passed through but is never the target, so it adds no case to the
      // list switch. A scalar list is the reverse, and a message list gets both, since a path may
      // enter one of its elements or the tag may name the whole list.
      case Role::kChild:
        collect << "  ct_collect_child(out, " << n << ", *" << f << "_);\n";
        steps << "      case " << n << ": ct_enter_child(white_out, *" << f << "_); break;\n";
        break;
      case Role::kList:
        collect << "  ct_collect_list(out, " << n << ", " << f << "_);\n";
        lists << "    case " << n << ": " << f << "_.mutable_cleared(); break;\n";
        break;
      case Role::kElements:
        collect << "  ct_collect_elements(out, " << n << ", " << f << "_);\n";
        steps << "      case " << n << ": ct_enter_element(white_out, " << f << "_); break;\n";
        lists << "    case " << n << ": " << f << "_.mutable_cleared(); break;\n";
        break;
      default:
        break;
    }
  }
  out << "\nvoid " << w << "::collect_white_outs(WhiteOutList& out) const {\n"
      << collect.str() << "}\n"
      << "\nvoid " << w << "::apply_white_out(WhiteOut& white_out) {\n  if (white_out.path_size() > 0) {\n";
  // A switch is written just when it has cases. A message with scalar lists alone has no steps to
  // follow, so any remaining path is ignored there.
  if (!steps.str().empty()) {
    out << "    switch (ct_last_step(white_out)) {\n" << steps.str() << "      default: break;\n    }\n";
  }
  // This return keeps a white-out with path steps left away from the tag switch, where its tag
  // could match a list of the wrong message.
  out << "    return;\n  }\n";
  if (!lists.str().empty()) {
    out << "  switch (white_out.field_tag()) {\n" << lists.str() << "    default: break;\n  }\n";
  }
  out << "}\n";
}

// The node kinds' get and set, as the templates of ct_field_access.h name them.
const char* node_value_suffix(Role r) {
  switch (r) {
    case Role::kList:
      return "repeated_field_value";
    case Role::kChild:
      return "message_value";
    // Stands for a message list. Scalars would land here too, but write_descriptor_access asks
    // just for fields that are not scalars.
    default:
      return "repeated_message_value";
  }
}

// The get, set and clear of a message's descriptors: of its singular
// scalars, through the reflection path and the message's table, else of its
// lists and sub-messages, through the wrapper's nodes.
void write_descriptor_access(const SchemaModel& model, const SchemaMessage& message, bool scalars,
                             std::ostringstream& out) {
  const std::string wrapper = "static_cast<" + message.wrapper + "*>(w)";
  // The index counts every field, including those the filter below skips, because it is used as
  // the row number in the message's table. With a list first and a scalar second, the scalar is
  // addressed as row 1.
  for (size_t i = 0; i < message.fields.size(); ++i) {
    const SchemaField& field = message.fields[i];
    const Role r = role(model, field);
    // Each field is written in exactly one of the two passes: scalars go to the descriptor access
    // source, the rest to the wrappers source. Were both passes to emit a field, the link would
    // fail on duplicate definitions.
    if ((r == Role::kScalar) != scalars) {
      continue;
    }
    const std::string& fd = field.descriptor;
    const std::string get = "std::shared_ptr<CTFieldValueBase> " + fd + "::get(CTMessage* w) const { ";
    const std::string set = "void " + fd + "::set(CTMessage* w, std::shared_ptr<CTFieldValueBase> v) const { ";
    const std::string clear = "void " + fd + "::clear(CTMessage* w) const { ";
    if (scalars) {
      const std::string at = table_name(message) + ", " + std::to_string(i);
      out << get << "return ct_get_scalar(*w, *this, " << at << "); }\n"
          << set << "ct_set_scalar(*w, *this, " << at << ", v); }\n"
          << clear << "ct_clear_scalar(*w, " << at << "); }\n";
    } else {
      // The cast is unchecked, so the descriptor must be given the wrapper of its own message. The
      // mutable_ accessor does not go through ct_read, and for this reason the emitted get calls
      // report itself before it touches the node.
      const std::string node = "*" + wrapper + "->mutable_" + field.accessor + "()";
      out << get << "w->report(this); return get_" << node_value_suffix(r) << "(" << node << "); }\n"
          << set << "set_" << node_value_suffix(r) << "(std::move(v), " << node << "); }\n"
          << clear << wrapper << "->clear_" << field.accessor << "(); }\n";
    }
  }
}

// Scalar access needs just the tables and descriptors, so this source does not include the
// wrappers header.
std::string descriptor_access_source(const SchemaModel& model) {
  std::ostringstream out;
  out << kBanner << "#include \"config/ct/ct_field_access.h\"\n"
      << "#include \"ct_generated/ct_descriptors.h\"\n#include \"ct_generated/ct_field_tables.h\"\n\n"
      << "namespace veltrin::config {\n";
  for (const SchemaMessage& message : model.messages) {
    out << "\n";
    write_descriptor_access(model, message, true, out);
  }
  out << "\n}  // namespace veltrin::config\n";
  return out.str();
}

void write_materialize_lists(const SchemaModel& model, const SchemaMessage& message, std::ostringstream& out) {
  out << "\nvoid " << message.wrapper << "::materialize_lists() {\n";
  // Scalar lists take materialize(), while sub-messages and message lists take
  // materialize_lists(), which carries the call further down.
  write_calls_below(model, message, "materialize_lists()", "materialize()", "materialize_lists()", out);
  out << "}\n";
}

std::string wrappers_source(const SchemaModel& model) {
  std::ostringstream out;
  out << kBanner << "#include \"ct_generated/ct_wrappers.h\"\n\n#include <utility>\n\n"
      << "#include \"config/ct/ct_field_access.h\"\n#include \"config/ct/ct_white_outs.h\"\n"
      << "#include \"ct_generated/ct_field_tables.h\"\n\nnamespace veltrin::config {\n";
  for (const SchemaMessage& message : model.messages) {
    write_constructor(model, message, out);
    write_copy_base(model, message, out);
    // Must be the same test as in wrappers_header. The header gives messages of scalars alone
    // inline bodies, and defining those methods here again would not compile.
    if (has_white_outs(model, message)) {
      out << "\n" << message.wrapper << "::~" << message.wrapper << "() = default;\n";
      write_child_clears(model, message, out);
      write_white_outs(model, message, out);
      write_materialize_lists(model, message, out);
      out << "\n";
      write_descriptor_access(model, message, false, out);
    }
  }
  out << "\n}  // namespace veltrin::config\n";
  return out.str();
}

}  // namespace

// The indices tie each text to its place in kGeneratedFiles, so reordering that array means
// changing these lines. Files are written one by one: if a later step throws, the earlier ones
// have already been updated.
void write_generated_code(const SchemaModel& model, const std::string& out_dir) {
  const std::filesystem::path root(out_dir);
  write_if_changed(root / kGeneratedFiles[0], descriptors_header(model));
  write_if_changed(root / kGeneratedFiles[1], descriptors_source(model));
  write_if_changed(root / kGeneratedFiles[2], tables_header(model));
  write_if_changed(root / kGeneratedFiles[3], tables_source(model));
  write_if_changed(root / kGeneratedFiles[4], wrappers_header(model));
  write_if_changed(root / kGeneratedFiles[5], wrappers_source(model));
  write_if_changed(root / kGeneratedFiles[6], descriptor_access_source(model));
  write_if_changed(root / kGeneratedFiles[7], validation_tables_header(model));
  write_if_changed(root / kGeneratedFiles[8], validation_tables_source(model));
}

}  // namespace veltrin::config::ctgen
