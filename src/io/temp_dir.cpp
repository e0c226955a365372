// Fresh work folders under a base folder.
#include "io/temp_dir.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include "io/file_utils.h"

namespace veltrin::io {
namespace {

constexpr unsigned kTempFolderMode = 0750;

uint32_t random_folder_number() {
  thread_local std::mt19937 generator{std::random_device{}()};
  return generator();
}

}  // namespace

TempDir::TempDir(const std::string& base) {
  if (!FileUtils::makeDirectories(base)) return;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string candidate = base + "/" + std::to_string(random_folder_number());
    if (::mkdir(candidate.c_str(), kTempFolderMode) == 0) {
      path_ = std::move(candidate);
      return;
    }
    if (errno != EEXIST) return;
  }
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

bool TempDir::is_directory() const {
  std::error_code error;
  return !path_.empty() && std::filesystem::is_directory(std::filesystem::symlink_status(path_, error));
}

}  // namespace veltrin::io
