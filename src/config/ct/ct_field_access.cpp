// The descriptors' reflection path for singular scalar fields.
#include "config/ct/ct_field_access.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <string>

#include "config/ct/ct_wrapper.h"

namespace veltrin::config {
namespace {

namespace pb = google::protobuf;

// The index is the field's position in the message descriptor, not its field number. The same
// index selects the entry in table.fields, so both must keep the same order.
const pb::FieldDescriptor* table_field(const CTMessageTable& table, int index) { return table.message()->field(index); }

}  // namespace

std::shared_ptr<CTFieldValueBase> ct_get_scalar(const CTMessage& wrapper, const CTField& field,
                                                const CTMessageTable& table, int index) {
  const pb::Message* overlay = wrapper.overlay_message();
  const pb::FieldDescriptor* fd = table_field(table, index);
  // No overlay, or an overlay without the field, gives an empty pointer: the change leaves the
  // field alone, and the base is not consulted.
  if (overlay == nullptr || !table.fields[static_cast<size_t>(index)].present(*overlay)) return {};
  wrapper.report(&field);
  const pb::Reflection* reflection = overlay->GetReflection();
  switch (fd->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_BOOL:
      return make_field_value(reflection->GetBool(*overlay, fd));
    case pb::FieldDescriptor::CPPTYPE_INT32:
      // The value is stored as plain int, the type ct_set_scalar asks for when it writes the field
      // back.
      return make_field_value(int{reflection->GetInt32(*overlay, fd)});
    case pb::FieldDescriptor::CPPTYPE_ENUM:
      // An enum travels as its int number, so reading and writing need no knowledge of the enum's
      // own type.
      return make_field_value(reflection->GetEnumValue(*overlay, fd));
    case pb::FieldDescriptor::CPPTYPE_UINT32:
      return make_field_value(unsigned{reflection->GetUInt32(*overlay, fd)});
    case pb::FieldDescriptor::CPPTYPE_FLOAT:
      return make_field_value(reflection->GetFloat(*overlay, fd));
    case pb::FieldDescriptor::CPPTYPE_DOUBLE:
      return make_field_value(reflection->GetDouble(*overlay, fd));
    default:
      // Whatever is not listed above is read as a string, so a field of another kind, such as a
      // 64-bit integer, must not be routed here.
      return make_field_value(reflection->GetString(*overlay, fd));
  }
}

void ct_set_scalar(CTMessage& wrapper, const CTField& field, const CTMessageTable& table, int index,
                   const std::shared_ptr<CTFieldValueBase>& value) {
  if (!value) return;
  const pb::FieldDescriptor* fd = table_field(table, index);
  if (fd->cpp_type() == pb::FieldDescriptor::CPPTYPE_ENUM) {
    const int number = field_value_or_default<int>(value);
    // An undeclared number is handed to ct_keep_undeclared before the overlay is requested, so
    // this path writes nothing into the overlay here.
    if (fd->enum_type()->FindValueByNumber(number) == nullptr) {
      ct_keep_undeclared(&field, table.fields[static_cast<size_t>(index)].range_tested, number);
      return;
    }
  }
  // This call has to come before the overlay is fetched, since the pointer is used below without a
  // null test; ct_clear_scalar leaves the call out and therefore tests for null.
  wrapper.mutable_message();
  pb::Message* overlay = wrapper.mutable_overlay_message();
  const pb::Reflection* reflection = overlay->GetReflection();
  // Each case must ask for the same C++ type that ct_get_scalar stores for that field type, so
  // that a value taken from one wrapper can be set in another.
  switch (fd->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_BOOL:
      reflection->SetBool(overlay, fd, field_value_or_default<bool>(value));
      break;
    case pb::FieldDescriptor::CPPTYPE_INT32:
      reflection->SetInt32(overlay, fd, field_value_or_default<int>(value));
      break;
    case pb::FieldDescriptor::CPPTYPE_ENUM:
      reflection->SetEnumValue(overlay, fd, field_value_or_default<int>(value));
      break;
    case pb::FieldDescriptor::CPPTYPE_UINT32:
      reflection->SetUInt32(overlay, fd, field_value_or_default<unsigned>(value));
      break;
    case pb::FieldDescriptor::CPPTYPE_FLOAT:
      reflection->SetFloat(overlay, fd, field_value_or_default<float>(value));
      break;
    case pb::FieldDescriptor::CPPTYPE_DOUBLE:
      reflection->SetDouble(overlay, fd, field_value_or_default<double>(value));
      break;
    default:
      reflection->SetString(overlay, fd, field_value_or_default<std::string>(value));
      break;
  }
}

void ct_clear_scalar(CTMessage& wrapper, const CTMessageTable& table, int index) {
  pb::Message* overlay = wrapper.mutable_overlay_message();
  // With no overlay there is nothing to drop, and clearing does not call mutable_message() to
  // obtain one.
  if (overlay != nullptr) overlay->GetReflection()->ClearField(overlay, table_field(table, index));
}

}  // namespace veltrin::config
