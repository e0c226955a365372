// The operator's client and farm operations: create, rename, delete and
// select, each validating its names, working on the store under its lock
// and saving through the store's links once the lock is released. A null
// name counts as missing; a failure puts one translated message into
// *error when error is given.
#pragma once

#include <cstdint>
#include <string>

namespace FieldConfig {

// Results: the save's result after a change, 0 after a refusal, 1 for a
// rename to the identical name (nothing changes, nothing is saved).
int32_t cff_create_client(const char* name, std::string* error);
int32_t cff_rename_client(const char* current_name, const char* new_name, std::string* error);
int32_t cff_create_farm(const char* client_name, const char* farm_name, std::string* error);
int32_t cff_rename_farm(const char* client_name, const char* current_name, const char* new_name, std::string* error);

// Soft deletion, refused (0, no message) unless live fields remain outside
// the client or farm; a live field is selected again afterwards.
int32_t cff_delete_client(const char* name);
int32_t cff_delete_farm(const char* client_name, const char* farm_name);

// The current position moves to the live client (or farm) of that exact
// name, -1 where none; the GUI is told. Always 1, nothing saved.
int32_t cff_select_client(const char* name);
int32_t cff_select_farm(const char* client_name, const char* farm_name);

}  // namespace FieldConfig
