// The read side of the client/farm/field store: look-ups by name, number,
// uuid and unique name, the name-uniqueness test, counts, the selected and
// current positions, copies into single configs, lists and the field
// iterator. Callers hold CffStore::lock.
#pragma once

#include <cstdint>
#include <string>

#include "config/cff/store/cff_store.h"

namespace FieldConfig {

// Look-ups. An index to skip of -1 skips nothing.
bool find_client(const CffStore& s, const std::string& name, int32_t* client, bool include_deleted, uint8_t mode,
                 int32_t skip);
// The client index is written for every client whose name matched, also
// when none of its farms did.
bool find_farm(const CffStore& s, const std::string& client_name, const std::string& farm_name, int32_t* client,
               int32_t* farm, bool include_deleted, uint8_t mode, int32_t skip);
bool find_field_by_uuid(const CffStore& s, const std::string& uuid, FieldIndex* index, bool* is_current,
                        bool include_deleted);
bool find_field(const CffStore& s, const pb::ClientFarmFieldSingleConfig& single, bool ignore_names, bool match_number,
                FieldIndex* index, bool* is_current, bool include_deleted, uint8_t mode);
bool find_uuid_by_unique_name(const CffStore& s, const std::string& unique_name, std::string* uuid, FieldIndex* index,
                              bool include_deleted);
// Null client or farm name: any client or farm.
bool field_name_is_unique(const CffStore& s, const std::string* client_name, const std::string* farm_name,
                          const std::string& field_name, bool include_deleted, uint8_t mode, const FieldIndex& skip);
// The live field with that uuid, or null.
pb::FieldConfig* field_by_uuid(CffStore& s, const std::string& uuid, bool* is_current);
pb::FieldConfig* field_at(CffStore& s, int32_t client, int32_t farm, int32_t field);
const pb::FieldConfig* field_at(const CffStore& s, int32_t client, int32_t farm, int32_t field);
bool index_is_valid(const CffStore& s, const FieldIndex& index);
bool client_index_is_valid(const CffStore& s, int32_t client);
bool farm_index_is_valid(const CffStore& s, int32_t client, int32_t farm);
// Not deleted, nor its farm or client.
bool field_is_live(const CffStore& s, const FieldIndex& index);

// Counts.
int client_count(const CffStore& s);
int farm_count(const CffStore& s);
int field_count(const CffStore& s, bool include_deleted);
int field_count_of_client(const CffStore& s, const std::string& client_name);
int field_count_of_farm(const CffStore& s, const std::string& client_name, const std::string& farm_name);

// Positions.
bool set_current_client(CffStore& s, const std::string& name);
// The live farm of that exact name: {client, farm, -1}; {client, -1, -1}
// when only the live client exists; {-1, -1, -1} without either.
bool set_current_farm(CffStore& s, const std::string& client_name, const std::string& farm_name);
// Null uuid: no current field.
bool set_current_field(CffStore& s, const std::string* uuid);
bool current_from_selected(CffStore& s);
FieldIndex current_index(const CffStore& s);
FieldIndex selected_index(const CffStore& s);
pb::FieldConfig* selected_field(CffStore& s);
std::string selected_client_name(const CffStore& s);
std::string selected_farm_name(const CffStore& s);

// Copies and lists.
std::string client_name(const CffStore& s, int32_t client);
std::string farm_name(const CffStore& s, int32_t client, int32_t farm);
bool copy_client(const CffStore& s, int32_t client, pb::ClientConfig* target);
bool copy_farm(const CffStore& s, int32_t client, int32_t farm, pb::FarmConfig* target);
void fill_from_selected(const CffStore& s, pb::ClientFarmFieldSingleConfig* single, bool* changed);
void fill_from_index(const CffStore& s, int32_t client, int32_t farm, int32_t field,
                     pb::ClientFarmFieldSingleConfig* single);
void overlay_from_index(const CffStore& s, int32_t client, int32_t farm, int32_t field,
                        pb::ClientFarmFieldSingleConfig* single);
// Replaces the six lists of target that are handled whole by those of source.
void copy_whole_lists(const pb::FieldConfig& source, pb::FieldConfig* target);
// Clients, farms and fields by name, each field with its number, uuid,
// unique name, modification time and deleted flag only.
void list_overview(const CffStore& s, pb::ClientFarmFieldConfig* target, bool include_deleted);
void list_client_names(const CffStore& s, pb::ClientFarmFieldConfig* target);
void list_farm_names(const CffStore& s, pb::ClientFarmFieldConfig* target, const std::string* client_name);
// The next field after the cursor that passes the filters (null: any), with
// the cursor moved onto it; null at the end.
const pb::FieldConfig* next_field(const CffStore& s, FieldCursor* cursor, const std::string* client_name,
                                  const std::string* farm_name, bool include_deleted);

}  // namespace FieldConfig
