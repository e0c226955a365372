// The field index of a load: positions by uuid and by folded name.
#include "config/cff/store/cff_field_index.h"

#include <algorithm>
#include <cctype>

namespace pb = veltrin::protobuf;

namespace {

// Lets the look-ups return a reference when a key is missing; being static, the empty list
// outlives each call.
const std::vector<FieldIndex>& none() {
  static const std::vector<FieldIndex> empty;
  return empty;
}

// Compares client, then farm, then field, the order in which build walks the tree. insert relies
// on both agreeing.
bool in_store_order(const FieldIndex& a, const FieldIndex& b) {
  if (a.client != b.client) return a.client < b.client;
  if (a.farm != b.farm) return a.farm < b.farm;
  return a.field < b.field;
}

}  // namespace

void CffFieldIndex::build(const pb::ClientFarmFieldConfig& tree) {
  // Emptied first because a rebuild runs on an index that already holds positions.
  by_uuid_.clear();
  by_name_.clear();
  size_ = 0;
  for (int32_t i = 0; i < tree.client_size(); ++i) {
    const pb::ClientConfig& client = tree.client(i);
    for (int32_t j = 0; j < client.farm_size(); ++j) {
      const pb::FarmConfig& farm = client.farm(j);
      // Scanned in store order: every position goes to the back of its list.
      for (int32_t k = 0; k < farm.field_size(); ++k) {
        const pb::FieldConfig& field = farm.field(k);
        // Fields without a uuid can be found by name only; place and unplace keep to the same
        // rule.
        if (!field.uuid().empty()) by_uuid_[field.uuid()].push_back(FieldIndex{i, j, k});
        by_name_[folded(field.name())].push_back(FieldIndex{i, j, k});
        ++size_;
      }
    }
  }
  built_ = true;
  stale_ = false;
}

void CffFieldIndex::refresh(const pb::ClientFarmFieldConfig& tree) {
  if (!built_ || stale_) build(tree);
}

// The reference points into the index, so it is good only until the next edit or rebuild.
const std::vector<FieldIndex>& CffFieldIndex::with_uuid(const std::string& uuid) const {
  const auto found = by_uuid_.find(uuid);
  return found == by_uuid_.end() ? none() : found->second;
}

const std::vector<FieldIndex>& CffFieldIndex::named(const std::string& name) const {
  const auto found = by_name_.find(folded(name));
  return found == by_name_.end() ? none() : found->second;
}

void CffFieldIndex::added(const pb::FieldConfig& field, const FieldIndex& at) {
  // An index that is unbuilt or stale is left alone, since the next refresh reads the field from
  // the tree anyway.
  if (!in_step()) return;
  place(keys_of(field), at);
  ++size_;
}

// The caller must take the old keys with keys_of before editing the field; the old entries can't
// be found from the new name or uuid.
void CffFieldIndex::rekeyed(const Keys& before, const pb::FieldConfig& field, const FieldIndex& at) {
  if (!in_step()) return;
  unplace(before, at);
  place(keys_of(field), at);
}

// Both positions are passed because the index does not record where a field was.
void CffFieldIndex::moved(const pb::FieldConfig& field, const FieldIndex& from, const FieldIndex& to) {
  if (!in_step()) return;
  const Keys keys = keys_of(field);
  unplace(keys, from);
  place(keys, to);
}

CffFieldIndex::Keys CffFieldIndex::keys_of(const pb::FieldConfig& field) { return Keys{field.uuid(), field.name()}; }

std::string CffFieldIndex::folded(const std::string& name) {
  std::string key = name;
  // The cast to unsigned char is required: tolower is undefined for negative values, which bytes
  // above 127 can be. Folding goes byte by byte.
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

void CffFieldIndex::place(const Keys& keys, const FieldIndex& at) {
  if (!keys.uuid.empty()) insert(&by_uuid_[keys.uuid], at);
  insert(&by_name_[folded(keys.name)], at);
}

void CffFieldIndex::unplace(const Keys& keys, const FieldIndex& at) {
  if (!keys.uuid.empty()) erase(&by_uuid_, keys.uuid, at);
  erase(&by_name_, folded(keys.name), at);
}

void CffFieldIndex::insert(std::vector<FieldIndex>* list, const FieldIndex& at) {
  // Keeps the list sorted: position 0,1,5 goes between 0,0,1 and 0,2,0.
  list->insert(std::upper_bound(list->begin(), list->end(), at, in_store_order), at);
}

// A key or position that is not there is ignored.
void CffFieldIndex::erase(Positions* positions, const std::string& key, const FieldIndex& at) {
  const auto found = positions->find(key);
  if (found == positions->end()) return;
  std::vector<FieldIndex>& list = found->second;
  const auto entry = std::find(list.begin(), list.end(), at);
  if (entry != list.end()) list.erase(entry);
  // Comes last, because it destroys the vector that list refers to.
  if (list.empty()) positions->erase(found);
}

namespace FieldConfig {

// Refreshing here means that callers need not care whether an earlier edit marked the index stale.
CffFieldIndex* active_index(const CffStore& s) {
  if (s.index == nullptr) return nullptr;
  s.index->refresh(s.config);
  return s.index;
}

IndexScope::IndexScope(CffStore& s, CffFieldIndex* index, uint64_t* last_hold) : s_(s), last_hold_(last_hold) {
  // If the last scope ended in hold 7 and this is hold 8, nobody held the lock in between and the
  // index is kept. In hold 9 someone did, and may have edited the tree, so it is rebuilt.
  if (last_hold_ == nullptr || !index->built() || s_.holds != *last_hold_ + 1) index->build(s_.config);
  s_.index = index;
}

IndexScope::~IndexScope() {
  // The store must not keep a pointer to an index that belongs to the caller and may soon be gone.
  s_.index = nullptr;
  if (last_hold_ != nullptr) *last_hold_ = s_.holds;
}

// Does nothing outside a load, when no index is set.
void tree_reshaped(CffStore& s) {
  if (s.index != nullptr) s.index->mark_stale();
}

}  // namespace FieldConfig
