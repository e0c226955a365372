// The white-out walk of a whole replacement. A path is built inside out:
// each level appends its own step to the white-outs found below it, so the
// step of the top message comes last.
#include "config/change_set/replaced_lists.h"

#include <cstdint>

#include "WhiteOuts.pb.h"

namespace veltrin::config {
namespace gp = google::protobuf;
namespace {

// Appends the step (field_number, index; -1: a single message) to the path
// of every white-out from first on: the caller's level of a path built
// inside out.
void add_white_out_step(WhiteOutList* list, int first, int field_number, int index) {
  for (int i = first; i < list->white_out_size(); ++i) {
    WhiteOutField* step = list->mutable_white_out(i)->add_path();
    step->set_field_tag(static_cast<uint32_t>(field_number));
    if (index >= 0) step->set_index(static_cast<uint32_t>(index));
  }
}

void walk_emptied_lists(const gp::Message& current, const gp::Message& whole, int kept_top_field, WhiteOutList* list) {
  const gp::Descriptor* type = current.GetDescriptor();
  const gp::Reflection* current_fields = current.GetReflection();
  const gp::Reflection* whole_fields = whole.GetReflection();
  for (int f = 0; f < type->field_count(); ++f) {
    const gp::FieldDescriptor* field = type->field(f);
    const bool is_message = field->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE;
    if (field->is_repeated()) {
      const int before = current_fields->FieldSize(current, field);
      const int after = whole_fields->FieldSize(whole, field);
      if (before > 0 && after == 0 && field->number() != kept_top_field) {
        list->add_white_out()->set_field_tag(static_cast<uint32_t>(field->number()));
      }
      if (!is_message) continue;
      for (int i = 0; i < before && i < after; ++i) {
        const int first = list->white_out_size();
        walk_emptied_lists(current_fields->GetRepeatedMessage(current, field, i),
                           whole_fields->GetRepeatedMessage(whole, field, i), 0, list);
        add_white_out_step(list, first, field->number(), i);
      }
    } else if (is_message && current_fields->HasField(current, field) && whole_fields->HasField(whole, field)) {
      const int first = list->white_out_size();
      walk_emptied_lists(current_fields->GetMessage(current, field), whole_fields->GetMessage(whole, field), 0, list);
      add_white_out_step(list, first, field->number(), -1);
    }
  }
}

}  // namespace

void collect_replaced_lists(const gp::Message& current, const gp::Message& whole, int kept_top_field,
                            WhiteOutList* list) {
  walk_emptied_lists(current, whole, kept_top_field, list);
}

namespace {

// The message field a path step goes through, or null when the step names no
// message field, its index lies past the elements, or it reaches an absent
// singular message.
const gp::FieldDescriptor* white_out_step_field(const gp::Message& message, const WhiteOutField& at) {
  const gp::FieldDescriptor* field = message.GetDescriptor()->FindFieldByNumber(static_cast<int>(at.field_tag()));
  if (field == nullptr || field->cpp_type() != gp::FieldDescriptor::CPPTYPE_MESSAGE) return nullptr;
  const gp::Reflection* fields = message.GetReflection();
  if (field->is_repeated()) {
    if (at.index() >= static_cast<uint32_t>(fields->FieldSize(message, field))) return nullptr;
  } else if (!fields->HasField(message, field)) {
    return nullptr;
  }
  return field;
}

// The repeated field a white-out names in `message`, when it is repeated.
const gp::FieldDescriptor* white_out_list_field(const gp::Message& message, const WhiteOut& white_out) {
  const gp::FieldDescriptor* field =
      message.GetDescriptor()->FindFieldByNumber(static_cast<int>(white_out.field_tag()));
  return field != nullptr && field->is_repeated() ? field : nullptr;
}

}  // namespace

bool white_out_list_filled(const gp::Message& message, const WhiteOut& white_out) {
  const gp::Message* at_message = &message;
  for (int step = white_out.path_size() - 1; step >= 0; --step) {
    const WhiteOutField& at = white_out.path(step);
    const gp::FieldDescriptor* field = white_out_step_field(*at_message, at);
    if (field == nullptr) return false;
    const gp::Reflection* fields = at_message->GetReflection();
    at_message = field->is_repeated() ? &fields->GetRepeatedMessage(*at_message, field, static_cast<int>(at.index()))
                                      : &fields->GetMessage(*at_message, field);
  }
  const gp::FieldDescriptor* field = white_out_list_field(*at_message, white_out);
  return field != nullptr && at_message->GetReflection()->FieldSize(*at_message, field) > 0;
}

}  // namespace veltrin::config
