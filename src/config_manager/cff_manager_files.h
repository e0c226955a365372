// The store as the configuration files reach it: the implementation of
// ThreadComm::ClientFarmFieldFiles that start-up installs, so loads and
// saves of the configuration set go through the store's locked operations.
#pragma once

#include <mutex>

#include "config/cff/text/cff_text_state.h"
#include "config_manager/client_farm_field_files.h"

class CffManagerFiles : public ThreadComm::ClientFarmFieldFiles {
 public:
  void initialize() override;
  void begin_load() override;
  void load_binary(const veltrin::protobuf::ClientFarmFieldConfig& tree) override;
  void begin_text_section(ThreadComm::CffTextSection section) override;
  void read_text_line(ThreadComm::CffTextSection section, const std::string& line) override;
  int finish_load(const ThreadComm::FileVersion& version) override;
  void write_text_sections(std::FILE* file) override;
  bool save_binary(int fd) override;
  void selected_field(veltrin::protobuf::ClientFarmFieldSingleConfig* selected) override;
  void send_selected_to_planter_control() override;
  void publish_selected_field(bool force) override;

 private:
  FieldConfig::SectionColumns& columns(ThreadComm::CffTextSection section);

  // The section state of the load in progress.
  std::mutex mutex_;
  FieldConfig::TextLoad load_;
};

// Installs the process's one CffManagerFiles with the configuration files.
void install_cff_manager_files();
