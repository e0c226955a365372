// Message comparison through the descriptors and the reflection interface.
#include "proto/message_compare.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <cstdint>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::EnumValueDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// One scalar value of a field: integers, booleans and enumeration numbers in
// integer, unsigned values in unsigned_integer, floating-point values in
// real (a float widened exactly), texts in text.
struct Scalar {
  // Tells which member below holds the value. The others keep their zero or empty initial value,
  // which lets same_value compare them all without a switch.
  FieldDescriptor::CppType type = FieldDescriptor::CPPTYPE_INT32;
  int64_t integer = 0;
  uint64_t unsigned_integer = 0;
  double real = 0;
  std::string text;
  // Serves only the text form; null when the schema declares no value with this number.
  const EnumValueDescriptor* enum_value = nullptr;
};

// The value of a scalar field; index < 0 reads the singular field (its
// default when unset), otherwise the element of a repeated one.
Scalar read_scalar(const Message& message, const FieldDescriptor* field, int index) {
  const Reflection* reflection = message.GetReflection();
  const bool repeated = index >= 0;
  Scalar value;
  value.type = field->cpp_type();
  switch (field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      value.integer = repeated ? reflection->GetRepeatedInt32(message, field, index)
                               : reflection->GetInt32(message, field);
      break;
    case FieldDescriptor::CPPTYPE_INT64:
      value.integer = repeated ? reflection->GetRepeatedInt64(message, field, index)
                               : reflection->GetInt64(message, field);
      break;
    case FieldDescriptor::CPPTYPE_UINT32:
      value.unsigned_integer = repeated ? reflection->GetRepeatedUInt32(message, field, index)
                                        : reflection->GetUInt32(message, field);
      break;
    case FieldDescriptor::CPPTYPE_UINT64:
      value.unsigned_integer = repeated ? reflection->GetRepeatedUInt64(message, field, index)
                                        : reflection->GetUInt64(message, field);
      break;
    case FieldDescriptor::CPPTYPE_DOUBLE:
      value.real = repeated ? reflection->GetRepeatedDouble(message, field, index)
                            : reflection->GetDouble(message, field);
      break;
    case FieldDescriptor::CPPTYPE_FLOAT:
      value.real = repeated ? reflection->GetRepeatedFloat(message, field, index)
                            : reflection->GetFloat(message, field);
      break;
    case FieldDescriptor::CPPTYPE_BOOL:
      value.integer = (repeated ? reflection->GetRepeatedBool(message, field, index)
                                : reflection->GetBool(message, field))
                          ? 1
                          : 0;
      break;
    case FieldDescriptor::CPPTYPE_ENUM:
      // Reads the number rather than the descriptor, so a value the schema does not declare is
      // still compared and shown correctly.
      value.integer = repeated ? reflection->GetRepeatedEnumValue(message, field, index)
                               : reflection->GetEnumValue(message, field);
      value.enum_value = field->enum_type()->FindValueByNumber(static_cast<int>(value.integer));
      break;
    case FieldDescriptor::CPPTYPE_STRING:
      value.text = repeated ? reflection->GetRepeatedString(message, field, index)
                            : reflection->GetString(message, field);
      break;
    case FieldDescriptor::CPPTYPE_MESSAGE:
      break;  // callers walk message fields themselves
  }
  return value;
}

// Does not look at type, so both scalars must be of the same one: an int32 0 and an empty text
// would pass as equal. Floating point follows ==, so 0.0 equals -0.0 and a NaN differs even from
// itself.
bool same_value(const Scalar& a, const Scalar& b) {
  return a.integer == b.integer && a.unsigned_integer == b.unsigned_integer && a.real == b.real && a.text == b.text;
}

// The value as the texts show it: decimal numbers, "%f" for floating point,
// 0 or 1, enumeration value names, texts in single quotes.
std::string shown(const Scalar& value) {
  switch (value.type) {
    case FieldDescriptor::CPPTYPE_INT32:
    case FieldDescriptor::CPPTYPE_INT64:
    case FieldDescriptor::CPPTYPE_BOOL:
      return std::to_string(value.integer);
    case FieldDescriptor::CPPTYPE_UINT32:
    case FieldDescriptor::CPPTYPE_UINT64:
      return std::to_string(value.unsigned_integer);
    case FieldDescriptor::CPPTYPE_DOUBLE:
    case FieldDescriptor::CPPTYPE_FLOAT:
      // Six decimals, so two values that differ only beyond them fail the comparison yet look
      // alike in the error text: 0.0000001 shows as 0.000000.
      return std::to_string(value.real);  // the "%f" form
    case FieldDescriptor::CPPTYPE_ENUM:
      return value.enum_value != nullptr ? value.enum_value->name() : std::to_string(value.integer);
    case FieldDescriptor::CPPTYPE_STRING:
      return "'" + value.text + "'";
    case FieldDescriptor::CPPTYPE_MESSAGE:
      break;
  }
  return std::string();
}

// Returning false lets callers write "return fail(...)" or "equal || fail(...)" in one expression.
bool fail(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
  return false;
}

