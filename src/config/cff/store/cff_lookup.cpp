// Look-ups, positions, copies and lists over the client/farm/field tree.
// Every scan visits clients, then their farms, then their fields, in store
// order; the first match wins. While a load's field index is set, the
// look-ups by uuid and by name visit only the positions it holds for the
// key, in the same order, and so find the same field.
#include "config/cff/store/cff_lookup.h"

#include <algorithm>

#include "config/cff/store/cff_field_index.h"

namespace FieldConfig {
namespace {

// True for an entry to be passed over. A deleted entry counts only when the caller asked for
// deleted ones, so with include_deleted set this is false for everything.
bool skip_entry(bool deleted, bool include_deleted) { return deleted && !include_deleted; }

// Whether the field at `at` and its farm and client pass the deleted filter
// and match(at, client, farm, field).
template <typename Match>
bool field_matches(const CffStore& s, const FieldIndex& at, bool include_deleted, const Match& match) {
  // Nothing here checks bounds, so `at` must already be a valid position: the tree walk gets it
  // from its loop limits, the candidate path tests it first. The deleted tests run before match,
  // so match sees only entries that passed the filter.
  const pb::ClientConfig& c = s.config.client(at.client);
  const pb::FarmConfig& f = c.farm(at.farm);
  const pb::FieldConfig& field = f.field(at.field);
  return !skip_entry(c.deleted(), include_deleted) && !skip_entry(f.deleted(), include_deleted) &&
         !skip_entry(field.deleted(), include_deleted) && match(at, c, f, field);
}

// The first field, in store order, that passes the deleted filter and
// match. Only the candidates are visited when given (positions in store
// order holding every field that can match); otherwise the whole tree.
template <typename Match>
bool find_first_field(const CffStore& s, const std::vector<FieldIndex>* candidates, bool include_deleted,
                      const Match& match, FieldIndex* found) {
  // A null pointer asks for the full walk, while an empty list means that nothing can match.
  if (candidates) {
    // A position outside the present tree is passed over, because field_matches would index with
    // it unchecked.
    for (const FieldIndex& at : *candidates) {
      if (!index_is_valid(s, at) || !field_matches(s, at, include_deleted, match)) continue;
      *found = at;
      return true;
    }
    // There is no fall back to the full walk, so a candidate list that lacks a matching field
    // makes the search miss it.
    return false;
  }
  // Skipping a deleted client or farm here saves visiting its fields; field_matches repeats both
  // tests for the sake of the candidate path.
  for (int32_t i = 0; i < s.config.client_size(); ++i) {
    const pb::ClientConfig& c = s.config.client(i);
    if (skip_entry(c.deleted(), include_deleted)) continue;
    for (int32_t j = 0; j < c.farm_size(); ++j) {
      if (skip_entry(c.farm(j).deleted(), include_deleted)) continue;
      for (int32_t k = 0; k < c.farm(j).field_size(); ++k) {
        if (!field_matches(s, FieldIndex{i, j, k}, include_deleted, match)) continue;
        *found = FieldIndex{i, j, k};
        return true;
      }
    }
  }
  return false;
}

// Returns true in every case so that a look-up can chain it after a successful search with &&.
// When the search fails it does not run, and the caller's outputs keep their old values. Either
// output may be null.
bool report_field(const CffStore& s, const FieldIndex& found, FieldIndex* index, bool* is_current) {
  if (index) *index = found;
  if (is_current) *is_current = found == s.current;
  return true;
}

}  // namespace

bool client_index_is_valid(const CffStore& s, int32_t client) { return client >= 0 && client < s.config.client_size(); }

// The client test must come first: it stops the farm count being read from a client that does not
// exist. A position of -1, used for "none", fails at every level.
bool farm_index_is_valid(const CffStore& s, int32_t client, int32_t farm) {
  return client_index_is_valid(s, client) && farm >= 0 && farm < s.config.client(client).farm_size();
}

// Valid means within bounds only; the entry may still be deleted. Use field_is_live where that
// matters.
bool index_is_valid(const CffStore& s, const FieldIndex& index) {
  return farm_index_is_valid(s, index.client, index.farm) && index.field >= 0 &&
         index.field < s.config.client(index.client).farm(index.farm).field_size();
}

// A deleted flag on the client or farm is not copied down to its fields, so all three levels are
// tested. A field with its own flag clear is still not live under a deleted farm.
bool field_is_live(const CffStore& s, const FieldIndex& index) {
  if (!index_is_valid(s, index)) return false;
  const pb::ClientConfig& client = s.config.client(index.client);
  const pb::FarmConfig& farm = client.farm(index.farm);
  return !client.deleted() && !farm.deleted() && !farm.field(index.field).deleted();
}

// On a miss the client output is left as it was, so callers preset it to -1. The mode decides how
// names_match compares the names, and the entry at position skip is passed over even if its name
// matches.
bool find_client(const CffStore& s, const std::string& name, int32_t* client, bool include_deleted, uint8_t mode,
                 int32_t skip) {
  for (int32_t i = 0; i < s.config.client_size(); ++i) {
    const pb::ClientConfig& c = s.config.client(i);
    if (i == skip || skip_entry(c.deleted(), include_deleted)) continue;
    if (names_match(c.name(), name, mode)) {
      if (client) *client = i;
      return true;
    }
  }
  return false;
}

// The client name must match exactly; mode applies to the farm name alone. The skip position is a
// farm position and is applied within each client of that name.
bool find_farm(const CffStore& s, const std::string& client_name, const std::string& farm_name, int32_t* client,
               int32_t* farm, bool include_deleted, uint8_t mode, int32_t skip) {
  for (int32_t i = 0; i < s.config.client_size(); ++i) {
    const pb::ClientConfig& c = s.config.client(i);
    if (skip_entry(c.deleted(), include_deleted) || c.name() != client_name) continue;
    // Written before the farms are searched. If two live clients share the name and neither has
    // the farm, the call returns false with the position of the second one here and the farm
    // output untouched.
    if (client) *client = i;
    for (int32_t j = 0; j < c.farm_size(); ++j) {
      const pb::FarmConfig& f = c.farm(j);
      if (j == skip || skip_entry(f.deleted(), include_deleted)) continue;
      if (names_match(f.name(), farm_name, mode)) {
        if (farm) *farm = j;
        return true;
      }
    }
  }
  return false;
}

bool find_field_by_uuid(const CffStore& s, const std::string& uuid, FieldIndex* index, bool* is_current,
                        bool include_deleted) {
  // Without this test an empty uuid would match the first field that has none.
  if (uuid.empty()) return false;
  const auto same_uuid = [&](const FieldIndex&, const pb::ClientConfig&, const pb::FarmConfig&,
                             const pb::FieldConfig& field) { return field.uuid() == uuid; };
  const CffFieldIndex* fields = active_index(s);
  // The search writes to a local position, so the caller's index changes only on success.
  FieldIndex found;
  return find_first_field(s, fields ? &fields->with_uuid(uuid) : nullptr, include_deleted, same_uuid, &found) &&
         report_field(s, found, index, is_current);
}

bool find_field(const CffStore& s, const pb::ClientFarmFieldSingleConfig& single, bool ignore_names, bool match_number,
                FieldIndex* index, bool* is_current, bool include_deleted, uint8_t mode) {
  const pb::FieldConfig& wanted = single.field();
  // A uuid settles the search alone: names, number and mode are not consulted, and an unknown uuid
  // is a miss even if a field of the wanted name exists.
  if (!wanted.uuid().empty()) return find_field_by_uuid(s, wanted.uuid(), index, nullptr, include_deleted);
  const auto matches = [&](const FieldIndex&, const pb::ClientConfig& c, const pb::FarmConfig& f,
                           const pb::FieldConfig& field) {
    // Client and farm names are compared exactly whatever the mode, which affects the field name
    // only.
    if (!ignore_names && (c.name() != single.client().name() || f.name() != single.farm().name())) return false;
    // An empty wanted name matches no field by name, which leaves the number as the only way to
    // match.
    const bool by_name = !wanted.name().empty() && names_match(field.name(), wanted.name(), mode);
    // Name and number rank equally and store order decides. If field 0 has the wanted number and
    // field 3 the wanted name, field 0 is found when match_number is set.
    return by_name || (match_number && field.number() == wanted.number());
  };
  // A number match can be any field: only name matches are indexed.
  const CffFieldIndex* fields = match_number ? nullptr : active_index(s);
  FieldIndex found;
  return find_first_field(s, fields ? &fields->named(wanted.name()) : nullptr, include_deleted, matches, &found) &&
         report_field(s, found, index, is_current);
}

bool find_uuid_by_unique_name(const CffStore& s, const std::string& unique_name, std::string* uuid, FieldIndex* index,
                              bool include_deleted) {
  // As with uuids, an empty key would otherwise match the first field without a unique name.
  if (unique_name.empty()) return false;
  FieldIndex found;
  const auto same_name = [&](const FieldIndex&, const pb::ClientConfig&, const pb::FarmConfig&,
                             const pb::FieldConfig& field) { return field.unique_name() == unique_name; };
  // The null candidate list forces the full walk, because the field index is not used for unique
  // names.
  if (!find_first_field(s, nullptr, include_deleted, same_name, &found)) return false;
  if (uuid) *uuid = s.config.client(found.client).farm(found.farm).field(found.field).uuid();
  if (index) *index = found;
  return true;
}

// Looks for a namesake and returns true when there is none. Passing the position of the field
// being named as skip keeps it from clashing with itself; a skip of {-1, -1, -1} equals no stored
// position and so excludes nothing.
bool field_name_is_unique(const CffStore& s, const std::string* client_name, const std::string* farm_name,
                          const std::string& field_name, bool include_deleted, uint8_t mode, const FieldIndex& skip) {
  const auto namesake = [&](const FieldIndex& at, const pb::ClientConfig& c, const pb::FarmConfig& f,
                            const pb::FieldConfig& field) {
    return (!client_name || c.name() == *client_name) && (!farm_name || f.name() == *farm_name) && !(at == skip) &&
           names_match(field.name(), field_name, mode);
  };
  const CffFieldIndex* fields = active_index(s);
  FieldIndex found;
  return !find_first_field(s, fields ? &fields->named(field_name) : nullptr, include_deleted, namesake, &found);
}

// The pointer leads into the store's own tree, so writes through it change the store, and it must
// not be kept past a change that removes the field or replaces the tree.
pb::FieldConfig* field_by_uuid(CffStore& s, const std::string& uuid, bool* is_current) {
  FieldIndex index;
  if (!find_field_by_uuid(s, uuid, &index, is_current, false)) return nullptr;
  return field_at(s, index.client, index.farm, index.field);
}

// Returns deleted fields as well, since only the bounds are tested. The mutable accessors do no
// range check of their own that a caller could rely on, so the test has to precede them.
pb::FieldConfig* field_at(CffStore& s, int32_t client, int32_t farm, int32_t field) {
  if (!index_is_valid(s, FieldIndex{client, farm, field})) return nullptr;
  return s.config.mutable_client(client)->mutable_farm(farm)->mutable_field(field);
}

const pb::FieldConfig* field_at(const CffStore& s, int32_t client, int32_t farm, int32_t field) {
  if (!index_is_valid(s, FieldIndex{client, farm, field})) return nullptr;
  return &s.config.client(client).farm(farm).field(field);
}

int client_count(const CffStore& s) { return s.config.client_size(); }

// Counts deleted farms too, and the farms of deleted clients.
int farm_count(const CffStore& s) {
  int count = 0;
  for (const pb::ClientConfig& c : s.config.client()) count += c.farm_size();
  return count;
}

// The index size can stand in for the walk only when deleted fields count. Take a live client with
// a deleted farm of 3 live fields and a live farm of 2 fields, one of them deleted: the result is
// 5 with include_deleted and 1 without.
int field_count(const CffStore& s, bool include_deleted) {
  if (const CffFieldIndex* fields = include_deleted ? active_index(s) : nullptr) return fields->size();
  int count = 0;
  for (const pb::ClientConfig& c : s.config.client()) {
    if (skip_entry(c.deleted(), include_deleted)) continue;
    for (const pb::FarmConfig& f : c.farm()) {
      if (skip_entry(f.deleted(), include_deleted)) continue;
      for (const pb::FieldConfig& field : f.field()) count += skip_entry(field.deleted(), include_deleted) ? 0 : 1;
    }
  }
  return count;
}

// Counts the live fields in live farms of the first live client with exactly this name; a later
// client of the same name adds nothing. An unknown name gives 0.
int field_count_of_client(const CffStore& s, const std::string& client_name) {
  int32_t client = -1;
  if (!find_client(s, client_name, &client, false, kNameExact, -1)) return 0;
  int count = 0;
  for (const pb::FarmConfig& f : s.config.client(client).farm()) {
    if (f.deleted()) continue;
    for (const pb::FieldConfig& field : f.field()) count += field.deleted() ? 0 : 1;
  }
  return count;
}

int field_count_of_farm(const CffStore& s, const std::string& client_name, const std::string& farm_name) {
  int32_t client = -1;
  int32_t farm = -1;
  // Success means that both positions were written, so the loop below can use them unchecked.
  if (!find_farm(s, client_name, farm_name, &client, &farm, false, kNameExact, -1)) return 0;
  int count = 0;
  for (const pb::FieldConfig& field : s.config.client(client).farm(farm).field()) count += field.deleted() ? 0 : 1;
  return count;
}

// An unknown name is not a failure: it clears the current position and still returns true.
bool set_current_client(CffStore& s, const std::string& name) {
  int32_t client = -1;
  if (!find_client(s, name, &client, false, kNameExact, -1)) client = -1;
  // Farm and field are dropped only when the client changes, since their positions mean nothing
  // under another client. From {2, 1, 4}, choosing client 2 again keeps everything, while choosing
  // client 3 gives {3, -1, -1}.
  if (client != s.current.client) s.current = FieldIndex{client, -1, -1};
  return true;
}

bool set_current_farm(CffStore& s, const std::string& client_name, const std::string& farm_name) {
  // A live client without that farm keeps its index; the farm's is -1.
  int32_t client = -1;
  int32_t farm = -1;
  // The result is ignored on purpose: the two positions, preset to -1, carry the outcome,
  // including the case where only the client was found.
  find_farm(s, client_name, farm_name, &client, &farm, false, kNameExact, -1);
  // Choosing the farm that is already current keeps the current field. From {0, 1, 5}, farm 1 of
  // client 0 changes nothing and farm 2 gives {0, 2, -1}.
  if (client != s.current.client || farm != s.current.farm) s.current = FieldIndex{client, farm, -1};
  return true;
}

bool set_current_field(CffStore& s, const std::string* uuid) {
  if (!uuid) {
    // Client and farm stay current; only the field is dropped.
    s.current.field = -1;
    return true;
  }
  FieldIndex index;
  // An empty or unknown uuid, or that of a deleted field, leaves the current position as it was.
  if (!find_field_by_uuid(s, *uuid, &index, nullptr, false)) return false;
  s.current = index;
  return true;
}

// Fails without touching the current position when nothing valid is selected. Only the bounds are
// checked, so a selected field that has since been deleted still becomes current.
bool current_from_selected(CffStore& s) {
  if (!index_is_valid(s, s.selected)) return false;
  s.current = s.selected;
  return true;
}

FieldIndex current_index(const CffStore& s) { return s.current; }
FieldIndex selected_index(const CffStore& s) { return s.selected; }

// Null when the selection is out of range. The field may be deleted, as field_at does not test the
// flag.
pb::FieldConfig* selected_field(CffStore& s) {
  return field_at(s, s.selected.client, s.selected.farm, s.selected.field);
}

// The whole selection has to be valid: with a good client but a field of -1 the result is still
// empty.
std::string selected_client_name(const CffStore& s) {
  return index_is_valid(s, s.selected) ? s.config.client(s.selected.client).name() : std::string();
}

std::string selected_farm_name(const CffStore& s) {
  return index_is_valid(s, s.selected) ? s.config.client(s.selected.client).farm(s.selected.farm).name()
                                       : std::string();
}

std::string client_name(const CffStore& s, int32_t client) {
  return client_index_is_valid(s, client) ? s.config.client(client).name() : std::string();
}

std::string farm_name(const CffStore& s, int32_t client, int32_t farm) {
  return farm_index_is_valid(s, client, farm) ? s.config.client(client).farm(farm).name() : std::string();
}

// Copies the name and deleted flag, not the farms. Other content already in the target stays, so
// callers that need a bare copy must clear it first.
bool copy_client(const CffStore& s, int32_t client, pb::ClientConfig* target) {
  if (!client_index_is_valid(s, client)) return false;
  target->set_name(s.config.client(client).name());
  target->set_deleted(s.config.client(client).deleted());
  return true;
}

bool copy_farm(const CffStore& s, int32_t client, int32_t farm, pb::FarmConfig* target) {
  if (!farm_index_is_valid(s, client, farm)) return false;
  target->set_name(s.config.client(client).farm(farm).name());
  target->set_deleted(s.config.client(client).farm(farm).deleted());
  return true;
}

// Fills as many levels as the position supports and stops at the first that is out of range. For a
// valid client 1 and farm 0 with field -1, the result holds client and farm but no field.
void fill_from_index(const CffStore& s, int32_t client, int32_t farm, int32_t field,
                     pb::ClientFarmFieldSingleConfig* single) {
  single->Clear();
  if (!copy_client(s, client, single->mutable_client())) {
    // Calling mutable_client for the copy has already created the message, so it is removed again
    // to make has_client report false.
    single->clear_client();
    return;
  }
  if (!copy_farm(s, client, farm, single->mutable_farm())) {
    single->clear_farm();
    return;
  }
  if (const pb::FieldConfig* stored = field_at(s, client, farm, field)) *single->mutable_field() = *stored;
}

void fill_from_selected(const CffStore& s, pb::ClientFarmFieldSingleConfig* single, bool* changed) {
  std::string before;
  // The old content must be serialized before the fill, which clears it.
  if (changed) single->SerializeToString(&before);
  fill_from_index(s, s.selected.client, s.selected.farm, s.selected.field, single);
  if (!changed) return;
  std::string after;
  single->SerializeToString(&after);
  // The flag is raised but never lowered here, so the caller has to start it at false; it can then
  // gather changes over several calls.
  if (after != before) *changed = true;
}

void copy_whole_lists(const pb::FieldConfig& source, pb::FieldConfig* target) {
  *target->mutable_prescription_attribute() = source.prescription_attribute();
  *target->mutable_check_strip_status() = source.check_strip_status();
  *target->mutable_kdose_prescription_attribute() = source.kdose_prescription_attribute();
  *target->mutable_insecticide_prescription_attribute() = source.insecticide_prescription_attribute();
  *target->mutable_crop() = source.crop();
  *target->mutable_liquid_product() = source.liquid_product();
}

// Unlike fill_from_index, this keeps what the target field already holds where the stored field
// has no value set; where both have one, the stored value wins.
void overlay_from_index(const CffStore& s, int32_t client, int32_t farm, int32_t field,
                        pb::ClientFarmFieldSingleConfig* single) {
  if (!copy_client(s, client, single->mutable_client())) {
    // A bad client clears everything, whereas a bad farm or field position further down leaves the
    // levels above it in place.
    single->Clear();
    return;
  }
  if (!copy_farm(s, client, farm, single->mutable_farm())) {
    single->clear_farm();
    single->clear_field();
    return;
  }
  const pb::FieldConfig* stored = field_at(s, client, farm, field);
  if (!stored) {
    single->clear_field();
    return;
  }
  single->mutable_field()->MergeFrom(*stored);
  // MergeFrom appends repeated entries, so these lists have to be replaced after it. With 2 crops
  // in the target and 3 in the store, the merge leaves 5 and this step brings them back to the
  // stored 3.
  copy_whole_lists(*stored, single->mutable_field());
}

// With deleted entries left out, positions in the target no longer agree with those in the store:
// if client 0 is deleted, stored client 1 becomes target client 0. Identify fields by uuid, not by
// position. Clients and farms without any listed field still appear.
void list_overview(const CffStore& s, pb::ClientFarmFieldConfig* target, bool include_deleted) {
  target->Clear();
  for (const pb::ClientConfig& c : s.config.client()) {
    if (skip_entry(c.deleted(), include_deleted)) continue;
    pb::ClientConfig* client = target->add_client();
    client->set_name(c.name());
    client->set_deleted(c.deleted());
    for (const pb::FarmConfig& f : c.farm()) {
      if (skip_entry(f.deleted(), include_deleted)) continue;
      pb::FarmConfig* farm = client->add_farm();
      farm->set_name(f.name());
      farm->set_deleted(f.deleted());
      for (const pb::FieldConfig& stored : f.field()) {
        if (skip_entry(stored.deleted(), include_deleted)) continue;
        pb::FieldConfig* field = farm->add_field();
        // Each value is copied only if it is set, so a reader of the list can still tell an unset
        // value from a default one.
        if (stored.has_name()) field->set_name(stored.name());
        if (stored.has_number()) field->set_number(stored.number());
        if (stored.has_uuid()) field->set_uuid(stored.uuid());
        if (stored.has_unique_name()) field->set_unique_name(stored.unique_name());
        if (stored.has_last_modified_time()) field->set_last_modified_time(stored.last_modified_time());
        if (stored.has_deleted()) field->set_deleted(stored.deleted());
      }
    }
  }
}

void list_client_names(const CffStore& s, pb::ClientFarmFieldConfig* target) {
  target->Clear();
  for (const pb::ClientConfig& c : s.config.client()) {
    if (!c.deleted()) target->add_client()->set_name(c.name());
  }
}

// The target gets one client entry carrying the wanted name even if no such client exists, in
// which case it has no farms. Farms of all live clients with that name are gathered under it, and
// a null name is looked up as an empty one.
void list_farm_names(const CffStore& s, pb::ClientFarmFieldConfig* target, const std::string* client_name) {
  target->Clear();
  const std::string wanted = client_name ? *client_name : std::string();
  pb::ClientConfig* client = target->add_client();
  client->set_name(wanted);
  for (const pb::ClientConfig& c : s.config.client()) {
    if (c.deleted() || c.name() != wanted) continue;
    for (const pb::FarmConfig& f : c.farm()) {
      if (!f.deleted()) client->add_farm()->set_name(f.name());
    }
  }
}

const pb::FieldConfig* next_field(const CffStore& s, FieldCursor* cursor, const std::string* client_name,
                                  const std::string* farm_name, bool include_deleted) {
  // The cursor names the field last returned, so the search resumes one past it; {-1, -1, -1}
  // starts at the first field. The 64-bit type keeps the + 1 from overflowing at the largest
  // 32-bit position.
  int64_t i = std::max<int32_t>(cursor->client, 0);
  int64_t j = std::max<int32_t>(cursor->farm, 0);
  int64_t k = static_cast<int64_t>(cursor->field) + 1;
  // The resets sit in the loop step so that they also run after continue: the saved farm and field
  // positions apply only to the client and farm where the search resumes. After {0, 1, 2} in a
  // farm of 3 fields, the next one tried is {0, 2, 0}.
  for (; i < s.config.client_size(); ++i, j = 0, k = 0) {
    const pb::ClientConfig& c = s.config.client(static_cast<int>(i));
    if (skip_entry(c.deleted(), include_deleted) || (client_name && c.name() != *client_name)) continue;
    for (; j < c.farm_size(); ++j, k = 0) {
      const pb::FarmConfig& f = c.farm(static_cast<int>(j));
      if (skip_entry(f.deleted(), include_deleted) || (farm_name && f.name() != *farm_name)) continue;
      // A cursor field below -1 would still be negative after the + 1, so it is raised to 0.
      for (k = std::max<int64_t>(k, 0); k < f.field_size(); ++k) {
        const pb::FieldConfig& field = f.field(static_cast<int>(k));
        if (skip_entry(field.deleted(), include_deleted)) continue;
        *cursor = FieldCursor{static_cast<int32_t>(i), static_cast<int32_t>(j), static_cast<int32_t>(k)};
        return &field;
      }
    }
  }
  *cursor = FieldCursor{s.config.client_size(), 0, -1};
  // The cursor now stands past the last client, so another call returns null again, unless clients
  // have been appended, in which case it goes on with those.
  return nullptr;
}

}  // namespace FieldConfig
