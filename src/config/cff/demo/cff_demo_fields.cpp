// The demonstration clients, farms and fields.
#include "config/cff/demo/cff_demo_fields.h"

#include <string>

#include "config/cff/demo/cff_demo_version.h"
#include "config/cff/operations/cff_edit.h"
#include "config/cff/store/cff_links.h"
#include "config/cff/store/cff_lookup.h"
#include "config/cff/operations/cff_merge.h"
#include "config/cff/store/cff_order.h"
#include "config/cff/store/cff_publish.h"
#include "config/cff/operations/cff_selection.h"
#include "config/cff/store/cff_store_lock.h"
#include "config/cff/store/client_farm_field_store.h"
#include "i18n/language.h"
#include "util/string_utils.h"

namespace FieldConfig {
namespace {

// 1023 is 2^10 - 1, the ten lowest bits set.
constexpr uint32_t kAllMotors = 1023;

struct PlantingDemoField {
  const char* name;
  const char* number;
};

constexpr PlantingDemoField kPlantingDemoFields[] = {
    {"Good Planting", "01"},
    {"Driving Fast", "06"},
};

// Only the three translated names are filled in; number, unique name and uuid are left to the
// callers. As the names depend on the language, so do the lookups made with them.
pb::ClientFarmFieldSingleConfig demo_single(const char* field_name) {
  pb::ClientFarmFieldSingleConfig single;
  single.mutable_client()->set_name(translate("Demo Client"));
  single.mutable_farm()->set_name(translate("Demo Farm"));
  single.mutable_field()->set_name(translate(field_name));
  return single;
}

// Step 1 of the Lintrel set only: the field keeps these values whatever
// the wall clock does between merges.
void add_lintrel_demo_field(CffStore& s) {
  // One reading of the clock serves both the field's modification time and the merge, so the two
  // cannot differ.
  const int64_t now = now_seconds();
  pb::ClientFarmFieldSingleConfig single = demo_single("Demo Field");
  pb::FieldConfig* field = single.mutable_field();
  update_unique_name(field);
  field->set_prescription_name("M/Lintrel Demo Pop");
  pb::FieldConfig::PrescriptionAttribute::Tank* tank = field->add_prescription_attribute()->add_tank();
  tank->set_attribute("Population");
  tank->set_motor_mask(kAllMotors);
  field->set_boundary_name("M/Lintrel Demo Boundary");
  field->set_boundary_attribute("Boundary");
  field->set_last_modified_time(now);
  field->set_selected(true);
  sort(s, nullptr);
  // The incoming field is already marked selected, so the present selection is cleared before the
  // merge brings it in.
  deselect_field(s);
  merge_field(s, &single, now, true, true, true, nullptr, nullptr, kNameCaseInsensitive, false, nullptr);
}

// A live demo field named or numbered "RFTest" is soft-deleted.
void retire_rf_test_field(CffStore& s) {
  pb::ClientFarmFieldSingleConfig single = demo_single("RFTest");
  single.mutable_field()->set_number(translate("RFTest"));
  FieldIndex index;
  bool is_current = false;
  // The lookup also reports whether the field is the current one. That has to be learnt before the
  // deletion, and the notice is sent after it, when the store already shows the change.
  if (!find_field(s, single, false, true, &index, &is_current, false, kNameExact)) return;
  delete_field(s, index.client, index.farm, index.field, now_seconds());
  if (is_current) notify_current(s);
}

}  // namespace

void add_planting_demo_fields(CffStore& s) {
  for (const PlantingDemoField& demo : kPlantingDemoFields) {
    pb::ClientFarmFieldSingleConfig single = demo_single(demo.name);
    single.mutable_field()->set_number(demo.number);
    update_unique_name(single.mutable_field());
    // Skipping a field that is already found makes repeated calls harmless: a second run adds no
    // duplicates.
    if (find_field(s, single, false, true, nullptr, nullptr, false, kNameExact)) continue;
    add_field(s, &single, now_seconds(), false, true, true, kNameCaseInsensitive, false);
  }
  mark_views_dirty(s);
}

void add_demo_fields_for_version(CffStore& s, int major, int minor, int patch) {
  // Version 5.0.2 is due both sets; 5.0.3 and 5.1.0 get only the planting fields, and 5.1.1 gets
  // neither.
  const DemoSets due = demo_sets_for_version(major, minor, patch);
  if (due.lintrel) {
    add_lintrel_demo_field(s);
    remove_empty_client(s, translate("Default Client"), translate("Default Farm"));
    retire_rf_test_field(s);
  }
  if (due.planting) add_planting_demo_fields(s);
}

int32_t add_demo_fields() {
  // Runs before the lock is taken, as does fetching the store.
  initialize();
  CffStore& s = cff_store();
  StoreLock lock(s);
  add_planting_demo_fields(s);
  ensure_default_field(s, 0, true);
  sort(s, nullptr);
  mark_views_dirty(s);
  // Released by hand so that saving runs without the store locked.
  lock.release();
  return cff_links().save();
}

int32_t add_kalvorn_demo_field() {
  pb::ClientFarmFieldSingleConfig single = demo_single("Kalvorn Test");
  update_unique_name(single.mutable_field());
  single.mutable_field()->set_last_modified_time(now_seconds());
  CffStore& s = cff_store();
  StoreLock lock(s);
  std::string uuid;
  FieldIndex found;
  // The lookup can also return a field that is no longer live, so existence and liveness are
  // tested separately below.
  const bool exists = find_uuid_by_unique_name(s, single.field().unique_name(), &uuid, &found, true);
  if (!exists || !field_is_live(s, found)) {
    // A field that exists but is not live is added again under its old uuid, so references to that
    // uuid still match; a new uuid is made only when none was found.
    single.mutable_field()->set_uuid(exists ? uuid : StringUtils::newUuid());
    // A failed add leaves uuid empty, which skips the selection below and leads to the result 0.
    uuid = add_field(s, &single, now_seconds(), false, true, true, kNameCaseInsensitive, false) ? single.field().uuid()
                                                                                                : std::string();
  }
  mark_views_dirty(s);
  bool selected = false;
  bool changed = false;
  FieldRateSettings rates;
  // Selecting under the same lock as the add keeps other threads from altering the field in
  // between. The rates are only collected here and applied after the release.
  if (!uuid.empty()) selected = select_field_announced(s, uuid, &changed, &rates);
  lock.release();
  CffLinks& links = cff_links();
  if (changed) links.apply_rate_settings(rates);
  const int saved = links.save();
  // The save is made in every case, but its result is returned only when the selection changed. A
  // field that was already selected gives 1, and no selection gives 0.
  if (!selected) return 0;
  return changed ? saved : 1;
}

}  // namespace FieldConfig