// Runs check with an inner text only when the caller wants one; on failure
// sets *error to prefix + the inner text.
template <typename Check>
bool nested(std::string* error, const std::string& prefix, Check check) {
  // Each level puts its own step in front of the text from below, so the path grows from the
  // inside out: "speed: 5 is not default" becomes "motor[2].speed: 5 is not default" one level up.
  std::string inner;
  if (check(error != nullptr ? &inner : nullptr)) return true;
  return fail(error, prefix + inner);
}

// Recurses through is_default_message for message fields. A scalar is tested by clearing it and
// reading what remains, which is why the message cannot be const.
bool is_default_field(Message& message, const FieldDescriptor* field, std::string* error) {
  const Reflection* reflection = message.GetReflection();
  const std::string& name = field->name();
  if (field->is_repeated()) {
    const int size = reflection->FieldSize(message, field);
    if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
      // A repeated scalar field has no default but the empty list, so even a single element of 0
      // counts as a difference.
      return size == 0 || fail(error, name + "[] is not default (size = " + std::to_string(size) + ")");
    }
    // Elements of message type are judged by content instead: a list of three empty messages
    // passes as default.
    for (int i = 0; i < size; ++i) {
      Message* element = reflection->MutableRepeatedMessage(&message, field, i);
      if (!nested(error, name + "[" + std::to_string(i) + "].",
                  [element](std::string* inner) { return is_default_message(*element, inner); })) {
        return false;
      }
    }
    return true;
  }
  // Must come before MutableMessage, which would create the absent sub-message and, for a type
  // that contains itself, let the walk descend without end.
  if (!reflection->HasField(message, field)) return true;
  if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
    // A sub-message that is present but holds only defaults passes, and stays present.
    Message* sub = reflection->MutableMessage(&message, field);
    return nested(error, name + ".", [sub](std::string* inner) { return is_default_message(*sub, inner); });
  }
  const Scalar value = read_scalar(message, field, -1);
  // After clearing, the getter returns the default the schema declares, which need not be zero.
  // With a declared default of 5, a field set to 5 reads 5 again and stays cleared; one set to 0
  // reads 5, so it differs and is put back below.
  reflection->ClearField(&message, field);
  if (same_value(value, read_scalar(message, field, -1))) return true;
  // Restores the value cleared above, through the setter that matches its type, so that a failed
  // check leaves the differing field as it was.
  switch (value.type) {
    case FieldDescriptor::CPPTYPE_INT32:
      reflection->SetInt32(&message, field, static_cast<int32_t>(value.integer));
      break;
    case FieldDescriptor::CPPTYPE_INT64:
      reflection->SetInt64(&message, field, value.integer);
      break;
    case FieldDescriptor::CPPTYPE_UINT32:
      reflection->SetUInt32(&message, field, static_cast<uint32_t>(value.unsigned_integer));
      break;
    case FieldDescriptor::CPPTYPE_UINT64:
      reflection->SetUInt64(&message, field, value.unsigned_integer);
      break;
    case FieldDescriptor::CPPTYPE_DOUBLE:
      reflection->SetDouble(&message, field, value.real);
      break;
    case FieldDescriptor::CPPTYPE_FLOAT:
      // Exact, as the double was widened from a float.
      reflection->SetFloat(&message, field, static_cast<float>(value.real));
      break;
    case FieldDescriptor::CPPTYPE_BOOL:
      reflection->SetBool(&message, field, value.integer != 0);
      break;
    case FieldDescriptor::CPPTYPE_ENUM:
      reflection->SetEnumValue(&message, field, static_cast<int>(value.integer));
      break;
    case FieldDescriptor::CPPTYPE_STRING:
      reflection->SetString(&message, field, value.text);
      break;
    case FieldDescriptor::CPPTYPE_MESSAGE:
      break;
  }
  return fail(error, name + ": " + shown(value) + " is not default");
}

// A repeated field of message type: the extra elements of the longer side
// must be at their defaults, the common ones equal pairwise.
bool compare_repeated_messages(Message& first, const FieldDescriptor* a, Message& second, const FieldDescriptor* b,
                               std::string* error) {
  // The two messages may be of different types, so each is accessed through its own reflection and
  // field descriptor.
  const Reflection* first_reflection = first.GetReflection();
  const Reflection* second_reflection = second.GetReflection();
  const int size_a = first_reflection->FieldSize(first, a);
  const int size_b = second_reflection->FieldSize(second, b);
  // With equal sizes this picks second, which does not matter as the next loop then runs zero
  // times.
  Message& longer = size_a > size_b ? first : second;
  const FieldDescriptor* longer_field = size_a > size_b ? a : b;
  // With sizes 2 and 5, elements 2, 3 and 4 of the longer field are checked here and 0 and 1 are
  // compared below. A non-default extra element is therefore reported before a difference among
  // the common ones.
  for (int i = std::min(size_a, size_b); i < std::max(size_a, size_b); ++i) {
    Message* element = longer.GetReflection()->MutableRepeatedMessage(&longer, longer_field, i);
    if (!nested(error, longer_field->name() + "[" + std::to_string(i) + "].",
                [element](std::string* inner) { return is_default_message(*element, inner); })) {
      return false;
    }
  }
  for (int i = 0; i < std::min(size_a, size_b); ++i) {
    Message* element_a = first_reflection->MutableRepeatedMessage(&first, a, i);
    Message* element_b = second_reflection->MutableRepeatedMessage(&second, b, i);
    if (!nested(error, b->name() + "[" + std::to_string(i) + "].", [element_a, element_b](std::string* inner) {
          return compare_messages(*element_a, *element_b, inner);
        })) {
      return false;
    }
  }
  return true;
}

