// Queued announcements of the current and the selected field.
#include "config/cff/store/cff_publish.h"

#include <string>

#include "config/cff/store/cff_links.h"
#include "config/cff/store/cff_lookup.h"
#include "config/cff/operations/cff_selection.h"
#include "i18n/catalogue.h"
#include "options/options.h"
#include "platform/clock.h"

namespace FieldConfig {

// Copies the current or selected client, farm and field out of the store and queues messages about
// them in the outbox, which is emptied after the lock is released. Publishing and pushing share
// one path: the selection is copied, then announced, and what was announced is remembered so that
// later calls can leave out receivers with nothing new to learn.
int64_t now_seconds() { return get_current_time_us() / 1000000; }

void notify_current(CffStore& s) {
  pb::ClientFarmFieldSingleConfig single;
  const std::string client = client_name(s, s.current.client);
  const std::string farm = farm_name(s, s.current.client, s.current.farm);
  // An empty name is treated like a missing client or farm.
  single.mutable_client()->set_name(client.empty() ? "Default Client" : client);
  single.mutable_farm()->set_name(farm.empty() ? "Default Farm" : farm);
  if (const pb::FieldConfig* field = field_at(s, s.current.client, s.current.farm, s.current.field)) {
    *single.mutable_field() = *field;
  }
  // The message captures its own copy, as the store may have changed by the time it is delivered.
  s.outbox.push_back([single](CffLinks& links) { links.current_changed(single); });
}

namespace {

// The selected client, farm and field; false when nothing is selected.
bool selection_to_publish(CffStore& s, pb::ClientFarmFieldSingleConfig* single) {
  if (!index_is_valid(s, s.selected)) return false;
  fill_from_index(s, s.selected.client, s.selected.farm, s.selected.field, single);
  return true;
}

// An edit to the same field, with the demo flag unchanged and no force, queues only
// selected_field_changed. A new uuid queues all three messages, in this order.
void announce_selection(CffStore& s, const pb::ClientFarmFieldSingleConfig& single, bool force) {
  s.last_published_field = single.SerializeAsString();
  s.outbox.push_back([](CffLinks& links) { links.selected_field_changed(); });
  bool mapping_told = false;
  if (single.field().uuid() != s.last_published_uuid || force) {
    s.outbox.push_back([single](CffLinks& links) { links.mapping_field_selected(single); });
    s.last_published_uuid = single.field().uuid();
    mapping_told = true;
  }
  // Asked directly with the lock held, not queued, so demo_mode must not take CffStore::lock,
  // which is not recursive.
  const int32_t demo = cff_links().demo_mode() ? 1 : 0;
  if (demo != s.last_published_demo || mapping_told) {
    s.outbox.push_back([single](CffLinks& links) { links.comm_field_change(single); });
    s.last_published_demo = demo;
  }
}

}  // namespace

void publish_selected_field(CffStore& s, bool force) {
  pb::ClientFarmFieldSingleConfig single;
  if (selection_to_publish(s, &single)) announce_selection(s, single, force);
}

bool push_field_configuration(CffStore& s, bool only_when_changed) {
  pb::ClientFarmFieldSingleConfig single;
  if (!selection_to_publish(s, &single)) return false;
  // Compares the whole serialised selection, so a renamed client or farm counts as a change too.
  if (only_when_changed && single.SerializeAsString() == s.last_published_field) return false;
  announce_selection(s, single, false);
  return true;
}

void request_publish(CffStore& s) {
  // defer_publish is asked only while demo saving is on; when it accepts, nothing is queued here.
  if (opt::save_demo_config && cff_links().defer_publish()) return;
  publish_selected_field(s, false);
}

bool select_field_announced(CffStore& s, const std::string& uuid, bool* changed, FieldRateSettings* rates) {
  *changed = false;
  *rates = FieldRateSettings{};
  rates->uuid = uuid;
  rates->clear_down_force_only_logging = true;
  if (!select_field(s, uuid, changed, &rates->has_seeding_prescription, &rates->has_kdose_prescription,
                    &rates->has_insecticide_prescription)) {
    return false;
  }
  if (!*changed) return true;
  const pb::FieldConfig::Planter& planter = selected_field(s)->planter();
  // -1 stands for a setting the planter data does not carry, which keeps it apart from a stored 0.
  rates->seeding_mode = planter.has_seeding_vr_mode() ? planter.seeding_vr_mode() : -1;
  rates->manual_population = planter.has_seeding_vr_manual_population() ? planter.seeding_vr_manual_population() : -1;
  mark_views_dirty(s);
  request_publish(s);
  return true;
}

// Without publish the caller must mark the views itself, as initialize does.
void ensure_default_field(CffStore& s, int32_t preferred, bool publish) {
  bool changed = false;
  ensure_selected_field(s, preferred, now_seconds(), &changed, translate_chars("Default Client"),
                        translate_chars("Default Farm"), translate_chars("Field"));
  if (changed && publish) {
    request_publish(s);
    mark_views_dirty(s);
  }
}

}  // namespace FieldConfig
