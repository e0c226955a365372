// The configuration files' view of the store, forwarding to its locked
// operations.
#include "config_manager/cff_manager_files.h"

#include "config/cff/store/client_farm_field_store.h"

void CffManagerFiles::initialize() { FieldConfig::initialize(); }

void CffManagerFiles::begin_load() {
  std::lock_guard<std::mutex> lock(mutex_);
  load_ = FieldConfig::TextLoad{};
}

void CffManagerFiles::load_binary(const veltrin::protobuf::ClientFarmFieldConfig& tree) {
  std::lock_guard<std::mutex> lock(mutex_);
  FieldConfig::load_cff(tree, &load_.store_cleared, false, false, &load_.binary_fields_without_room);
}

FieldConfig::SectionColumns& CffManagerFiles::columns(ThreadComm::CffTextSection section) {
  switch (section) {
    case ThreadComm::CffTextSection::kFields: return load_.fields;
    case ThreadComm::CffTextSection::kFieldSeedHybrids: return load_.seed_hybrids;
    case ThreadComm::CffTextSection::kFarms: return load_.farms;
    case ThreadComm::CffTextSection::kClients: break;
  }
  return load_.clients;
}

void CffManagerFiles::begin_text_section(ThreadComm::CffTextSection section) {
  std::lock_guard<std::mutex> lock(mutex_);
  columns(section).header_done = false;
}

void CffManagerFiles::read_text_line(ThreadComm::CffTextSection section, const std::string& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  switch (section) {
    case ThreadComm::CffTextSection::kFields: FieldConfig::read_text_fields(line, &load_); break;
    case ThreadComm::CffTextSection::kFieldSeedHybrids: FieldConfig::read_text_seed_hybrids(line, &load_); break;
    case ThreadComm::CffTextSection::kFarms: FieldConfig::cff_read_farm_line(line, &load_); break;
    case ThreadComm::CffTextSection::kClients: FieldConfig::cff_read_client_line(line, &load_); break;
  }
}

int CffManagerFiles::finish_load(const ThreadComm::FileVersion& version) {
  FieldConfig::finish_load(version.major, version.minor, version.patch);
  std::lock_guard<std::mutex> lock(mutex_);
  return load_.binary_fields_without_room + load_.fields.rows_without_room;
}

void CffManagerFiles::write_text_sections(std::FILE* file) { FieldConfig::write_text_sections(file); }

bool CffManagerFiles::save_binary(int fd) { return FieldConfig::save_cff(fd); }

void CffManagerFiles::selected_field(veltrin::protobuf::ClientFarmFieldSingleConfig* selected) {
  FieldConfig::get_selected_single(selected);
}

void CffManagerFiles::send_selected_to_planter_control() { FieldConfig::send_selected_to_planter_control(); }

void CffManagerFiles::publish_selected_field(bool force) { FieldConfig::publish_selected_field_locked(force); }

void install_cff_manager_files() {
  static CffManagerFiles files;
  ThreadComm::set_client_farm_field_files(&files);
}
