// One switch per operation over the value types; repeated scalars go
// through the typed repeated-field views, enums as their numbers.
#include "config/change_set/field_values.h"

#include <cstdint>
#include <string>
#include <type_traits>

#include <google/protobuf/reflection.h>

namespace veltrin::config {
namespace {

namespace gp = google::protobuf;
using Field = gp::FieldDescriptor;

// Calls fn with a null pointer of the element type that the field's
// repeated-field views use.
template <class Fn>
void with_element_type(const Field* field, Fn fn) {
  // The null pointer only carries a type for fn to deduce and must not be dereferenced. Enums
  // share int32_t because the repeated-field views accept an enum list as its numbers.
  switch (field->cpp_type()) {
    case Field::CPPTYPE_INT32:
    case Field::CPPTYPE_ENUM: fn(static_cast<int32_t*>(nullptr)); return;
    case Field::CPPTYPE_INT64: fn(static_cast<int64_t*>(nullptr)); return;
    case Field::CPPTYPE_UINT32: fn(static_cast<uint32_t*>(nullptr)); return;
    case Field::CPPTYPE_UINT64: fn(static_cast<uint64_t*>(nullptr)); return;
    case Field::CPPTYPE_DOUBLE: fn(static_cast<double*>(nullptr)); return;
    case Field::CPPTYPE_FLOAT: fn(static_cast<float*>(nullptr)); return;
    case Field::CPPTYPE_BOOL: fn(static_cast<bool*>(nullptr)); return;
    case Field::CPPTYPE_STRING: fn(static_cast<std::string*>(nullptr)); return;
    case Field::CPPTYPE_MESSAGE: fn(static_cast<gp::Message*>(nullptr)); return;
  }
}

}  // namespace

void copy_value(const gp::Message& from, gp::Message* to, const Field* field) {
  const gp::Reflection* rf = from.GetReflection();
  const gp::Reflection* rt = to->GetReflection();
  // A getter on an absent field returns the schema default and the setter then marks the field
  // present: an absent int32 with default 5 arrives as an explicit 5. Callers for whom absence
  // matters test HasField first.
  switch (field->cpp_type()) {
    case Field::CPPTYPE_INT32: rt->SetInt32(to, field, rf->GetInt32(from, field)); return;
    case Field::CPPTYPE_INT64: rt->SetInt64(to, field, rf->GetInt64(from, field)); return;
    case Field::CPPTYPE_UINT32: rt->SetUInt32(to, field, rf->GetUInt32(from, field)); return;
    case Field::CPPTYPE_UINT64: rt->SetUInt64(to, field, rf->GetUInt64(from, field)); return;
    case Field::CPPTYPE_DOUBLE: rt->SetDouble(to, field, rf->GetDouble(from, field)); return;
    case Field::CPPTYPE_FLOAT: rt->SetFloat(to, field, rf->GetFloat(from, field)); return;
    case Field::CPPTYPE_BOOL: rt->SetBool(to, field, rf->GetBool(from, field)); return;
    case Field::CPPTYPE_ENUM: rt->SetEnumValue(to, field, rf->GetEnumValue(from, field)); return;
    case Field::CPPTYPE_STRING: rt->SetString(to, field, rf->GetString(from, field)); return;
    case Field::CPPTYPE_MESSAGE: return;  // not a value
  }
}

void copy_list(const gp::Message& from, gp::Message* to, const Field* field) {
  const gp::Reflection* rf = from.GetReflection();
  const gp::Reflection* rt = to->GetReflection();
  // Cleared before anything is read, so from and *to must be different messages or the list would
  // be lost. Copying [1, 2] over [7] gives [1, 2], and an empty source leaves the target empty.
  rt->ClearField(to, field);
  with_element_type(field, [&](auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    // The branch has to be chosen at compile time: a view's Get with just an index exists for
    // non-message elements only, so the other branch would not compile for gp::Message.
    if constexpr (std::is_same_v<T, gp::Message>) {
      for (int i = 0; i < rf->FieldSize(from, field); ++i) {
        // AddMessage appends an empty element owned by *to, and CopyFrom fills it deeply, so the
        // two lists share nothing afterwards.
        rt->AddMessage(to, field)->CopyFrom(rf->GetRepeatedMessage(from, field, i));
      }
    } else {
      const gp::RepeatedFieldRef<T> source = rf->GetRepeatedFieldRef<T>(from, field);
      // The const is on the view, not on the list behind it; Add still appends to *to.
      const gp::MutableRepeatedFieldRef<T> target = rt->GetMutableRepeatedFieldRef<T>(to, field);
      for (int i = 0; i < source.size(); ++i) target.Add(source.Get(i));
    }
  });
}

}  // namespace veltrin::config
