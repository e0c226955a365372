// Locked operations of the store for screens and other threads: selection,
// browsing, copies, counts and the two cached views.
#include "config/cff/store/client_farm_field_store.h"

#include "config/cff/store/cff_links.h"
#include "config/cff/store/cff_lookup.h"
#include "config/cff/store/cff_publish.h"
#include "config/cff/operations/cff_selection.h"
#include "config/cff/store/cff_store_lock.h"
#include "config/field_data/field_map_folder.h"
#include "debuglog/debug_log.h"
#include "i18n/catalogue.h"
#include "options/options.h"
#include "platform/clock.h"

namespace FieldConfig {
namespace {

// Wraps the unlocked engine in operations that each hold the store's lock while they read or
// change it. Results leave as copies, never as pointers into the tree, and messages wait in the
// outbox until the lock is gone. Several getters first call initialize, which creates or picks a
// selection unless the selected position already has a live field flagged as selected. Two views
// are kept in the store and rebuilt only when marked dirty or, for the farm view, when other names
// are asked for.
bool selection_is_usable(CffStore& s) {
  const pb::FieldConfig* field = selected_field(s);
  return field && field_is_live(s, s.selected) && field->selected();
}

}  // namespace

void initialize() {
  CffStore& s = cff_store();
  StoreLock lock(s);
  // Makes repeated calls cheap: with a usable selection nothing is changed or queued.
  if (selection_is_usable(s)) return;
  // Publishing is off, so only the notification of the current field is queued below.
  ensure_default_field(s, 0, false);
  notify_current(s);
  mark_views_dirty(s);
  if (opt::d_field_config) {
    debug_printf(DLOG_TS "FieldConfig: Initialized client/farm/field object\n", get_current_time_us());
  }
}

int select_field_by_uuid(const std::string& uuid) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  bool changed = false;
  FieldRateSettings rates;
  // A failed lookup returns 0 without applying rates or saving.
  if (!select_field_announced(s, uuid, &changed, &rates)) return 0;
  if (!changed) return 1;
  // Releasing here delivers the queued announcements before the rates are applied and the store is
  // saved, both of which must run without the lock.
  lock.release();
  CffLinks& links = cff_links();
  links.apply_rate_settings(rates);
  return links.save();
}

void browse_selected_field() {
  CffStore& s = cff_store();
  StoreLock lock(s);
  current_from_selected(s);
  notify_current(s);
}

bool set_current_field_locked(const std::string* uuid) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  if (uuid) {
    FieldIndex index;
    // The lookup fills a local index, so an unknown uuid leaves the current position as it was and
    // queues nothing.
    if (!find_field_by_uuid(s, *uuid, &index, nullptr, false)) return false;
    s.current = index;
  } else {
    // Client and farm keep their place, so the notification still looks up their names.
    s.current.field = -1;
  }
  notify_current(s);
  return true;
}

void publish_selected_field_locked(bool force) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  publish_selected_field(s, force);
}

bool push_field_configuration_locked(bool only_when_changed) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  return push_field_configuration(s, only_when_changed);
}

// Queues a copy on every call, without checking whether the selection has changed.
void send_selected_to_planter_control() {
  CffStore& s = cff_store();
  StoreLock lock(s);
  pb::ClientFarmFieldSingleConfig single;
  fill_from_selected(s, &single, nullptr);
  s.outbox.push_back([single](CffLinks& links) { links.planter_control_field(single); });
}

void get_selected_single(pb::ClientFarmFieldSingleConfig* single) {
  // Must come before the lock below: initialize takes the same mutex, which is not recursive.
  initialize();
  CffStore& s = cff_store();
  StoreLock lock(s);
  fill_from_selected(s, single, nullptr);
}

void get_selected_field(pb::FieldConfig* field) {
  initialize();
  copy_active_field(*field);
}

// The field is left unset; only the two translated names are filled in.
void default_single(pb::ClientFarmFieldSingleConfig* single) {
  initialize();
  StoreLock lock(cff_store());
  single->Clear();
  single->mutable_client()->set_name(translate_chars("Default Client"));
  single->mutable_farm()->set_name(translate_chars("Default Farm"));
}

// Does not call initialize, so asking for the count creates no default field.
int live_field_count() {
  CffStore& s = cff_store();
  StoreLock lock(s);
  return field_count(s, false);
}

int client_field_count(const std::string& client) {
  initialize();
  CffStore& s = cff_store();
  StoreLock lock(s);
  return field_count_of_client(s, client);
}

int farm_field_count(const std::string& client, const std::string& farm) {
  initialize();
  CffStore& s = cff_store();
  StoreLock lock(s);
  return field_count_of_farm(s, client, farm);
}

bool find_single_locked(const pb::ClientFarmFieldSingleConfig& key, pb::ClientFarmFieldSingleConfig* target,
                        bool include_deleted) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  FieldIndex index;
  // Names must match byte for byte here. On a miss the target is left untouched.
  if (!find_field(s, key, false, false, &index, nullptr, include_deleted, kNameExact)) return false;
  fill_from_index(s, index.client, index.farm, index.field, target);
  return true;
}

