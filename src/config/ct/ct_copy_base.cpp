// Copying a wrapper's stored scalar fields into its overlay, driven by the
// message's field table and protobuf reflection.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "config/ct/ct_wrapper.h"

namespace veltrin::config {
namespace {

namespace pb = google::protobuf;

void copy_scalar(const pb::Message& from, pb::Message& to, const pb::FieldDescriptor* field) {
  const pb::Reflection* reflection = from.GetReflection();
  switch (field->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_BOOL:
      reflection->SetBool(&to, field, reflection->GetBool(from, field));
      break;
    case pb::FieldDescriptor::CPPTYPE_INT32:
      reflection->SetInt32(&to, field, reflection->GetInt32(from, field));
      break;
    case pb::FieldDescriptor::CPPTYPE_UINT32:
      reflection->SetUInt32(&to, field, reflection->GetUInt32(from, field));
      break;
    case pb::FieldDescriptor::CPPTYPE_FLOAT:
      reflection->SetFloat(&to, field, reflection->GetFloat(from, field));
      break;
    case pb::FieldDescriptor::CPPTYPE_DOUBLE:
      reflection->SetDouble(&to, field, reflection->GetDouble(from, field));
      break;
    case pb::FieldDescriptor::CPPTYPE_ENUM:
      reflection->SetEnumValue(&to, field, reflection->GetEnumValue(from, field));
      break;
    case pb::FieldDescriptor::CPPTYPE_STRING:
      reflection->SetString(&to, field, reflection->GetString(from, field));
      break;
    default:
      break;
  }
}

}  // namespace

void ct_copy_base_scalars(CTMessage& wrapper, const CTMessageTable& table, bool force) {
  const pb::Message& base = *wrapper.base_message();
  const pb::Descriptor* message = table.message();
  for (size_t i = 0; i < table.fields.size(); ++i) {
    const CTFieldInfo& info = table.fields[i];
    if (info.child != nullptr || info.repeated || (!force && !info.present(base))) continue;
    wrapper.mutable_message();
    pb::Message& overlay = *wrapper.mutable_overlay_message();
    if (!info.present(overlay)) copy_scalar(base, overlay, message->field(static_cast<int>(i)));
  }
}

}  // namespace veltrin::config
