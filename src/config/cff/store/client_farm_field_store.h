// The process-wide client/farm/field store: its locked operations. Each one
// takes CffStore::lock once, works through the unlocked engine (lookups,
// edits, merge, text sections), and posts to other threads or saves only
// after the lock is released. The configuration manager loads and saves the
// store through the functions under "Configuration files" below.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/text/cff_text_state.h"

namespace FieldConfig {

// What field_summary reports about one field.
struct FieldSummary {
  std::string uuid;
  std::string number;
  std::string name;
  std::string client_name;
  std::string farm_name;
  std::string unique_name;
  bool selected = false;
};

// ---- Configuration files (called by the configuration manager) ----

constexpr int kIndexedLoadFields = 16;

// Merges a whole client/farm/field tree into the store. store_cleared (may
// be null): when given and false, it is set and the store emptied first.
// finish: make a selection, sort, publish and save (the companion's loads).
// fields_without_room (may be null) is raised by the number of fields the
// store had no room for. Returns the save's result with finish, 1 otherwise.
// A tree of more than kIndexedLoadFields fields is merged through a field
// index; for fewer, scanning the store costs less than indexing it.
int load_cff(const veltrin::protobuf::ClientFarmFieldConfig& message, bool* store_cleared, bool finish,
             bool from_companion, int* fields_without_room = nullptr);

// After a load that read client/farm/field data: the demo field sets the
// version lacks added, interrupted Benchmark Strips cancelled, a selection
// made, sorted, the planter control thread told.
// Without a version in the configuration text pass 2, 0, 0.
void finish_load(int major, int minor, int patch);

// Writes the store in binary form to an open file descriptor and sends the
// changes collected since the previous save to the companion application.
// False when the store could not be written.
bool save_cff(int fd);

// "[Field Configurations]", "[Field Seed Hybrid Configuration]", "[Farm
// Configurations]" and "[Client Configurations]"; the text of the previous
// call again while the tree is unchanged.
void write_text_sections(std::FILE* file);

// One line (without its line end) of each section, in file order.
void read_text_fields(const std::string& line, TextLoad* load);
void read_text_seed_hybrids(const std::string& line, TextLoad* load);
void cff_read_farm_line(const std::string& line, TextLoad* load);
void cff_read_client_line(const std::string& line, TextLoad* load);

// Sends the whole store to the companion application.
void send_full_cff();

// ---- Selection and browsing ----

// Makes sure a field is selected, creating "Default Client", "Default Farm"
// and "Field0" in an empty store.
void initialize();
// Selects the live field with that uuid. 1 after a completed or deferred
// save or when it was already selected, 0 when no live field has the uuid.
int select_field_by_uuid(const std::string& uuid);
void browse_selected_field();
// Null uuid: no current field. False when no live field has the uuid.
bool set_current_field_locked(const std::string* uuid);
void publish_selected_field_locked(bool force);
// push_field_configuration under the store's lock.
bool push_field_configuration_locked(bool only_when_changed);
void send_selected_to_planter_control();

// ---- Copies for screens and other threads ----

void get_selected_single(veltrin::protobuf::ClientFarmFieldSingleConfig* single);
void get_selected_field(veltrin::protobuf::FieldConfig* field);
void default_single(veltrin::protobuf::ClientFarmFieldSingleConfig* single);
int live_field_count();
int client_field_count(const std::string& client);
int farm_field_count(const std::string& client, const std::string& farm);
bool find_single_locked(const veltrin::protobuf::ClientFarmFieldSingleConfig& key,
                        veltrin::protobuf::ClientFarmFieldSingleConfig* target, bool include_deleted);
bool find_uuid_locked(const std::string& uuid, veltrin::protobuf::ClientFarmFieldSingleConfig* target,
                      bool include_deleted);
bool uuid_by_unique_name(const std::string& unique_name, std::string* uuid);
bool field_name_is_unique_locked(const std::string& client, const std::string& farm, const std::string& field,
                                 bool include_deleted);
bool field_summary(const std::string& key, FieldSummary* summary);
void list_overview_locked(veltrin::protobuf::ClientFarmFieldConfig* target, bool include_deleted);
// The whole tree, entries marked deleted included.
void cff_copy_all(veltrin::protobuf::ClientFarmFieldConfig* target);
void cff_client_names(veltrin::protobuf::ClientFarmFieldConfig* target);
void cff_farm_names(veltrin::protobuf::ClientFarmFieldConfig* target, const std::string& client);

// Null names mean empty names.
veltrin::protobuf::ClientFarmFieldConfig farm_fields_view(const std::string* client, const std::string* farm);
veltrin::protobuf::ClientFarmFieldConfig nearby_fields_view();
void clear_declined_fields();
int decline_field(const std::string& uuid);

}  // namespace FieldConfig
