// The white-out steps that the generated collect_white_outs and
// apply_white_out are made of. A white-out names an emptied list by its
// number and a path of steps, innermost first; a step into a list element
// carries the element's index, a step into a sub-message none.
#pragma once

#include <optional>

#include "WhiteOuts.pb.h"
#include "config/ct/ct_repeated_message.h"

namespace veltrin::config {

template <class List>
void ct_collect_list(WhiteOutList& out, int number, const List& list) {
  if (list.is_whited_out()) out.add_white_out()->set_field_tag(static_cast<uint32_t>(number));
}

// Appends the step to every white-out from position first on.
inline void ct_append_step(WhiteOutList& out, int first, int number, std::optional<int> index) {
  for (int i = first; i < out.white_out_size(); ++i) {
    WhiteOutField* step = out.mutable_white_out(i)->add_path();
    step->set_field_tag(static_cast<uint32_t>(number));
    if (index) step->set_index(static_cast<uint32_t>(*index));
  }
}

template <class Child>
void ct_collect_child(WhiteOutList& out, int number, const Child& child) {
  const int first = out.white_out_size();
  child.collect_white_outs(out);
  ct_append_step(out, first, number, std::nullopt);
}

template <class W>
void ct_collect_elements(WhiteOutList& out, int number, const CTRepeatedMessage<W>& list) {
  ct_collect_list(out, number, list);
  for (int k = 0; k < list.size(); ++k) {
    const int first = out.white_out_size();
    list.get(k).collect_white_outs(out);
    ct_append_step(out, first, number, k);
  }
}

inline uint32_t ct_last_step(const WhiteOut& white_out) {
  return white_out.path(white_out.path_size() - 1).field_tag();
}

template <class Child>
void ct_enter_child(WhiteOut& white_out, Child& child) {
  white_out.mutable_path()->RemoveLast();
  child.apply_white_out(white_out);
}

// Enters the element the last step names; an index beyond the list leaves
// the tree and the white-out as they are.
template <class W>
void ct_enter_element(WhiteOut& white_out, CTRepeatedMessage<W>& list) {
  const uint32_t index = white_out.path(white_out.path_size() - 1).index();
  if (index >= static_cast<uint32_t>(list.size())) return;
  white_out.mutable_path()->RemoveLast();
  list.mutable_get(static_cast<int>(index))->apply_white_out(white_out);
}

}  // namespace veltrin::config
