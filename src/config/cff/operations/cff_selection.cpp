// Selecting a field and keeping a live selection.
#include "config/cff/operations/cff_selection.h"

#include "config/cff/store/cff_lookup.h"
#include "config/cff/operations/cff_merge.h"
#include "config/cff/store/cff_order.h"

namespace FieldConfig {
namespace {

// One product with a blend name, a quantity above 0 or an ingredient is enough. An empty list, or
// one of blank entries only, counts as not configured, which lets select_field overwrite it.
bool has_configured_liquid(const pb::FieldConfig& field) {
  for (const veltrin::config::LiquidProduct& product : field.liquid_product()) {
    if (!product.blend_name().empty() || product.total_quantity() > 0 || product.ingredient_size() > 0) return true;
  }
  return false;
}

// The farm's own deleted flag is not looked at; the caller tests it separately.
bool farm_has_live_field(const pb::FarmConfig& farm) {
  for (const pb::FieldConfig& field : farm.field()) {
    if (!field.deleted()) return true;
  }
  return false;
}

// Step 1: a live selected client, reviving or creating one when none is
// live. Returns true when a client was appended.
bool ensure_client(CffStore& s, const std::string& default_client) {
  FieldIndex& sel = s.selected;
  // A live selected client keeps its farm and field indices. The other paths reset both to -1,
  // since they referred to a different client.
  if (client_index_is_valid(s, sel.client) && !s.config.client(sel.client).deleted()) return false;
  int32_t named = -1;
  for (int32_t i = 0; i < s.config.client_size(); ++i) {
    if (!s.config.client(i).deleted()) {
      sel = FieldIndex{i, -1, -1};
      return false;
    }
    if (s.config.client(i).name() == default_client) named = i;
  }
  // Reached only when no client is live, so the tree itself changes from here on. A deleted client
  // of the default name is revived rather than doubled.
  s.all_changed = true;
  if (named >= 0) {
    s.config.mutable_client(named)->set_deleted(false);
    sel = FieldIndex{named, -1, -1};
    return false;
  }
  s.config.add_client()->set_name(default_client);
  sel = FieldIndex{s.config.client_size() - 1, -1, -1};
  // The result tells the caller whether to sort; a first and only client needs no sorting.
  return s.config.client_size() > 1;
}

// Step 2: the first farm holding a live field, searched cyclically from
// the selected client and farm. Only live clients count, so the selection
// never lands in a deleted client.
void prefer_farm_with_live_field(CffStore& s) {
  FieldIndex& sel = s.selected;
  const int32_t clients = s.config.client_size();
  // With three clients and client 1 selected, the order is 1, 2, 0. The search starts at the
  // selected farm only within the selected client; other clients start at farm 0. If no farm
  // qualifies the selection stays, and the later steps revive or create what is needed.
  for (int32_t step = 0; step < clients; ++step) {
    const int32_t c = (sel.client + step) % clients;
    const pb::ClientConfig& client = s.config.client(c);
    if (client.deleted()) continue;
    const int32_t farms = client.farm_size();
    const int32_t start = (step == 0 && farm_index_is_valid(s, c, sel.farm)) ? sel.farm : 0;
    for (int32_t i = 0; i < farms; ++i) {
      const int32_t f = (start + i) % farms;
      if (client.farm(f).deleted() || !farm_has_live_field(client.farm(f))) continue;
      // When the search ends on the farm already selected, its field index is kept.
      if (c != sel.client || f != sel.farm) sel = FieldIndex{c, f, -1};
      return;
    }
  }
}

// Step 3: a live selected farm. Returns true when a farm was appended.
bool ensure_farm(CffStore& s, const std::string& default_farm) {
  FieldIndex& sel = s.selected;
  // Relies on ensure_client having run, which leaves sel.client valid.
  pb::ClientConfig* client = s.config.mutable_client(sel.client);
  if (farm_index_is_valid(s, sel.client, sel.farm) && !client->farm(sel.farm).deleted()) return false;
  // The old index belonged to another farm or to a deleted one, so it must not carry over.
  sel.field = -1;
  int32_t named = -1;
  for (int32_t j = 0; j < client->farm_size(); ++j) {
    if (!client->farm(j).deleted()) {
      sel.farm = j;
      return false;
    }
    if (client->farm(j).name() == default_farm) named = j;
  }
  s.all_changed = true;
  if (named >= 0) {
    client->mutable_farm(named)->set_deleted(false);
    sel.farm = named;
    return false;
  }
  client->add_farm()->set_name(default_farm);
  sel.farm = client->farm_size() - 1;
  return client->farm_size() > 1;
}

// Step 4 when the farm has no live field: the first free name stem+i.
bool create_default_field(CffStore& s, int64_t time, const std::string& stem) {
  // With stem F and live fields F0 and F1, add_field refuses the first two names and F2 is made
  // with number 2. The attempts end after 9999.
  for (int i = 0; i <= 9999; ++i) {
    pb::ClientFarmFieldSingleConfig single;
    single.mutable_client()->set_name(s.config.client(s.selected.client).name());
    single.mutable_farm()->set_name(s.config.client(s.selected.client).farm(s.selected.farm).name());
    const std::string number = std::to_string(i);
    single.mutable_field()->set_number(number);
    single.mutable_field()->set_name(stem + number);
    single.mutable_field()->set_unique_name(stem + number);
    if (!add_field(s, &single, time, false, true, false, kNameCaseInsensitive, false)) continue;
    FieldIndex placed;
    // add_field may have revived a deleted namesake in the middle of the farm instead of
    // appending, so the position is looked up by uuid and not taken as the last one.
    if (!find_field_by_uuid(s, single.field().uuid(), &placed, nullptr, true)) return false;
    s.selected = placed;
    return true;
  }
  return false;
}

}  // namespace

bool select_field(CffStore& s, const std::string& uuid, bool* changed, bool* has_seed_prescription,
                  bool* has_kdose_prescription, bool* has_insecticide_prescription) {
  FieldIndex index;
  // An unknown uuid or a deleted field returns false with the selection and the out values
  // untouched.
  if (!find_field_by_uuid(s, uuid, &index, nullptr, false)) return false;
  pb::FieldConfig* field = field_at(s, index.client, index.farm, index.field);
  if (!(index == s.selected)) {
    if (pb::FieldConfig* previous = selected_field(s)) {
      previous->set_selected(false);
      record_field(s, *previous);
      // The liquid setup follows the operator to the next field: if the previous field has a named
      // blend and this one has only blank products, the whole list is copied. A field with its own
      // setup keeps it.
      if (has_configured_liquid(*previous) && !has_configured_liquid(*field)) {
        *field->mutable_liquid_product() = previous->liquid_product();
      }
    }
    field->set_selected(true);
    record_field(s, *field);
    s.selected = index;
    // Only ever set to true, so the caller starts it at false; selecting the field already
    // selected leaves it alone.
    if (changed) *changed = true;
  }
  if (has_seed_prescription) *has_seed_prescription = !field->prescription_name().empty();
  if (has_kdose_prescription) *has_kdose_prescription = !field->kdose_prescription_name().empty();
  if (has_insecticide_prescription) *has_insecticide_prescription = !field->insecticide_prescription_name().empty();
  return true;
}

void deselect_field(CffStore& s) {
  pb::FieldConfig* field = selected_field(s);
  if (!field) return;
  field->set_selected(false);
  record_field(s, *field);
  // Client and farm stay, so ensure_selected_field later searches from the same farm.
  s.selected.field = -1;
}

void ensure_selected_field(CffStore& s, int32_t preferred, int64_t time, bool* changed,
                           const std::string& default_client, const std::string& default_farm,
                           const std::string& stem) {
  // The steps run in this order because each relies on the one before: a live client, then a farm
  // with a live field if there is one, then a live farm, then the field.
  bool appended = ensure_client(s, default_client);
  prefer_farm_with_live_field(s);
  // ensure_farm stands on the left of || so that it runs even when a client was appended.
  appended = ensure_farm(s, default_farm) || appended;

  FieldIndex& sel = s.selected;
  const pb::FarmConfig& farm = s.config.client(sel.client).farm(sel.farm);
  bool created = false;
  bool taken = false;
  if (!index_is_valid(s, sel) || farm.field(sel.field).deleted()) {
    taken = true;
    const int32_t count = farm.field_size();
    // With four fields and preferred 2 the order is 2, 3, 0, 1, so after a deletion the next live
    // field takes over. A preferred index out of range starts at 0.
    const int32_t start = (preferred >= 0 && preferred < count) ? preferred : 0;
    sel.field = -1;
    for (int32_t i = 0; i < count; ++i) {
      const int32_t k = (start + i) % count;
      if (!farm.field(k).deleted()) {
        sel.field = k;
        break;
      }
    }
    if (sel.field < 0) {
      created = create_default_field(s, time, stem);
      // Without a field there is nothing to flag, and the code below needs selected_field to
      // return one.
      if (!created) return;
    }
  }

  // Exactly the selected field carries the flag; a position that pointed
  // at an unflagged field (after a sort without any flag) gets it too.
  pb::FieldConfig* chosen = selected_field(s);
  if (!chosen->selected()) {
    for (pb::ClientConfig& c : *s.config.mutable_client()) {
      for (pb::FarmConfig& f : *c.mutable_farm()) {
        for (pb::FieldConfig& other : *f.mutable_field()) {
          // Fields without the flag are passed over, so only those that really change are
          // recorded.
          if (&other == chosen || !other.selected()) continue;
          other.set_selected(false);
          record_field(s, other);
        }
      }
    }
    chosen->set_selected(true);
    record_field(s, *chosen);
    taken = true;
  }
  if (taken && changed) *changed = true;
  // Sorting waits until the flag is set, since a sort without any flag can leave the position on
  // an unflagged field.
  if (appended || created) sort(s, nullptr);
}

}  // namespace FieldConfig
