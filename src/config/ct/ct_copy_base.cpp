// Copying a wrapper's stored scalar fields into its overlay, driven by the
// message's field table and protobuf reflection.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "config/ct/ct_wrapper.h"

namespace veltrin::config {
namespace {

namespace pb = google::protobuf;

void copy_scalar(const pb::Reflection* reflection, const pb::Message& from, pb::Message& to,
                 const pb::FieldDescriptor* field) {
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

// The overlay, the descriptor and the reflection are fetched once, at the
// first field to copy: each fetch walks up the tree or through protobuf's
// descriptor tables.
void ct_copy_base_scalars(CTMessage& wrapper, const CTMessageTable& table, bool force) {
  const pb::Message& base = *wrapper.base_message();
  pb::Message* overlay = nullptr;
  const pb::Descriptor* message = nullptr;
  const pb::Reflection* reflection = nullptr;
  for (size_t i = 0; i < table.fields.size(); ++i) {
    const CTFieldInfo& info = table.fields[i];
    if (info.child != nullptr || info.repeated || (!force && !info.present(base))) continue;
    if (overlay == nullptr) {
      wrapper.mutable_message();
      overlay = wrapper.mutable_overlay_message();
      message = table.message();
      reflection = base.GetReflection();
    }
    if (!info.present(*overlay)) copy_scalar(reflection, base, *overlay, message->field(static_cast<int>(i)));
  }
}

}  // namespace veltrin::config
