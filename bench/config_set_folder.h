// The working folder of the configuration benchmarks: a temporary folder,
// made current, holding the large configuration (54 rows, 10 crops, 500
// fields) saved once by a running manager with the client/farm/field store
// the program installs.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "config_manager/cff_manager_files.h"
#include "config_manager/config_requests.h"

class ConfigSetFolder {
 public:
  ConfigSetFolder();
  ~ConfigSetFolder();
  ConfigSetFolder(const ConfigSetFolder&) = delete;
  ConfigSetFolder& operator=(const ConfigSetFolder&) = delete;

  // The three files of the working set.
  static ThreadComm::ConfigLoadSpec working_set();
  static std::vector<std::string> working_paths();

  // The packets the manager leaves for threads that do not run here, in
  // every inbox it posts to, so the next benchmark starts with them empty.
  static void drain();

  bool ok() const { return ok_; }
  // The three working files together.
  std::size_t set_bytes() const;

 private:
  CffManagerFiles store_;
  std::filesystem::path folder_;
  std::filesystem::path previous_;
  bool ok_ = false;
};

// Writes bytes to path; false when it could not.
bool write_file(const std::string& path, const std::string& bytes);
// The whole file through open and read; empty when it cannot be read.
std::string read_file(const std::string& path);
// The size of the files together.
std::size_t total_size(const std::vector<std::string>& paths);
