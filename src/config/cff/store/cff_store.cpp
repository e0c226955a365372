// The one client/farm/field store and the helpers every engine file shares.
#include "config/cff/store/cff_store.h"

#include <cctype>

#include "config/cff/store/cff_field_index.h"

// Holds the process's single store, built on the first call, and the small helpers that reset it,
// compare names and note changes. Apart from cff_store, the functions that touch the store expect
// its lock to be held.
CffStore& cff_store() {
  static CffStore store;
  return store;
}

namespace FieldConfig {

// Leaves lock, holds and index alone; messages still queued are dropped undelivered.
void init_store(CffStore& s) {
  s.config.Clear();
  s.selected = FieldIndex{};
  s.current = FieldIndex{};
  s.changed_uuids.clear();
  s.all_changed = false;
  s.farm_view.Clear();
  s.nearby_view.Clear();
  mark_views_dirty(s);
  s.declined_uuids.clear();
  s.last_published_uuid.clear();
  s.last_published_demo = 0;
  s.last_published_field.clear();
  // Resets valid as well, so old text is not reused.
  s.written = CffStore::TextSections{};
  s.outbox.clear();
}

void clear(CffStore& s) {
  s.config.Clear();
  tree_reshaped(s);
  s.selected.field = -1;
  s.current.field = -1;
}

bool names_match(const std::string& a, const std::string& b, uint8_t mode) {
  if (mode == kNameExact) return a == b;
  if (mode != kNameCaseInsensitive) return false;
  // Lowering works byte by byte, so unequal lengths cannot match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

void record_field(CffStore& s, const pb::FieldConfig& field) {
  // A field without a uuid cannot be recorded.
  if (!field.uuid().empty()) s.changed_uuids.insert(field.uuid());
}

void mark_views_dirty(CffStore& s) {
  s.farm_view_dirty = 1;
  s.nearby_view_dirty = 1;
}

}  // namespace FieldConfig
