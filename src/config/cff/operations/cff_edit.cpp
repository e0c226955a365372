// Client, farm and field edits that change the tree's shape.
#include "config/cff/operations/cff_edit.h"

#include "config/cff/store/cff_field_index.h"
#include "config/cff/store/cff_lookup.h"
#include "config/cff/store/cff_order.h"

namespace FieldConfig {
namespace {

// A position after the removal of one entry: `removed` names a client
// ({c, -1, -1}), a farm ({c, f, -1}) or a field. Pointing at the removed
// entry clears that level and the ones below; pointing behind it in the
// same list moves one down.
void adjust_for_removal(FieldIndex* pos, const FieldIndex& removed) {
  // Negative levels in `removed` pick the case, so farm is tested before field. For a position {2,
  // 1, 4}, removing client 0 gives {1, 1, 4}, removing farm {2, 0, -1} gives {2, 0, 4} and
  // removing field {2, 1, 3} gives {2, 1, 3}. A level already at -1 matches no removed entry and
  // stays.
  if (removed.farm < 0) {
    if (pos->client == removed.client) {
      *pos = FieldIndex{};
    } else if (pos->client > removed.client) {
      --pos->client;
    }
  } else if (removed.field < 0) {
    if (pos->client != removed.client) return;
    if (pos->farm == removed.farm) {
      pos->farm = -1;
      pos->field = -1;
    } else if (pos->farm > removed.farm) {
      --pos->farm;
    }
  } else {
    if (pos->client != removed.client || pos->farm != removed.farm) return;
    if (pos->field == removed.field) {
      pos->field = -1;
    } else if (pos->field > removed.field) {
      --pos->field;
    }
  }
}

// After the removal of an entry: both positions follow, the index is rebuilt.
void after_removal(CffStore& s, const FieldIndex& removed) {
  adjust_for_removal(&s.selected, removed);
  adjust_for_removal(&s.current, removed);
  tree_reshaped(s);
}

// Deleted fields count as well, so a name held only by a deleted field is still taken.
bool name_free_in_farm(const pb::FarmConfig& farm, const std::string& name) {
  for (const pb::FieldConfig& field : farm.field()) {
    if (names_match(field.name(), name, kNameCaseInsensitive)) return false;
  }
  return true;
}

// Changes nothing, so the renames can call it before they move a single field and still back out.
bool all_fields_fit(const pb::FarmConfig& from, const pb::FarmConfig& into) {
  for (const pb::FieldConfig& field : from.field()) {
    if (!name_free_in_farm(into, field.name())) return false;
  }
  return true;
}

// The farm of client whose name equals name case-insensitively, or -1.
int32_t farm_like(const pb::ClientConfig& client, const std::string& name, int32_t skip) {
  // Deleted farms are searched too. `skip` leaves out the farm being renamed; -1 leaves out none.
  for (int32_t j = 0; j < client.farm_size(); ++j) {
    if (j != skip && names_match(client.farm(j).name(), name, kNameCaseInsensitive)) return j;
  }
  return -1;
}

// Appends every field of from to into, from the last one backwards.
void hand_over_fields(pb::FarmConfig* from, pb::FarmConfig* into) {
  while (from->field_size() > 0) into->mutable_field()->AddAllocated(from->mutable_field()->ReleaseLast());
}

// Deleted fields are stamped and recorded along with the live ones.
void stamp_farm(CffStore& s, pb::FarmConfig* farm, int64_t time) {
  for (pb::FieldConfig& field : *farm->mutable_field()) {
    field.set_last_modified_time(time);
    record_field(s, field);
  }
}

// Marks the fields only; the caller marks the farm. Entries stay in place, so indices into the
// tree remain valid, and the selected flag goes so that no deleted field carries it.
void delete_fields_of(CffStore& s, pb::FarmConfig* farm, int64_t time) {
  for (pb::FieldConfig& field : *farm->mutable_field()) {
    field.set_deleted(true);
    field.set_selected(false);
    field.set_last_modified_time(time);
    record_field(s, field);
  }
}

}  // namespace

// Adds the client or revives a deleted one. A live client of that name stays as it is, even if its
// casing differs.
void add_client(CffStore& s, const std::string& name, bool deleted, bool sort_after, uint8_t mode) {
  int32_t index = -1;
  if (!find_client(s, name, &index, true, mode, -1)) {
    pb::ClientConfig* client = s.config.add_client();
    client->set_name(name);
    client->set_deleted(deleted);
    s.all_changed = true;
    if (sort_after) sort(s, nullptr);
    return;
  }
  pb::ClientConfig* client = s.config.mutable_client(index);
  // Only the step from deleted to live counts as a change; asking for a deleted client never
  // deletes a live one.
  if (!client->deleted() || deleted) return;
  client->set_deleted(false);
  s.all_changed = true;
  // An exact match already has this spelling; a case-insensitive one takes the new spelling, and
  // only then can the order change.
  if (mode == kNameCaseInsensitive && client->name() != name) {
    client->set_name(name);
    if (sort_after) sort(s, nullptr);
  }
}

// Creates whatever is missing on the way to the farm. `mode` applies to the farm name alone; the
// client is matched exactly.
void add_farm(CffStore& s, const std::string& client_name, const std::string& farm_name, bool deleted,
              bool sort_after, uint8_t mode) {
  bool changed = false;
  int32_t c = -1;
  if (!find_client(s, client_name, &c, true, kNameExact, -1)) {
    s.config.add_client()->set_name(client_name);
    // The new client is appended, so its index is the last one until the sort below.
    c = s.config.client_size() - 1;
    changed = true;
  }
  pb::ClientConfig* client = s.config.mutable_client(c);
  // A live farm needs a live client, so the client is revived with it; adding a farm as deleted
  // leaves the client's flag alone.
  if (client->deleted() && !deleted) {
    client->set_deleted(false);
    changed = true;
  }
  int32_t f = -1;
  for (int32_t j = 0; j < client->farm_size(); ++j) {
    if (names_match(client->farm(j).name(), farm_name, mode)) {
      f = j;
      break;
    }
  }
  if (f < 0) {
    pb::FarmConfig* farm = client->add_farm();
    farm->set_name(farm_name);
    farm->set_deleted(deleted);
    changed = true;
  } else if (client->farm(f).deleted() && !deleted) {
    pb::FarmConfig* farm = client->mutable_farm(f);
    farm->set_deleted(false);
    if (mode == kNameCaseInsensitive) farm->set_name(farm_name);
    changed = true;
  }
  // A farm that is already there and needs no revival leaves the store unmarked and unsorted.
  if (!changed) return;
  s.all_changed = true;
  if (sort_after) sort(s, nullptr);
}

// Renames a client and, if a deleted client holds the new name, absorbs that one's farms first. A
// live namesake or a clash of field names returns false with the tree untouched.
bool rename_client(CffStore& s, const std::string& old_name, const std::string& new_name, int64_t time) {
  int32_t r = -1;
  if (new_name.empty() || !find_client(s, old_name, &r, true, kNameExact, -1)) return false;
  int32_t n = -1;
  // Skipping r keeps the client from counting as its own namesake when only the casing changes.
  if (find_client(s, new_name, &n, true, kNameCaseInsensitive, r)) {
    const pb::ClientConfig& namesake = s.config.client(n);
    if (!namesake.deleted()) return false;
    const pb::ClientConfig& renamed = s.config.client(r);
    // All farms are tested before the first one moves, because a refusal halfway would leave the
    // two clients partly merged.
    for (const pb::FarmConfig& farm : namesake.farm()) {
      const int32_t into = farm_like(renamed, farm.name(), -1);
      if (into >= 0 && !all_fields_fit(farm, renamed.farm(into))) return false;
    }
    pb::ClientConfig* absorbed = s.config.mutable_client(n);
    pb::ClientConfig* keeper = s.config.mutable_client(r);
    while (absorbed->farm_size() > 0) {
      pb::FarmConfig* farm = absorbed->mutable_farm()->ReleaseLast();
      // Looked up anew for each farm, since the keeper's list grows as farms are handed to it.
      const int32_t into = farm_like(*keeper, farm->name(), -1);
      if (into >= 0) {
        // ReleaseLast made this function the owner of the farm: its fields move to the matching
        // farm and the empty shell is deleted, while a farm without a match is handed over whole.
        hand_over_fields(farm, keeper->mutable_farm(into));
        delete farm;
      } else {
        keeper->mutable_farm()->AddAllocated(farm);
      }
    }
    remove_client(s, n);
    // Removing the namesake shifts the entries behind it: with n = 1 and r = 3 the renamed client
    // is now at 2.
    if (n < r) --r;
  }
  pb::ClientConfig* client = s.config.mutable_client(r);
  client->set_name(new_name);
  s.all_changed = true;
  // The client's name is part of where each field belongs, so all its fields are stamped and
  // recorded, including those just absorbed.
  for (pb::FarmConfig& farm : *client->mutable_farm()) stamp_farm(s, &farm, time);
  sort(s, nullptr);
  return true;
}

// The same merge one level down: a deleted farm with the new name gives its fields to the renamed
// farm and is then removed.
bool rename_farm(CffStore& s, const std::string& client_name, const std::string& old_name,
                 const std::string& new_name, int64_t time) {
  int32_t c = -1;
  int32_t f = -1;
  if (new_name.empty() || !find_farm(s, client_name, old_name, &c, &f, true, kNameExact, -1)) return false;
  pb::ClientConfig* client = s.config.mutable_client(c);
  const int32_t n = farm_like(*client, new_name, f);
  if (n >= 0) {
    // Both conditions are settled before any field moves, so a refusal changes nothing.
    if (!client->farm(n).deleted() || !all_fields_fit(client->farm(n), client->farm(f))) return false;
    hand_over_fields(client->mutable_farm(n), client->mutable_farm(f));
    remove_farm(s, c, n);
    // The renamed farm moves down one if the removed farm stood before it; the pointer is fetched
    // only after this.
    if (n < f) --f;
  }
  pb::FarmConfig* farm = client->mutable_farm(f);
  farm->set_name(new_name);
  s.all_changed = true;
  stamp_farm(s, farm, time);
  sort(s, nullptr);
  return true;
}

// Finds the client whether deleted or not and touches its own flag only, not its farms. True means
// found; the store is marked changed only if the flag flips.
bool set_client_deleted(CffStore& s, const std::string& name, bool deleted) {
  int32_t c = -1;
  if (!find_client(s, name, &c, true, kNameExact, -1)) return false;
  pb::ClientConfig* client = s.config.mutable_client(c);
  if (client->deleted() != deleted) s.all_changed = true;
  client->set_deleted(deleted);
  return true;
}

// Leaves the client's flag alone, which is why cff_create_farm revives the client in a separate
// step.
bool set_farm_deleted(CffStore& s, const std::string& client_name, const std::string& farm_name, bool deleted) {
  int32_t c = -1;
  int32_t f = -1;
  if (!find_farm(s, client_name, farm_name, &c, &f, true, kNameExact, -1)) return false;
  pb::FarmConfig* farm = s.config.mutable_client(c)->mutable_farm(f);
  if (farm->deleted() != deleted) s.all_changed = true;
  farm->set_deleted(deleted);
  return true;
}

// Marks the client, its farms and their fields as deleted without removing anything. An invalid
// index is ignored.
void delete_client(CffStore& s, int32_t client, int64_t time) {
  if (!client_index_is_valid(s, client)) return;
  pb::ClientConfig* c = s.config.mutable_client(client);
  c->set_deleted(true);
  for (pb::FarmConfig& farm : *c->mutable_farm()) {
    farm.set_deleted(true);
    delete_fields_of(s, &farm, time);
  }
  // Only the current position is cleared here; the selected one still points at its entry until
  // the caller picks a live field.
  if (s.current.client == client) s.current = FieldIndex{};
}

void delete_farm(CffStore& s, int32_t client, int32_t farm, int64_t time) {
  if (!farm_index_is_valid(s, client, farm)) return;
  pb::FarmConfig* f = s.config.mutable_client(client)->mutable_farm(farm);
  f->set_deleted(true);
  delete_fields_of(s, f, time);
  // The client level stays, so the position falls back to the client of the deleted farm.
  if (s.current.client == client && s.current.farm == farm) {
    s.current.farm = -1;
    s.current.field = -1;
  }
}

void delete_field(CffStore& s, int32_t client, int32_t farm, int32_t field, int64_t time) {
  pb::FieldConfig* f = field_at(s, client, farm, field);
  if (!f) return;
  f->set_deleted(true);
  f->set_selected(false);
  f->set_last_modified_time(time);
  record_field(s, *f);
  // Client and farm stay current; only the field level is cleared, and only if exactly this field
  // was current.
  if (s.current == FieldIndex{client, farm, field}) s.current.field = -1;
}

// Takes the entry out of the list, unlike delete_client, so later clients move down one and any
// index the caller holds must be adjusted.
void remove_client(CffStore& s, int32_t client) {
  if (!client_index_is_valid(s, client)) return;
  s.config.mutable_client()->DeleteSubrange(client, 1);
  after_removal(s, FieldIndex{client, -1, -1});
  s.all_changed = true;
}

void remove_farm(CffStore& s, int32_t client, int32_t farm) {
  if (!farm_index_is_valid(s, client, farm)) return;
  s.config.mutable_client(client)->mutable_farm()->DeleteSubrange(farm, 1);
  // The -1 in the field level tells adjust_for_removal that a farm went, not a field.
  after_removal(s, FieldIndex{client, farm, -1});
  s.all_changed = true;
}

void remove_field(CffStore& s, int32_t client, int32_t farm, int32_t field) {
  if (!index_is_valid(s, FieldIndex{client, farm, field})) return;
  s.config.mutable_client(client)->mutable_farm(farm)->mutable_field()->DeleteSubrange(field, 1);
  // Called after the entry is gone, so the index is rebuilt from the shortened list.
  after_removal(s, FieldIndex{client, farm, field});
  s.all_changed = true;
}

// Removes the client together with its single farm, provided that farm is live and holds no live
// field.
void remove_empty_client(CffStore& s, const std::string& client_name, const std::string& farm_name) {
  int32_t c = -1;
  int32_t f = -1;
  if (!find_farm(s, client_name, farm_name, &c, &f, false, kNameExact, -1)) return;
  const pb::ClientConfig& client = s.config.client(c);
  // Deleted farms count here too, so a client with one live and one deleted farm is kept.
  if (client.farm_size() != 1) return;
  for (const pb::FieldConfig& field : client.farm(f).field()) {
    if (!field.deleted()) return;
  }
  remove_client(s, c);
}

// Moves the entry itself, so the field keeps its contents, and lets both positions follow it.
// False for an invalid source or target, before anything changes.
bool move_field(CffStore& s, int32_t client, int32_t farm, int32_t field, int32_t target_client,
                int32_t target_farm) {
  const FieldIndex from{client, farm, field};
  if (!index_is_valid(s, from) || !farm_index_is_valid(s, target_client, target_farm)) return false;
  pb::FarmConfig* source = s.config.mutable_client(client)->mutable_farm(farm);
  pb::FarmConfig* target = s.config.mutable_client(target_client)->mutable_farm(target_farm);
  // Within one farm the field ends up last, at the count less itself.
  const int32_t landing = target->field_size() - (source == target ? 1 : 0);
  // Done while the old indices still hold. From a farm of 4, a move within that farm lands at 3,
  // and one into another farm of 4 lands at 4. Fields behind the gap move down one; those in the
  // target keep their places because the field is appended.
  for (FieldIndex* pos : {&s.selected, &s.current}) {
    if (*pos == from) {
      *pos = FieldIndex{target_client, target_farm, landing};
    } else if (pos->client == client && pos->farm == farm && pos->field > field) {
      --pos->field;
    }
  }
  // Swaps the field step by step to the end, where ReleaseLast can take it, and keeps the others
  // in order: A B C D with field 1 becomes A C D B.
  for (int32_t k = field; k + 1 < source->field_size(); ++k) source->mutable_field()->SwapElements(k, k + 1);
  pb::FieldConfig* moved = source->mutable_field()->ReleaseLast();
  target->mutable_field()->AddAllocated(moved);
  record_field(s, *moved);
  // Comes last, since sorting may move the field away from the landing place worked out above.
  sort(s, nullptr);
  return true;
}

}  // namespace FieldConfig
