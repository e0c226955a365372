// Edits of the shape of the client/farm/field tree: adding clients and
// farms, renaming (absorbing a deleted namesake), soft deletion, physical
// removal and moving a field. Both positions keep pointing at the same
// entries; field changes are recorded, structural ones set all_changed.
// Invalid indices and missing names do nothing (false where a result is
// returned). Callers hold CffStore::lock.
#pragma once

#include <cstdint>
#include <string>

#include "config/cff/store/cff_store.h"

namespace FieldConfig {

void add_client(CffStore& s, const std::string& name, bool deleted, bool sort_after, uint8_t mode);
void add_farm(CffStore& s, const std::string& client_name, const std::string& farm_name, bool deleted,
              bool sort_after, uint8_t mode);
bool rename_client(CffStore& s, const std::string& old_name, const std::string& new_name, int64_t time);
bool rename_farm(CffStore& s, const std::string& client_name, const std::string& old_name,
                 const std::string& new_name, int64_t time);
bool set_client_deleted(CffStore& s, const std::string& name, bool deleted);
bool set_farm_deleted(CffStore& s, const std::string& client_name, const std::string& farm_name, bool deleted);

// Soft deletion: the entry and everything under it.
void delete_client(CffStore& s, int32_t client, int64_t time);
void delete_farm(CffStore& s, int32_t client, int32_t farm, int64_t time);
void delete_field(CffStore& s, int32_t client, int32_t farm, int32_t field, int64_t time);

// Physical removal.
void remove_client(CffStore& s, int32_t client);
void remove_farm(CffStore& s, int32_t client, int32_t farm);
void remove_field(CffStore& s, int32_t client, int32_t farm, int32_t field);
// Removes the client of that live farm when it is the client's only farm
// and holds no live field.
void remove_empty_client(CffStore& s, const std::string& client_name, const std::string& farm_name);

bool move_field(CffStore& s, int32_t client, int32_t farm, int32_t field, int32_t target_client,
                int32_t target_farm);

}  // namespace FieldConfig