bool find_uuid_locked(const std::string& uuid, pb::ClientFarmFieldSingleConfig* target, bool include_deleted) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  FieldIndex index;
  if (!find_field_by_uuid(s, uuid, &index, nullptr, include_deleted)) return false;
  fill_from_index(s, index.client, index.farm, index.field, target);
  return true;
}

bool uuid_by_unique_name(const std::string& unique_name, std::string* uuid) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  return find_uuid_by_unique_name(s, unique_name, uuid, nullptr, false);
}

bool field_name_is_unique_locked(const std::string& client, const std::string& farm, const std::string& field,
                                 bool include_deleted) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  // Letter case is ignored, unlike in find_single_locked, so "North" and "NORTH" count as the same
  // name.
  return field_name_is_unique(s, &client, &farm, field, include_deleted, kNameCaseInsensitive, FieldIndex{});
}

bool field_summary(const std::string& key, FieldSummary* summary) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  FieldIndex index;
  // The key is tried as a uuid first and as a unique name only when that fails. Both searches
  // include deleted fields.
  if (!find_field_by_uuid(s, key, &index, nullptr, true) && !find_uuid_by_unique_name(s, key, nullptr, &index, true)) {
    return false;
  }
  // The dereference relies on the index having just been found under this same lock hold.
  const pb::FieldConfig& field = *field_at(s, index.client, index.farm, index.field);
  summary->uuid = field.uuid();
  summary->number = field.number();
  summary->name = field.name();
  summary->client_name = client_name(s, index.client);
  summary->farm_name = farm_name(s, index.client, index.farm);
  summary->unique_name = field.unique_name();
  summary->selected = field.selected();
  return true;
}

void list_overview_locked(pb::ClientFarmFieldConfig* target, bool include_deleted) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  list_overview(s, target, include_deleted);
}

void cff_copy_all(pb::ClientFarmFieldConfig* target) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  *target = s.config;
}

void cff_client_names(pb::ClientFarmFieldConfig* target) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  list_client_names(s, target);
}

void cff_farm_names(pb::ClientFarmFieldConfig* target, const std::string& client) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  list_farm_names(s, target, &client);
}

// The cached view has one client and one farm whose names serve as the cache key. Asking twice for
// the same pair copies the fields once; asking for another farm replaces them, so only the last
// pair is kept.
pb::ClientFarmFieldConfig farm_fields_view(const std::string* client, const std::string* farm) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  const std::string client_wanted = client ? *client : std::string();
  const std::string farm_wanted = farm ? *farm : std::string();
  pb::ClientFarmFieldConfig& view = s.farm_view;
  // Both entries must exist before index 0 is read; a cleared view has neither.
  if (view.client_size() == 0) view.add_client();
  if (view.client(0).farm_size() == 0) view.mutable_client(0)->add_farm();
  pb::ClientConfig* view_client = view.mutable_client(0);
  pb::FarmConfig* view_farm = view_client->mutable_farm(0);
  if (s.farm_view_dirty == 0 && view_client->name() == client_wanted && view_farm->name() == farm_wanted) return view;
  view_client->set_name(client_wanted);
  view_farm->set_name(farm_wanted);
  view_farm->clear_field();
  FieldCursor cursor;
  while (const pb::FieldConfig* field = next_field(s, &cursor, client, farm, false)) *view_farm->add_field() = *field;
  s.farm_view_dirty = 0;
  // The returned copy is made before the lock is released, because locals are destroyed after the
  // return value is built.
  return view;
}

// Gathers live fields from the whole tree under one unnamed client and farm, leaving out the
// declined ones.
pb::ClientFarmFieldConfig nearby_fields_view() {
  CffStore& s = cff_store();
  StoreLock lock(s);
  pb::ClientFarmFieldConfig& view = s.nearby_view;
  if (s.nearby_view_dirty == 1 || view.client_size() == 0) {
    view.Clear();
    // The client is added even when no field follows, so an empty result is cached too and does
    // not force a rebuild on the next call.
    pb::FarmConfig* view_farm = view.add_client()->add_farm();
    FieldCursor cursor;
    while (const pb::FieldConfig* field = next_field(s, &cursor, nullptr, nullptr, false)) {
      if (!s.declined_uuids.contains(field->uuid())) *view_farm->add_field() = *field;
    }
    s.nearby_view_dirty = 0;
  }
  return view;
}

void clear_declined_fields() {
  CffStore& s = cff_store();
  StoreLock lock(s);
  s.declined_uuids.clear();
  // Only this view filters by declined uuids, so the farm view stays valid.
  s.nearby_view_dirty = 1;
}

// The uuid is not checked against the tree; declining it twice has no further effect, and the
// result is 1 either way.
int decline_field(const std::string& uuid) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  s.declined_uuids.insert(uuid);
  s.nearby_view_dirty = 1;
  return 1;
}

}  // namespace FieldConfig
