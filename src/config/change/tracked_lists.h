// Reordering and shortening repeated message fields. A plain list is sorted
// in place; a change-tracking list is rewritten from its elements as the
// change reads them (overlay over stored, with the lists the change emptied),
// and only when the operation changes it.
#pragma once

#include <google/protobuf/repeated_field.h>
#include <google/protobuf/repeated_ptr_field.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "WhiteOuts.pb.h"
#include "config/ct/ct_repeated_field.h"
#include "config/ct/ct_repeated_message.h"
#include "config/change_set/message_fill.h"

namespace veltrin::config::change {

// Equal elements keep their order.
template <class Message, class Less>
void sort_message_list(google::protobuf::RepeatedPtrField<Message>* list, Less less) {
  std::stable_sort(list->pointer_begin(), list->pointer_end(),
                   [&less](const Message* a, const Message* b) { return less(*a, *b); });
}

// Each element as the change reads it, with the lists it empties.
template <class Wrapper>
std::vector<std::pair<typename Wrapper::Message, WhiteOutList>> tracked_elements(
    const CTRepeatedMessage<Wrapper>& list) {
  using Message = typename Wrapper::Message;
  std::vector<std::pair<Message, WhiteOutList>> elements;
  elements.reserve(static_cast<std::size_t>(list.size()));
  for (int i = 0; i < list.size(); ++i) {
    const Wrapper& child = list.get(i);
    Message read;
    if (child.overlay() != nullptr) read = *child.overlay();
    fill_from_current(child.base(), &read);
    WhiteOutList white_outs;
    child.collect_white_outs(white_outs);
    elements.emplace_back(std::move(read), std::move(white_outs));
  }
  return elements;
}

// Equal elements keep their order (insertion sort).
template <class Wrapper, class Less>
void sort_message_list(CTRepeatedMessage<Wrapper>* list, Less less) {
  auto elements = tracked_elements(*list);
  bool moved = false;
  for (std::size_t i = 1; i < elements.size(); ++i) {
    for (std::size_t j = i; j > 0 && less(elements[j].first, elements[j - 1].first); --j) {
      std::swap(elements[j], elements[j - 1]);
      moved = true;
    }
  }
  if (moved) list->assign(elements);
}

// Removes elements from the end while the list holds more than count.
template <class Wrapper>
void keep_first_elements(CTRepeatedMessage<Wrapper>* list, int count) {
  if (list->size() <= count) return;
  auto elements = tracked_elements(*list);
  elements.resize(static_cast<std::size_t>(std::max(count, 0)));
  list->assign(elements);
}

// Removes the element at index (0 <= index < size).
template <class Message>
void remove_message_at(google::protobuf::RepeatedPtrField<Message>* list, int index) {
  list->DeleteSubrange(index, 1);
}
template <class Wrapper>
void remove_message_at(CTRepeatedMessage<Wrapper>* list, int index) {
  auto elements = tracked_elements(*list);
  elements.erase(elements.begin() + index);
  list->assign(elements);
}

// Empties a scalar list (in the tracked form: the change empties it).
template <class T>
void empty_list(google::protobuf::RepeatedField<T>* list) {
  list->Clear();
}
template <class T>
void empty_list(CTRepeatedField<T>* list) {
  list->mutable_cleared();
}

}  // namespace veltrin::config::change
