// Client and farm operations of the screens.
#include "config/cff/operations/cff_client_farm_ops.h"

#include "config/cff/operations/cff_edit.h"
#include "config/cff/store/cff_links.h"
#include "config/cff/store/cff_lookup.h"
#include "config/cff/operations/cff_operator_text.h"
#include "config/cff/store/cff_publish.h"
#include "config/cff/store/cff_store_lock.h"

namespace FieldConfig {
namespace {

bool is_missing(const char* name) { return name == nullptr || name[0] == '\0'; }

// After a soft deletion under the lock: a live field selected again, the
// screens told.
void after_deletion(CffStore& s) {
  // A replacement is selected before the two notices, so they go out with the selection already
  // repaired.
  ensure_default_field(s, 0, true);
  notify_current(s);
  mark_views_dirty(s);
}

// Without a change the save is not called and the result is 0, which is how refusals in the
// branches above reach the caller.
int32_t save_if(bool changed) { return changed ? cff_links().save() : 0; }

}  // namespace

// A name resolves in one of three ways: a live client that matches in any casing refuses it, a
// deleted one is brought back under the new spelling, and otherwise a client is added.
int32_t cff_create_client(const char* name, std::string* error) {
  if (is_missing(name)) return refuse(error, "A new client name must be specified.");
  const std::string normalised = normalise_cff_name(name);
  if (normalised.empty()) return refuse_value(error, "client name");
  CffStore& s = cff_store();
  StoreLock lock(s);
  bool created = false;
  int32_t deleted = -1;
  // The live search has to come first: the second search includes deleted clients, so a hit there
  // can only be a deleted one.
  if (find_client(s, normalised, nullptr, false, kNameCaseInsensitive, -1)) {
    refuse(error, "The specified client already exists.");
  } else if (find_client(s, normalised, &deleted, true, kNameCaseInsensitive, -1)) {
    // Copied, because the rename overwrites the stored name and sorts the tree, after which the
    // index in `deleted` may be stale. The flag is therefore cleared by name: a deleted "smith"
    // created again as "Smith" is renamed first, then found exactly as "Smith".
    const std::string stored = s.config.client(deleted).name();
    created = rename_client(s, stored, normalised, now_seconds()) && set_client_deleted(s, normalised, false);
  } else {
    add_client(s, normalised, false, true, kNameCaseInsensitive);
    created = true;
  }
  if (created) mark_views_dirty(s);
  lock.release();
  return save_if(created);
}

int32_t cff_rename_client(const char* current_name, const char* new_name, std::string* error) {
  if (is_missing(current_name) || is_missing(new_name)) return refuse(error, "A client name must be specified.");
  const std::string normalised = normalise_cff_name(new_name);
  if (normalised.empty()) return refuse_value(error, "client name");
  // Compared after normalising and before any lookup, so an identical name returns 1 even if no
  // such client exists. A change of casing alone goes on to the rename.
  if (normalised == current_name) return 1;
  CffStore& s = cff_store();
  StoreLock lock(s);
  bool renamed = false;
  int32_t client = -1;
  // The index found here is left out of the search for a namesake below; without that, renaming
  // "smith" to "Smith" would collide with itself.
  if (!find_client(s, current_name, &client, false, kNameExact, -1)) {
    refuse(error, "The specified client does not exist.");
  } else if (find_client(s, normalised, nullptr, false, kNameCaseInsensitive, client)) {
    refuse(error, "The specified client already exists.");
  } else if (rename_client(s, current_name, normalised, now_seconds())) {
    renamed = true;
    notify_current(s);
    mark_views_dirty(s);
  } else {
    // Reached when the only namesake is a deleted client that rename_client could not merge,
    // because a field name occurs in matching farms of both.
    refuse(error,
           "The client could not be renamed due to a conflict with another client.  The conflicting client may have "
           "been previously deleted but is still a conflict.");
  }
  lock.release();
  return save_if(renamed);
}

int32_t cff_delete_client(const char* name) {
  if (is_missing(name)) return 0;
  CffStore& s = cff_store();
  StoreLock lock(s);
  int32_t client = -1;
  if (!find_client(s, name, &client, false, kNameExact, -1)) return 0;
  // Compares all live fields with the client's own. With 5 in total and 5 in the client nothing
  // would remain, so it is refused; with 3 in the client 2 remain and the deletion goes on. With
  // no live field at all, 0 <= 0 refuses too.
  if (field_count(s, false) <= field_count_of_client(s, name)) {
    log_last_field_kept();
    return 0;
  }
  // Soft deletion keeps the entries in place, so the index found above still holds here.
  delete_client(s, client, now_seconds());
  after_deletion(s);
  lock.release();
  return cff_links().save();
}

int32_t cff_select_client(const char* name) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  // A null name is passed on as an empty one, so no null reaches std::string.
  set_current_client(s, name != nullptr ? name : "");
  notify_current(s);
  return 1;
}