// Unlike message elements, extra scalars are not forgiven: [1] and [1, 0] differ by size. Only
// reads, so both messages stay unchanged.
bool compare_repeated_scalars(const Message& first, const FieldDescriptor* a, const Message& second,
                              const FieldDescriptor* b, std::string* error) {
  const int size_a = first.GetReflection()->FieldSize(first, a);
  const int size_b = second.GetReflection()->FieldSize(second, b);
  if (size_a != size_b) {
    return fail(error, b->name() + " size (" + std::to_string(size_b) + ") != " + a->name() + " size (" +
                           std::to_string(size_a) + ")");
  }
  for (int i = 0; i < size_a; ++i) {
    const Scalar value_a = read_scalar(first, a, i);
    const Scalar value_b = read_scalar(second, b, i);
    if (!same_value(value_a, value_b)) {
      // The value of second comes first in the text: "ids[1]: 7 != 5" means 7 in second and 5 in
      // first. The other difference texts keep this order.
      return fail(error, b->name() + "[" + std::to_string(i) + "]: " + shown(value_b) + " != " + shown(value_a));
    }
  }
  return true;
}

// Checks the two descriptors before touching any value, since everything after relies on both
// fields having the same C++ type and label.
bool compare_field(Message& first, const FieldDescriptor* a, Message& second, const FieldDescriptor* b,
                   std::string* error) {
  // Compares the C++ type, not the declared one, so int32 and sint32 fields can match. Without
  // this check read_scalar would fill different members of the two scalars and same_value could
  // not tell.
  if (a->cpp_type() != b->cpp_type()) {
    return fail(error, b->name() + " type (" + std::to_string(b->cpp_type()) + ") != " + a->name() + " type (" +
                           std::to_string(a->cpp_type()) + ")");
  }
  // Reflection calls for repeated and singular fields are not interchangeable, and below only a is
  // asked whether it is repeated. Optional against required counts as a difference too.
  if (a->label() != b->label()) {
    return fail(error, b->name() + " field label (" + std::to_string(b->label()) + ") != " + a->name() +
                           " field label (" + std::to_string(a->label()) + ")");
  }
  const bool is_message = a->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
  if (a->is_repeated()) {
    return is_message ? compare_repeated_messages(first, a, second, b, error)
                      : compare_repeated_scalars(first, a, second, b, error);
  }
  const Reflection* first_reflection = first.GetReflection();
  const Reflection* second_reflection = second.GetReflection();
  // A field set in neither is equal; not descending there also ends the
  // walk of a message type that contains itself.
  if (!first_reflection->HasField(first, a) && !second_reflection->HasField(second, b)) return true;
  if (is_message) {
    // At least one side is set here. MutableMessage creates the sub-message on the other side, so
    // an absent one compares equal to one that is present with only default values.
    Message* sub_a = first_reflection->MutableMessage(&first, a);
    Message* sub_b = second_reflection->MutableMessage(&second, b);
    return nested(error, b->name() + ".",
                  [sub_a, sub_b](std::string* inner) { return compare_messages(*sub_a, *sub_b, inner); });
  }
  // If only one side is set, the other reads as its default, so a field explicitly set to its
  // default equals an unset one.
  const Scalar value_a = read_scalar(first, a, -1);
  const Scalar value_b = read_scalar(second, b, -1);
  return same_value(value_a, value_b) ||
         fail(error, b->name() + ": " + shown(value_b) + " != " + shown(value_a));
}

}  // namespace

// Visits the fields the message type itself declares, in descriptor order; extensions and unknown
// fields are not looked at. Stopping at the first difference leaves later fields untouched.
bool is_default_message(Message& message, std::string* error) {
  const Descriptor* descriptor = message.GetDescriptor();
  for (int i = 0; i < descriptor->field_count(); ++i) {
    if (!is_default_field(message, descriptor->field(i), error)) return false;
  }
  return true;
}

// Calls itself through compare_field for sub-messages. Neither message type names nor field names
// are compared, so two different types match when their fields agree in position, C++ type, label
// and value.
bool compare_messages(Message& first, Message& second, std::string* error) {
  const Descriptor* a = first.GetDescriptor();
  const Descriptor* b = second.GetDescriptor();
  // Must precede the loop, which uses the index of a for b as well.
  if (a->field_count() != b->field_count()) {
    return fail(error, b->name() + " field count (" + std::to_string(b->field_count()) + ") != " + a->name() +
                           " field count (" + std::to_string(a->field_count()) + ")");
  }
  for (int i = 0; i < a->field_count(); ++i) {
    if (!compare_field(first, a->field(i), second, b->field(i), error)) return false;
  }
  return true;
}
