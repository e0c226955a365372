// Creating, adding, merging, deleting and moving fields.
#include "config/cff/operations/cff_field_ops.h"

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/operations/cff_edit.h"
#include "config/cff/store/cff_links.h"
#include "config/cff/store/cff_lookup.h"
#include "config/cff/operations/cff_merge.h"
#include "config/cff/operations/cff_operator_text.h"
#include "config/cff/store/cff_order.h"
#include "config/cff/store/cff_publish.h"
#include "config/cff/store/cff_store_lock.h"
#include "config/cff/store/client_farm_field_store.h"
#include "util/config_text_check.h"

namespace FieldConfig {
namespace {

// Null becomes "" because a std::string must not be built from a null pointer.
const char* text_or_empty(const char* text) { return text != nullptr ? text : ""; }

// The first of the three names that fails the text check, as its message.
const char* failed_name_message(const char* client_name, const char* farm_name, const char* field_name) {
  // The checks stop at the first failure, so one message comes back even when several names are
  // bad; null means all three passed.
  if (!is_checked_config_text(client_name, kCffNameMaxLength)) return "Error saving the new field client name.";
  if (!is_checked_config_text(farm_name, kCffNameMaxLength)) return "Error saving the new field farm name.";
  if (!is_checked_config_text(field_name, kCffNameMaxLength)) return "Error saving the new field name.";
  return nullptr;
}

}  // namespace

int32_t create_field(const char* client_name, const char* farm_name, const char* field_name, std::string* error) {
  initialize();
  CffStore& s = cff_store();
  StoreLock lock(s);
  const std::string client = text_or_empty(client_name);
  const std::string farm = text_or_empty(farm_name);
  // Uniqueness is tested before the text check, so a name that fails both is reported as a
  // duplicate.
  if (!field_name_is_unique(s, &client, &farm, text_or_empty(field_name), false, kNameCaseInsensitive, FieldIndex{})) {
    return refuse(error, "The new field name must be unique within this client and farm.");
  }
  if (const char* message = failed_name_message(client_name, farm_name, field_name)) return refuse(error, message);
  pb::ClientFarmFieldSingleConfig single;
  single.mutable_client()->set_name(client);
  single.mutable_farm()->set_name(farm);
  single.mutable_field()->set_name(field_name);
  update_unique_name(single.mutable_field());
  // follow is true and take is false: the sort treats the new field as current, while a valid
  // selection stays where it is. A refusal at this point returns 0 without writing to error.
  if (!add_field(s, &single, now_seconds(), true, true, true, kNameCaseInsensitive, false)) return 0;
  notify_current(s);
  mark_views_dirty(s);
  lock.release();
  return cff_links().save();
}

int32_t add_single_and_select(const pb::ClientFarmFieldSingleConfig& single) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  // add_field may fill in the uuid and clear the selected flag, so it works on a copy of the
  // caller's config.
  pb::ClientFarmFieldSingleConfig added = single;
  update_unique_name(added.mutable_field());
  if (!add_field(s, &added, now_seconds(), true, true, true, kNameCaseInsensitive, false)) return 0;
  notify_current(s);
  mark_views_dirty(s);
  bool changed = false;
  FieldRateSettings rates;
  // With take false, add_field drops the incoming selected flag while another field is selected,
  // so selecting is a second step. It goes by uuid because the sort inside add_field may have
  // moved the field; added holds the uuid even when single came without one.
  select_field_announced(s, added.field().uuid(), &changed, &rates);
  lock.release();
  CffLinks& links = cff_links();
  if (changed) links.apply_rate_settings(rates);
  return links.save();
}

int32_t merge_single(const pb::ClientFarmFieldSingleConfig& single) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  pb::ClientFarmFieldSingleConfig merged = single;
  // The merge overwrites stored values with the ones set here, so a unique name derived from a
  // missing name could replace the stored one.
  if (merged.field().has_name()) update_unique_name(merged.mutable_field());
  bool store_changed = false;
  bool current_updated = false;
  // The time and stamp arguments matter only when the field has to be added; for a field already
  // stored, its own last_modified_time decides. An older copy still returns true but leaves both
  // flags false, so nothing is posted and only the save runs.
  if (!merge_field(s, &merged, now_seconds(), false, true, true, &store_changed, &current_updated, kNameCaseInsensitive,
                   false, nullptr)) {
    return 0;
  }
  if (current_updated) notify_current(s);
  if (store_changed) mark_views_dirty(s);
  lock.release();
  return cff_links().save();
}

int32_t delete_field_by_uuid(const std::string& uuid) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  // The count comes before the lookup, so with a single field left even an unknown uuid ends here.
  if (field_count(s, false) <= 1) {
    log_last_field_kept();
    return 0;
  }
  FieldIndex index;
  bool is_current = false;
  if (!find_field_by_uuid(s, uuid, &index, &is_current, false)) return 0;
  // Read before the deletion, so that ensure_default_field gets the field index selected at that
  // moment even if delete_field alters s.selected.
  const int32_t selected = s.selected.field;
  delete_field(s, index.client, index.farm, index.field, now_seconds());
  // This must precede current_from_selected below, which would otherwise take over a selection not
  // yet repaired.
  ensure_default_field(s, selected, true);
  // The screens' current field moves with the selection rather than onto nothing.
  if (is_current) {
    current_from_selected(s);
    notify_current(s);
  }
  mark_views_dirty(s);
  lock.release();
  return cff_links().save();
}

int32_t set_field_farm(const char* uuid, const char* client_name, const char* farm_name, std::string* error) {
  if (uuid == nullptr || client_name == nullptr || farm_name == nullptr) return 0;
  CffStore& s = cff_store();
  StoreLock lock(s);
  int32_t client = -1;
  int32_t farm = -1;
  // The match is exact, so a name that differs only in case is refused, and no farm is created
  // here.
  if (!find_farm(s, client_name, farm_name, &client, &farm, false, kNameExact, -1)) {
    return refuse(error, "A farm must be selected for the field.");
  }
  FieldIndex index;
  if (!find_field_by_uuid(s, uuid, &index, nullptr, false)) {
    if (error != nullptr) return refuse(error, "Error locating the specified field.");
  } else if (index.client != client || index.farm != farm) {
    // The stamp goes on before the move because afterwards index no longer names this field. A
    // field already in the target farm skips this branch and keeps its time.
    field_at(s, index.client, index.farm, index.field)->set_last_modified_time(now_seconds());
    move_field(s, index.client, index.farm, index.field, client, farm);
    mark_views_dirty(s);
    notify_current(s);
  }
  lock.release();
  return cff_links().save();
}

}  // namespace FieldConfig