// Works like cff_create_client one level down, with the added condition that a new farm needs a
// live client of exactly that name.
int32_t cff_create_farm(const char* client_name, const char* farm_name, std::string* error) {
  if (is_missing(client_name)) return refuse(error, "A client name must be specified.");
  if (is_missing(farm_name)) return refuse(error, "A new farm name must be specified.");
  const std::string normalised = normalise_cff_name(farm_name);
  if (normalised.empty()) return refuse_value(error, "farm name");
  CffStore& s = cff_store();
  StoreLock lock(s);
  bool created = false;
  int32_t client = -1;
  int32_t farm = -1;
  if (find_farm(s, client_name, normalised, nullptr, nullptr, false, kNameCaseInsensitive, -1)) {
    // Live farms are searched first, so the next search, which includes deleted ones, can only hit
    // a farm that is not live.
    refuse(error, "The specified farm already exists.");
  } else if (find_farm(s, client_name, normalised, &client, &farm, true, kNameCaseInsensitive, -1)) {
    const std::string stored = s.config.client(client).farm(farm).name();
    // The order matters: the rename gives the farm the exact name that set_farm_deleted then looks
    // up. The client is revived last, since a live farm under a deleted client would stay out of
    // reach. Any step that fails stops the rest and leaves `created` false.
    created = rename_farm(s, client_name, stored, normalised, now_seconds()) &&
              set_farm_deleted(s, client_name, normalised, false) && set_client_deleted(s, client_name, false);
  } else if (find_client(s, client_name, nullptr, false, kNameExact, -1)) {
    add_farm(s, client_name, normalised, false, true, kNameCaseInsensitive);
    created = true;
  } else {
    refuse(error, "An existing client must be specified.");
  }
  if (created) mark_views_dirty(s);
  lock.release();
  return save_if(created);
}

int32_t cff_rename_farm(const char* client_name, const char* current_name, const char* new_name, std::string* error) {
  if (is_missing(client_name)) return refuse(error, "A client name must be specified.");
  if (is_missing(current_name)) return refuse(error, "A farm name must be specified.");
  if (is_missing(new_name)) return refuse(error, "A new farm name must be specified.");
  const std::string normalised = normalise_cff_name(new_name);
  if (normalised.empty()) return refuse_value(error, "farm name");
  // As for clients, an identical name returns 1 before the client or farm is looked up.
  if (normalised == current_name) return 1;
  CffStore& s = cff_store();
  StoreLock lock(s);
  bool renamed = false;
  int32_t farm = -1;
  // `farm` is kept so that the namesake search can skip the farm itself, which lets a rename
  // change only the casing.
  if (!find_farm(s, client_name, current_name, nullptr, &farm, false, kNameExact, -1)) {
    refuse(error, "The specified farm does not exist.");
  } else if (find_farm(s, client_name, normalised, nullptr, nullptr, false, kNameCaseInsensitive, farm)) {
    refuse(error, "The specified farm already exists.");
  } else if (rename_farm(s, client_name, current_name, normalised, now_seconds())) {
    renamed = true;
    notify_current(s);
    mark_views_dirty(s);
  } else {
    refuse(error,
           "The farm could not be renamed due to a conflict with another farm.  The conflicting farm may have been "
           "previously deleted but is still a conflict.");
  }
  lock.release();
  return save_if(renamed);
}

int32_t cff_delete_farm(const char* client_name, const char* farm_name) {
  if (is_missing(client_name) || is_missing(farm_name)) return 0;
  CffStore& s = cff_store();
  StoreLock lock(s);
  int32_t client = -1;
  int32_t farm = -1;
  if (!find_farm(s, client_name, farm_name, &client, &farm, false, kNameExact, -1)) return 0;
  // The same rule as for clients, counted for one farm: deleting the farm that holds the last live
  // fields is refused and logged, so a live field is left to select.
  if (field_count(s, false) <= field_count_of_farm(s, client_name, farm_name)) {
    log_last_field_kept();
    return 0;
  }
  delete_farm(s, client, farm, now_seconds());
  // Must follow the deletion, which may have hit the selected field and clears the current
  // position if it lay in this farm.
  after_deletion(s);
  lock.release();
  return cff_links().save();
}

int32_t cff_select_farm(const char* client_name, const char* farm_name) {
  CffStore& s = cff_store();
  StoreLock lock(s);
  // Null names become empty ones, so a caller may pass null for either level.
  set_current_farm(s, client_name != nullptr ? client_name : "", farm_name != nullptr ? farm_name : "");
  notify_current(s);
  return 1;
}

}  // namespace FieldConfig
