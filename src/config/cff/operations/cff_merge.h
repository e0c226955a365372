// Adding and merging fields given as single configs (the copy with the
// newer last_modified_time wins) and the change record that tells the
// companion application which fields changed. Callers hold CffStore::lock.
#pragma once

#include <cstdint>

#include "config/cff/store/cff_store.h"

namespace FieldConfig {

// Adds the field of single under its client and farm, or revives a deleted
// namesake. single may be changed (uuid, selected). follow: sort with the
// new field as current. take: the new field takes the selection when it
// is flagged selected. False on a name or uuid conflict, store unchanged.
bool add_field(CffStore& s, pb::ClientFarmFieldSingleConfig* single, int64_t time, bool follow, bool stamp,
               bool sort_after, uint8_t mode, bool take);

// Adds the field, or merges it into its stored copy when it is newer;
// otherwise single receives the stored state. Out flags may be null.
bool merge_field(CffStore& s, pb::ClientFarmFieldSingleConfig* single, int64_t time, bool ignore_names,
                 bool stamp, bool sort_after, bool* store_changed, bool* current_updated, uint8_t mode, bool take,
                 bool* selection_changed);

// Message merge of source into target; the six whole lists of a non-empty
// source replace the target's.
void merge_field_values(const pb::FieldConfig& source, pb::FieldConfig* target);

// After an edit of one field: stamp (optional) and record it.
void mark_field_changed(CffStore& s, pb::FieldConfig* field, int64_t time, bool stamp);

// The recorded fields with their clients and farms (the whole tree after
// structural changes) into target; the record is emptied.
void collect_changes(CffStore& s, pb::ClientFarmFieldConfig* target);

}  // namespace FieldConfig
