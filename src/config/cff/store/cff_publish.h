// Announcements of the store, queued with CffStore::lock held and
// delivered by StoreLock once the lock is released.
#pragma once

#include <cstdint>
#include <string>

#include "config/cff/store/cff_store.h"

struct FieldRateSettings;

namespace FieldConfig {

// The current client, farm and field for the GUI; "Default Client" and
// "Default Farm" stand in for a missing client or farm.
void notify_current(CffStore& s);

// The selected field to the data processing thread, to the mapping
// control thread when its uuid is new (or force), and to the data
// communication thread when the demo flag changed or the mapping thread
// was told.
void publish_selected_field(CffStore& s, bool force);

// The field configuration push: publish_selected_field(s, false), or, with
// only_when_changed, only when the selected client, farm and field differ
// from those last published. True when published.
bool push_field_configuration(CffStore& s, bool only_when_changed);

// publish_selected_field, or left to the calling thread's save scope when
// demo saving is on and the scope takes it over.
void request_publish(CffStore& s);

// ensure_selected_field with the translated default names and now; when
// it changed the store and publish is set, request_publish.
void ensure_default_field(CffStore& s, int32_t preferred, bool publish);

// Selects the live field with that uuid (false when there is none). When
// the selection changed, *changed is set, both views are marked, the
// publication is requested and *rates holds the new field's settings, to
// be applied once the lock is released.
bool select_field_announced(CffStore& s, const std::string& uuid, bool* changed, FieldRateSettings* rates);

// Wall-clock seconds since 1970.
int64_t now_seconds();

}  // namespace FieldConfig
