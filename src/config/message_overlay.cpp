// The partial-message walk in both directions. Repeated message elements
// pair up by index, the same pairing the white-out walk uses, so a
// white-out path resolves against the completed lists.
#include "config/message_overlay.h"

#include "config/field_values.h"

namespace veltrin::config {
namespace {

namespace gp = google::protobuf;
using Field = gp::FieldDescriptor;

bool is_message(const Field* field) { return field->cpp_type() == Field::CPPTYPE_MESSAGE; }

// Elements are compared by index, not by identity: removing the first of several different
// elements shows up as changes in those after it.
bool write_message_list(const gp::Message& current, const gp::Message& edited, gp::Message* partial,
                        const Field* field) {
  const gp::Reflection* rc = current.GetReflection();
  const gp::Reflection* re = edited.GetReflection();
  const gp::Reflection* rp = partial->GetReflection();
  const int before = rc->FieldSize(current, field);
  const int after = re->FieldSize(edited, field);
  if (after == 0) return false;  // emptied or still empty: a white-out's matter
  // A length change counts even when the shared elements are equal. Going from three elements to
  // an unchanged first two writes two empty elements, which carry the new length.
  bool changed = before != after;
  for (int i = 0; i < after; ++i) {
    // An element is added even if nothing in it differs, to keep the indexes of partial and edited
    // aligned.
    gp::Message* element = rp->AddMessage(partial, field);
    if (i < before) {
      changed |=
          write_changes(rc->GetRepeatedMessage(current, field, i), re->GetRepeatedMessage(edited, field, i), element);
    } else {
      element->CopyFrom(re->GetRepeatedMessage(edited, field, i));
    }
  }
  // Without a change the list holds only empty placeholders, which would otherwise read as a
  // written field.
  if (!changed) rp->ClearField(partial, field);
  return changed;
}

bool write_field(const gp::Message& current, const gp::Message& edited, gp::Message* partial, const Field* field) {
  const gp::Reflection* re = edited.GetReflection();
  if (field->is_repeated()) {
    if (is_message(field)) return write_message_list(current, edited, partial, field);
    if (re->FieldSize(edited, field) == 0 || same_list(current, edited, field)) return false;
    copy_list(edited, partial, field);
    return true;
  }
  if (!is_message(field)) {
    if (same_value(current, edited, field)) return false;
    copy_value(edited, partial, field);
    return true;
  }
  const gp::Reflection* rc = current.GetReflection();
  // Stops when neither side has the message, which also ends the recursion for types that contain
  // themselves. If only one side has it, GetMessage supplies the default instance for the other,
  // so the comparison still works.
  if (!rc->HasField(current, field) && !re->HasField(edited, field)) return false;
  const gp::Reflection* rp = partial->GetReflection();
  if (write_changes(rc->GetMessage(current, field), re->GetMessage(edited, field),
                    rp->MutableMessage(partial, field))) {
    return true;
  }
  // MutableMessage created the submessage before the comparison, so it is cleared again when
  // nothing was written into it.
  rp->ClearField(partial, field);
  return false;
}

}  // namespace

bool write_changes(const gp::Message& current, const gp::Message& edited, gp::Message* partial) {
  const gp::Descriptor* type = current.GetDescriptor();
  bool changed = false;
  // The |= does not short-circuit: fields after the first change are still compared and written.
  for (int f = 0; f < type->field_count(); ++f) changed |= write_field(current, edited, partial, type->field(f));
  return changed;
}

// Values already in the partial win; only gaps are filled, going down into messages both sides
// have.
void fill_from_current(const gp::Message& current, gp::Message* partial) {
  const gp::Descriptor* type = current.GetDescriptor();
  const gp::Reflection* rc = current.GetReflection();
  const gp::Reflection* rp = partial->GetReflection();
  for (int f = 0; f < type->field_count(); ++f) {
    const Field* field = type->field(f);
    if (field->is_repeated()) {
      const int held = rp->FieldSize(*partial, field);
      // An empty list cannot be told from an unwritten one, so a list the edit emptied gets its
      // current elements back here.
      if (held == 0) {
        copy_list(current, partial, field);
      } else if (is_message(field)) {
        // Stops at the shorter list. With two elements held and three current ones, the result
        // keeps two; elements beyond the current list stay as they are. Non-empty scalar lists are
        // not merged at all.
        for (int i = 0; i < held && i < rc->FieldSize(current, field); ++i) {
          fill_from_current(rc->GetRepeatedMessage(current, field, i), rp->MutableRepeatedMessage(partial, field, i));
        }
      }
    } else if (rp->HasField(*partial, field)) {
      if (is_message(field) && rc->HasField(current, field)) {
        fill_from_current(rc->GetMessage(current, field), rp->MutableMessage(partial, field));
      }
    } else if (rc->HasField(current, field)) {
      if (is_message(field)) {
        rp->MutableMessage(partial, field)->CopyFrom(rc->GetMessage(current, field));
      } else {
        copy_value(current, partial, field);
      }
    }
  }
}

}  // namespace veltrin::config
