// The life cycle of fields: creating one from the screens, adding or
// merging one handed over as a single config, deleting one (never the last
// live field) and moving one to another farm. Each takes the store's lock
// once, posts and saves through the store's links after releasing it, and
// returns the save's result or 0 after a refusal, with one translated
// message in *error when error is given.
#pragma once

#include <cstdint>
#include <string>

namespace veltrin::protobuf {
class ClientFarmFieldSingleConfig;
}  // namespace veltrin::protobuf

namespace FieldConfig {

// A new live field named field_name under the client and farm (created
// when missing). It becomes the current field, not the selected one.
int32_t create_field(const char* client_name, const char* farm_name, const char* field_name, std::string* error);

// Adds the field of single (its unique name derived) and selects it.
int32_t add_single_and_select(const veltrin::protobuf::ClientFarmFieldSingleConfig& single);

// Adds the field of single, or merges it into the stored copy when newer.
int32_t merge_single(const veltrin::protobuf::ClientFarmFieldSingleConfig& single);

// Soft-deletes the live field with that uuid; refused while it is the
// only live field. A deleted selected field hands the selection on.
int32_t delete_field_by_uuid(const std::string& uuid);

// Moves the live field with that uuid into the live farm of that client.
int32_t set_field_farm(const char* uuid, const char* client_name, const char* farm_name, std::string* error);

}  // namespace FieldConfig
