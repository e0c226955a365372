// Field add, merge and change collection.
#include "config/cff/operations/cff_merge.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "config/cff/store/cff_field_index.h"
#include "config/cff/store/cff_lookup.h"
#include "config/cff/store/cff_order.h"
#include "util/string_utils.h"

namespace FieldConfig {
namespace {

// The index of the first client of exactly that name, or a new one holding
// only the name and deleted flag of like.
int32_t client_for(CffStore& s, const pb::ClientConfig& like) {
  int32_t c = -1;
  // The client found may be a deleted one; move_to_named_farm clears its flag when a live field
  // moves in.
  if (find_client(s, like.name(), &c, true, kNameExact, -1)) return c;
  pb::ClientConfig* client = s.config.add_client();
  client->set_name(like.name());
  if (like.has_deleted()) client->set_deleted(like.deleted());
  return s.config.client_size() - 1;
}

// Returns the first farm of exactly that name, deleted ones included, or appends one that takes
// only the name and deleted flag of like. Reusing a deleted namesake keeps two farms of one name
// from arising here.
int32_t farm_for(pb::ClientConfig* client, const pb::FarmConfig& like) {
  for (int32_t j = 0; j < client->farm_size(); ++j) {
    if (client->farm(j).name() == like.name()) return j;
  }
  pb::FarmConfig* farm = client->add_farm();
  farm->set_name(like.name());
  if (like.has_deleted()) farm->set_deleted(like.deleted());
  return client->farm_size() - 1;
}

// The field at `from` moves to the end of the farm named by single,
// created when missing; both positions follow it.
FieldIndex move_to_named_farm(CffStore& s, const FieldIndex& from, const pb::ClientFarmFieldSingleConfig& single) {
  const bool field_deleted = single.field().deleted();
  const int32_t c = client_for(s, single.client());
  pb::ClientConfig* client = s.config.mutable_client(c);
  // A live field must not end up under a deleted client or farm, so its arrival revives both. A
  // deleted field leaves their flags alone.
  if (client->deleted() && !field_deleted) client->set_deleted(false);
  const int32_t f = farm_for(client, single.farm());
  pb::FarmConfig* target = client->mutable_farm(f);
  if (target->deleted() && !field_deleted) target->set_deleted(false);

  pb::FarmConfig* source = s.config.mutable_client(from.client)->mutable_farm(from.farm);
  // The gap is filled by the farm's last field instead of shifting all later ones. With five
  // fields and from.field 1, field 4 lands at 1 and the farm shrinks to four. The landing index is
  // the target's size before the append, which holds only because source and target are different
  // farms; merge_field calls this only when a name differs.
  const int32_t last = source->field_size() - 1;
  const FieldIndex landing{c, f, target->field_size()};
  for (FieldIndex* pos : {&s.selected, &s.current}) {
    // Two fields change place, so a position needs one of two corrections. In the example of five
    // fields, a position on 1 goes to landing and a position on 4 becomes 1. When the moved field
    // is itself the last, the first branch catches it and the second must not run.
    if (*pos == from) {
      *pos = landing;
    } else if (*pos == FieldIndex{from.client, from.farm, last}) {
      pos->field = from.field;
    }
  }
  // ReleaseLast can detach only the final element, hence the swap first. It gives up ownership of
  // the field, and AddAllocated hands that to the target farm.
  source->mutable_field()->SwapElements(from.field, last);
  target->mutable_field()->AddAllocated(source->mutable_field()->ReleaseLast());
  if (s.index) {
    // The moved field first: until then `from` is its position alone.
    s.index->moved(target->field(landing.field), from, landing);
    // The field that filled the gap has a new position too; when the moved field was the last, no
    // other field moved.
    if (from.field != last) s.index->moved(source->field(from.field), FieldIndex{from.client, from.farm, last}, from);
  }
  return landing;
}

}  // namespace

void merge_field_values(const pb::FieldConfig& source, pb::FieldConfig* target) {
  // Protobuf does not allow merging a message into itself.
  if (&source == target) return;
  // MergeFrom appends repeated fields: three stored crops and two incoming would make five. The
  // lists below are therefore assigned afterwards, leaving just the two. An empty source list
  // cannot be told from one not sent, so it leaves the target's list as it is.
  target->MergeFrom(source);
  if (source.prescription_attribute_size() > 0) {
    *target->mutable_prescription_attribute() = source.prescription_attribute();
  }
  if (source.check_strip_status_size() > 0) *target->mutable_check_strip_status() = source.check_strip_status();
  if (source.kdose_prescription_attribute_size() > 0) {
    *target->mutable_kdose_prescription_attribute() = source.kdose_prescription_attribute();
  }
  if (source.insecticide_prescription_attribute_size() > 0) {
    *target->mutable_insecticide_prescription_attribute() = source.insecticide_prescription_attribute();
  }
  if (source.crop_size() > 0) *target->mutable_crop() = source.crop();
  if (source.liquid_product_size() > 0) *target->mutable_liquid_product() = source.liquid_product();
}

// Works in two halves. The first decides between refusing, reviving a deleted field and appending
// a new one, and touches only single; the second changes the store and no longer fails. New
// refusals belong in the first half, or a false result would leave a half-made change.
bool add_field(CffStore& s, pb::ClientFarmFieldSingleConfig* single, int64_t time, bool follow, bool stamp,
               bool sort_after, uint8_t mode, bool take) {
  pb::FieldConfig* incoming = single->mutable_field();
  const std::string& client_name = single->client().name();
  const std::string& farm_name = single->farm().name();
  if (!field_name_is_unique(s, &client_name, &farm_name, incoming->name(), false, mode, FieldIndex{})) return false;

  FieldIndex revive;
  bool reviving = false;
  // A uuid already in the store is accepted only for a deleted field with the same client and farm
  // names and, ignoring case, the same field name. A live field with that uuid is a conflict.
  if (!incoming->uuid().empty() && find_field_by_uuid(s, incoming->uuid(), &revive, nullptr, true)) {
    const pb::FieldConfig& stored = *field_at(s, revive.client, revive.farm, revive.field);
    if (s.config.client(revive.client).name() != client_name ||
        s.config.client(revive.client).farm(revive.farm).name() != farm_name ||
        !names_match(stored.name(), incoming->name(), kNameCaseInsensitive) || !stored.deleted()) {
      return false;
    }
    reviving = true;
  } else if (find_field(s, *single, false, false, &revive, nullptr, true, mode)) {
    const pb::FieldConfig& stored = *field_at(s, revive.client, revive.farm, revive.field);
    if (!stored.deleted()) return false;
    // Found by name instead: two different uuids mean two different fields, so the add is refused.
    // An incoming field without a uuid takes the stored one, and the revived field keeps its
    // identity.
    if (!incoming->uuid().empty() && !stored.uuid().empty() && incoming->uuid() != stored.uuid()) return false;
    if (incoming->uuid().empty() && !stored.uuid().empty()) incoming->set_uuid(stored.uuid());
    reviving = true;
  }

  if (stamp) incoming->set_last_modified_time(time);
  // Generated only after the lookups above, which treat an empty uuid as a field known by name
  // alone. It is written into single, where callers read it to find the field again.
  if (incoming->uuid().empty()) incoming->set_uuid(StringUtils::newUuid());
  // Two fields must not both be flagged as selected. With take the previous field gives up its
  // flag, without it the incoming one does; when no selection is valid the incoming flag stays and
  // the placed field becomes the selection below.
  if (incoming->selected() && index_is_valid(s, s.selected)) {
    if (take) {
      pb::FieldConfig* previous = selected_field(s);
      previous->set_selected(false);
      record_field(s, *previous);
    } else {
      incoming->set_selected(false);
    }
  }

  FieldIndex placed;
  if (reviving) {
    pb::ClientConfig* client = s.config.mutable_client(revive.client);
    pb::FarmConfig* farm = client->mutable_farm(revive.farm);
    client->set_deleted(false);
    farm->set_deleted(false);
    pb::FieldConfig* stored = farm->mutable_field(revive.field);
    // The index needs the old keys to find its entry, so they are read before the name changes.
    const CffFieldIndex::Keys before = CffFieldIndex::keys_of(*stored);
    stored->set_name(incoming->name());
    // The merge copies only values that are set, so an incoming field without a deleted flag would
    // leave the stored one deleted. A flag that incoming does carry still wins in the merge.
    stored->set_deleted(false);
    merge_field_values(*incoming, stored);
    if (s.index) s.index->rekeyed(before, *stored, revive);
    placed = revive;
  } else {
    // client_for and farm_for copy the deleted flag of their model, so they get models with a name
    // only, and a client or farm created here starts live.
    pb::ClientConfig only_client_name;
    only_client_name.set_name(client_name);
    pb::FarmConfig only_farm_name;
    only_farm_name.set_name(farm_name);
    const int32_t c = client_for(s, only_client_name);
    pb::ClientConfig* client = s.config.mutable_client(c);
    const int32_t f = farm_for(client, only_farm_name);
    *client->mutable_farm(f)->add_field() = *incoming;
    placed = FieldIndex{c, f, client->farm(f).field_size() - 1};
    if (s.index) s.index->added(*incoming, placed);
  }

  const pb::FieldConfig& result = *field_at(s, placed.client, placed.farm, placed.field);
  if (result.selected()) s.selected = placed;
  record_field(s, result);
  if (follow) {
    // Copied because result refers into the tree that sort is about to reorder.
    const std::string uuid = result.uuid();
    sort(s, &uuid);
  } else if (sort_after) {
    sort(s, nullptr);
  }
  return true;
}

// A field not found goes to add_field. For one that is found, the selection is settled first and
// the times are compared after that, so even an older copy can take the selection. A newer copy is
// then moved to the farm it names, merged, reindexed and recorded.
bool merge_field(CffStore& s, pb::ClientFarmFieldSingleConfig* single, int64_t time, bool ignore_names,
                 bool stamp, bool sort_after, bool* store_changed, bool* current_updated, uint8_t mode, bool take,
                 bool* selection_changed) {
  const std::string client_name = single->client().name();
  const std::string farm_name = single->farm().name();
  pb::FieldConfig* incoming = single->mutable_field();

  FieldIndex p;
  if (!find_field(s, *single, ignore_names, false, &p, nullptr, true, mode)) {
    if (!field_name_is_unique(s, &client_name, &farm_name, incoming->name(), true, mode, FieldIndex{})) return false;
    const bool added = add_field(s, single, time, false, stamp, sort_after, mode, take);
    // Only a field that was really added can have changed the selection.
    if (added && single->field().selected() && selection_changed) *selection_changed = true;
    if (store_changed) *store_changed = true;
    return added;
  }

  pb::FieldConfig* stored = field_at(s, p.client, p.farm, p.field);
  // Equal times count as not newer: with 100 stored, an incoming 100 only receives the stored
  // state, while 101 is merged. The name check applies to newer copies alone because an older
  // copy's name never reaches the store.
  const bool newer = incoming->last_modified_time() > stored->last_modified_time();
  if (newer && !field_name_is_unique(s, &client_name, &farm_name, incoming->name(), true, mode, p)) return false;
  // The merge below copies the uuid as well, so it is set to the stored one first and the field
  // keeps its identity.
  incoming->set_uuid(stored->uuid());

  if (incoming->selected() && !(p == s.selected) && (!index_is_valid(s, s.selected) || take)) {
    if (pb::FieldConfig* previous = selected_field(s)) {
      previous->set_selected(false);
      record_field(s, *previous);
    }
    stored->set_selected(true);
    record_field(s, *stored);
    s.selected = p;
    if (selection_changed) *selection_changed = true;
  }

  if (!newer) {
    overlay_from_index(s, p.client, p.farm, p.field, single);
    return true;
  }
  // Brings the incoming flag into line with s.selected before the merge copies it. Without take, a
  // copy of the selected field that arrives unflagged would otherwise clear the flag of the field
  // s.selected points at.
  if (index_is_valid(s, s.selected)) {
    if (!(p == s.selected)) {
      incoming->set_selected(false);
    } else if (!take) {
      incoming->set_selected(true);
    }
  }
  if (current_updated && p == s.current) *current_updated = true;
  if (s.config.client(p.client).name() != client_name || s.config.client(p.client).farm(p.farm).name() != farm_name) {
    p = move_to_named_farm(s, p, *single);
    stored = field_at(s, p.client, p.farm, p.field);
  }
  // Read after the move, which reindexes the field under its old keys at the new position, and
  // before the merge changes the values.
  const CffFieldIndex::Keys before = CffFieldIndex::keys_of(*stored);
  merge_field_values(*incoming, stored);
  if (s.index) s.index->rekeyed(before, *stored, p);
  record_field(s, *stored);
  if (store_changed) *store_changed = true;
  if (sort_after) sort(s, nullptr);
  return true;
}

void mark_field_changed(CffStore& s, pb::FieldConfig* field, int64_t time, bool stamp) {
  // A null field is ignored, so a lookup result can be passed unchecked. Without stamp the time
  // stays, and the edit does not make this copy newer for merge_field.
  if (!field) return;
  if (stamp) field->set_last_modified_time(time);
  record_field(s, *field);
}

void collect_changes(CffStore& s, pb::ClientFarmFieldConfig* target) {
  target->Clear();
  if (s.all_changed) {
    *target = s.config;
  } else if (!s.changed_uuids.empty()) {
    // Each recorded uuid stands for the first field that has it, in store order.
    std::unordered_map<std::string, FieldIndex> first;
    FieldCursor cursor;
    while (const pb::FieldConfig* field = next_field(s, &cursor, nullptr, nullptr, true)) {
      if (s.changed_uuids.contains(field->uuid())) {
        // try_emplace keeps the first position, so a later field with the same uuid is passed
        // over.
        first.try_emplace(field->uuid(), FieldIndex{cursor.client, cursor.farm, cursor.field});
      }
    }
    // The target's clients by name and farms by client and name, first of each.
    std::unordered_map<std::string, pb::ClientConfig*> clients;
    std::map<std::pair<const pb::ClientConfig*, std::string>, pb::FarmConfig*> farms;
    for (const std::string& uuid : s.changed_uuids) {
      const auto found = first.find(uuid);
      // A recorded uuid that no field carries now is skipped.
      if (found == first.end()) continue;
      const FieldIndex& p = found->second;
      const pb::ClientConfig& stored_client = s.config.client(p.client);
      const pb::FarmConfig& stored_farm = stored_client.farm(p.farm);
      // The map entry is null at first use and is filled through the reference, so two changed
      // fields of one farm give one client, one farm and two fields. The stored pointers stay
      // valid while target grows, because protobuf keeps repeated messages at fixed addresses.
      pb::ClientConfig*& client = clients[stored_client.name()];
      if (!client) {
        client = target->add_client();
        client->set_name(stored_client.name());
        client->set_deleted(stored_client.deleted());
      }
      pb::FarmConfig*& farm = farms[{client, stored_farm.name()}];
      if (!farm) {
        farm = client->add_farm();
        farm->set_name(stored_farm.name());
        farm->set_deleted(stored_farm.deleted());
      }
      *farm->add_field() = stored_farm.field(p.field);
    }
  }
  // Emptied only after the loop that walks it. The caller now holds the sole copy of the record: a
  // second call with no edit between gives an empty target.
  s.changed_uuids.clear();
  s.all_changed = false;
}

}  // namespace FieldConfig
