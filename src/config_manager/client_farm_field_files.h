// The client/farm/field store as the configuration files see it: its binary
// data file, its sections of the configuration text and the announcements
// that follow a load. The store installs its implementation at start-up.
// Without one, loads leave the store alone and saves keep the data file
// already on disk, so no client, farm or field is ever lost.
#pragma once

#include <cstdio>
#include <string>

#include "ClientFarmFieldConfig.pb.h"

namespace ThreadComm {

// The client/farm/field sections of the configuration text.
enum class CffTextSection { kFields, kFieldSeedHybrids, kFarms, kClients };

// A file version, major.minor.patch.
struct FileVersion {
  int major = 2;
  int minor = 0;
  int patch = 0;
};

class ClientFarmFieldFiles {
 public:
  virtual ~ClientFarmFieldFiles() = default;

  // Makes sure a field is selected.
  virtual void initialize() = 0;
  // Starts one load: the text sections and a binary tree of the same load
  // clear the store only once.
  virtual void begin_load() = 0;
  // Merges the tree read from the binary data file into the store.
  virtual void load_binary(const veltrin::protobuf::ClientFarmFieldConfig& tree) = 0;
  // A section line opening a client/farm/field text section: the next line
  // of the section is its header, also when the section came before.
  virtual void begin_text_section(CffTextSection section) = 0;
  // One line, without its line end, of a client/farm/field text section.
  virtual void read_text_line(CffTextSection section, const std::string& line) = 0;
  // Ends a load that read client/farm/field data. Returns how many fields
  // (entries of the binary file and rows of the text) the store had no
  // room for.
  virtual int finish_load(const FileVersion& version) = 0;
  // Writes the text sections, fields first, then farms, then clients.
  virtual void write_text_sections(std::FILE* file) = 0;
  // Writes the store in binary form to the open descriptor; false on failure.
  virtual bool save_binary(int fd) = 0;
  // The selected client, farm and field.
  virtual void selected_field(veltrin::protobuf::ClientFarmFieldSingleConfig* selected) = 0;
  // Sends the selected field to the planter control thread.
  virtual void send_selected_to_planter_control() = 0;
  // Announces the selected field to the other threads (force: even unchanged).
  virtual void publish_selected_field(bool force) = 0;
};

// Installs the store's implementation (null: none). Not owned.
void set_client_farm_field_files(ClientFarmFieldFiles* files);
// The installed implementation, or null.
ClientFarmFieldFiles* client_farm_field_files();

}  // namespace ThreadComm
