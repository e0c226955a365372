/*
 * Merges two messages of one type so that whatever the partial one already holds wins, recursing
 * only where both sides hold a message. Single values and whole lists are left to copy_value and
 * copy_list, and current is only read.
 */
#include "config/change_set/message_fill.h"

#include "config/change_set/field_values.h"

namespace veltrin::config {
namespace {

namespace gp = google::protobuf;
using Field = gp::FieldDescriptor;

bool is_message(const Field* field) { return field->cpp_type() == Field::CPPTYPE_MESSAGE; }

}  // namespace

void fill_from_current(const gp::Message& current, gp::Message* partial) {
  const gp::Descriptor* type = current.GetDescriptor();
  const gp::Reflection* rc = current.GetReflection();
  const gp::Reflection* rp = partial->GetReflection();
  for (int f = 0; f < type->field_count(); ++f) {
    const Field* field = type->field(f);
    if (field->is_repeated()) {
      const int held = rp->FieldSize(*partial, field);
      // A list emptied on purpose looks the same as an untouched one here, so it gets the current
      // elements back.
      if (held == 0) {
        copy_list(current, partial, field);
      } else if (is_message(field)) {
        // With 3 held and 2 current, elements 0 and 1 are completed and 2 stays as it is; with 1
        // held and 3 current, the list keeps its single element.
        for (int i = 0; i < held && i < rc->FieldSize(current, field); ++i) {
          fill_from_current(rc->GetRepeatedMessage(current, field, i), rp->MutableRepeatedMessage(partial, field, i));
        }
      }
    } else if (rp->HasField(*partial, field)) {
      if (is_message(field) && rc->HasField(current, field)) {
        fill_from_current(rc->GetMessage(current, field), rp->MutableMessage(partial, field));
      }
    } else if (rc->HasField(current, field)) {
      // copy_value does nothing for a message field, so messages are copied whole here.
      if (is_message(field)) {
        rp->MutableMessage(partial, field)->CopyFrom(rc->GetMessage(current, field));
      } else {
        copy_value(current, partial, field);
      }
    }
  }
}

}  // namespace veltrin::config
