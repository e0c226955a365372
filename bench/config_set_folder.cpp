// The benchmarks' working folder with the large set saved in it.
#include "config_set_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "config_manager/client_farm_field_files.h"
#include "config_manager/config_manager.h"
#include "config_manager/config_paths.h"
#include "large_config.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/mapping_io_inbox.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace fs = std::filesystem;

// Each step relies on the one before: the folder must be current before the set is written, and
// the store must be installed before the manager starts and loads. ok_ turns true only if that
// load succeeds.
ConfigSetFolder::ConfigSetFolder() {
  std::string pattern = (fs::temp_directory_path() / "orvane-bench-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so the pattern must be a writable string. On failure
  // folder_ stays empty, which the destructor uses as its sign that there is nothing to leave or
  // delete.
  if (mkdtemp(pattern.data()) == nullptr) return;
  folder_ = pattern;
  previous_ = fs::current_path();
  fs::current_path(folder_);
  // The relative name lands inside the temporary folder because that is now the current one.
  fs::create_directories("config");
  write_file(ThreadComm::kWorkingTextPath, "");
  write_file(ThreadComm::kWorkingPlanterPath, full_planter_config().SerializeAsString());
  write_file(ThreadComm::kWorkingCffPath, full_client_tree(kLargeTreeFields).SerializeAsString());
  ThreadComm::set_client_farm_field_files(&store_);
  ThreadComm::DUConfigManagerImpl::start();
  // The load saves the set, the text included.
  ok_ = ThreadComm::config_request_load(working_set()).ok;
  drain();
}

ConfigSetFolder::~ConfigSetFolder() {
  // The manager stops before the store pointer is cleared, and store_ itself is destroyed only
  // after this body ends.
  ThreadComm::DUConfigManagerImpl::stop();
  ThreadComm::set_client_farm_field_files(nullptr);
  drain();
  if (folder_.empty()) return;
  // Goes back first, so the process is not left standing in a directory that has been removed.
  fs::current_path(previous_);
  fs::remove_all(folder_);
}

ThreadComm::ConfigLoadSpec ConfigSetFolder::working_set() {
  ThreadComm::ConfigLoadSpec load_request;
  load_request.text_path = ThreadComm::kWorkingTextPath;
  load_request.planter_path = ThreadComm::kWorkingPlanterPath;
  load_request.client_farm_field_path = ThreadComm::kWorkingCffPath;
  return load_request;
}

std::vector<std::string> ConfigSetFolder::working_paths() {
  return {ThreadComm::kWorkingTextPath, ThreadComm::kWorkingPlanterPath, ThreadComm::kWorkingCffPath};
}

// Empties each inbox until its pop returns null, handing every packet to the release call or
// delete that its inbox uses.
void ConfigSetFolder::drain() {
  while (void* packet = ThreadComm::data_proc_in_pop()) release_data_proc_packet(packet);
  while (void* packet = ThreadComm::audio_in_pop()) release_packet(packet);
  while (ThreadComm::CommInPacket* packet = ThreadComm::comm_in_pop()) delete packet;
  while (ThreadComm::MappingIoInPacket* packet = ThreadComm::mapping_io_in_pop()) delete packet;
  while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
  while (void* packet = ThreadComm::mapping_control_in_pop()) release_mapping_control_packet(packet);
  while (void* packet = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(packet);
}

std::size_t ConfigSetFolder::set_bytes() const { return total_size(working_paths()); }

bool write_file(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose flushes buffered bytes, so its result counts too. It is evaluated first, which closes
  // the file even after a short write.
  return std::fclose(file) == 0 && written;
}

std::string read_file(const std::string& path) {
  std::string bytes;
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return bytes;
  struct stat status {};
  if (::fstat(fd, &status) == 0) bytes.resize(static_cast<std::size_t>(status.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  // Trims to what actually arrived: with a reported size of 100 and a read that ends after 60, the
  // result holds 60 bytes, not 40 trailing zeros.
  bytes.resize(done);
  ::close(fd);
  return bytes;
}

std::size_t total_size(const std::vector<std::string>& paths) {
  std::size_t bytes = 0;
  std::error_code error;
  for (const std::string& path : paths) {
    // The error_code overload does not throw, so a path without a readable size simply adds
    // nothing.
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error) bytes += static_cast<std::size_t>(size);
  }
  return bytes;
}
