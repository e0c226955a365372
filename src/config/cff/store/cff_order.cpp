// Canonical order: byte-wise names (unsigned bytes, shorter prefix first),
// then for fields the number's value and its text. std::stable_sort keeps
// the earlier order of entries equal in every key.
#include "config/cff/store/cff_order.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "config/cff/store/cff_field_index.h"
#include "config/cff/store/cff_lookup.h"

namespace FieldConfig {
namespace {

// Puts the tree into one repeatable order and derives a field's unique name from its name. Sorting
// goes level by level, clients, then their farms, then their fields, and in the same pass finds
// the selected and current positions again, because the old indexes no longer fit. Fields with
// equal names compare by number value before text, so "9" comes before "10", and "07" before "7".
bool field_before(const pb::FieldConfig* a, const pb::FieldConfig* b) {
  if (const int by_name = a->name().compare(b->name()); by_name != 0) return by_name < 0;
  const int64_t va = number_value(a->number());
  const int64_t vb = number_value(b->number());
  if (va != vb) return va < vb;
  return a->number().compare(b->number()) < 0;
}

// Written out by ranges so that the locale has no say; bytes of multi-byte characters count as
// neither letter nor digit.
bool ascii_alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

template <typename T>
bool name_before(const T* a, const T* b) {
  return a->name().compare(b->name()) < 0;
}

}  // namespace

int64_t number_value(const std::string& number) {
  std::size_t i = 0;
  while (i < number.size() && std::isspace(static_cast<unsigned char>(number[i]))) ++i;
  bool negative = false;
  // Either sign is stepped over, but only a minus makes the value negative.
  if (i < number.size() && (number[i] == '-' || number[i] == '+')) negative = number[i++] == '-';
  int64_t value = 0;
  for (; i < number.size() && std::isdigit(static_cast<unsigned char>(number[i])); ++i) {
    const int digit = number[i] - '0';
    // Tests before multiplying, since signed overflow is undefined. With value 922337203685477580,
    // a digit 7 still fits, while 8 saturates.
    if (value > (std::numeric_limits<int64_t>::max() - digit) / 10) {
      return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

void sort(CffStore& s, const std::string* target_uuid) {
  std::string target;
  // The uuid must be read before the positions are reset and the entries move.
  if (target_uuid) {
    target = *target_uuid;
  } else if (const pb::FieldConfig* current = field_at(s, s.current.client, s.current.farm, s.current.field)) {
    target = current->uuid();
  }
  // -1 marks a position not found yet; the loops and the fallback below test for it.
  s.selected.field = -1;
  s.current.field = -1;
  tree_reshaped(s);

  auto* clients = s.config.mutable_client();
  // Sorts the pointers, so the messages stay where they are and only their indexes change.
  std::stable_sort(clients->pointer_begin(), clients->pointer_end(), name_before<pb::ClientConfig>);
  for (int32_t i = 0; i < clients->size(); ++i) {
    auto* farms = clients->Mutable(i)->mutable_farm();
    std::stable_sort(farms->pointer_begin(), farms->pointer_end(), name_before<pb::FarmConfig>);
    for (int32_t j = 0; j < farms->size(); ++j) {
      auto* fields = farms->Mutable(j)->mutable_field();
      std::stable_sort(fields->pointer_begin(), fields->pointer_end(), field_before);
      for (int32_t k = 0; k < fields->size(); ++k) {
        pb::FieldConfig* field = fields->Mutable(k);
        if (field->selected()) {
          if (s.selected.field == -1) {
            s.selected = FieldIndex{i, j, k};
          } else {
            field->set_selected(false);
            // Clearing a surplus flag edits the field, so it is recorded as a change.
            record_field(s, *field);
          }
        }
        if (!target.empty() && field->uuid() == target) s.current = FieldIndex{i, j, k};
      }
    }
  }
  if (s.selected.field == -1) s.selected = FieldIndex{0, 0, 0};
  if (s.current.field == -1) s.current = FieldIndex{0, 0, 0};
}

void update_unique_name(pb::FieldConfig* field) {
  std::string text = field->name();
  for (char& c : text) {
    if (!ascii_alnum(c)) c = ' ';
  }
  // Trimming comes before the underscores, so "(North 40) #2" gives "North_40___2"; runs are not
  // shortened. A name without letters or digits gives an empty text.
  const std::size_t begin = text.find_first_not_of(' ');
  text = begin == std::string::npos ? std::string() : text.substr(begin, text.find_last_not_of(' ') - begin + 1);
  for (char& c : text) {
    if (!ascii_alnum(c)) c = '_';
  }
  field->set_unique_name(text);
}

}  // namespace FieldConfig
