// Saving and loading the configuration set of a large configuration (54
// rows, 10 crops, 500 fields) through the configuration manager, against
// writing the same number of bytes to one file with one fsync and reading
// them back. The set lives in a temporary working folder on the disk of
// /tmp; the "bytes" counter is the size of the three files together.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "config_manager/cff_manager_files.h"
#include "config_manager/client_farm_field_files.h"
#include "config_manager/config_loader.h"
#include "config_manager/config_manager.h"
#include "config_manager/config_paths.h"
#include "large_config.h"
#include "packets/gui_config_packets.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace {

namespace fs = std::filesystem;

void write_bytes(const char* path, const std::string& bytes) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// A working folder with the large set saved once, and a running manager
// with the client/farm/field store the program installs.
class SaveBenchSetup {
 public:
  SaveBenchSetup() {
    std::string pattern = (fs::temp_directory_path() / "orvane-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(folder_);
    fs::create_directories("config");
    std::FILE* text = std::fopen(ThreadComm::kWorkingTextPath, "w");
    if (text != nullptr) std::fclose(text);
    write_bytes(ThreadComm::kWorkingPlanterPath, full_planter_config().SerializeAsString());
    write_bytes(ThreadComm::kWorkingCffPath, full_client_tree().SerializeAsString());
    ThreadComm::set_client_farm_field_files(&store_);
    ThreadComm::DUConfigManagerImpl::start();
    ok_ = ThreadComm::config_request_load(working_set()).ok;
    drain();
    for (const char* path : {ThreadComm::kWorkingTextPath, ThreadComm::kWorkingPlanterPath, ThreadComm::kWorkingCffPath}) {
      set_bytes_ += static_cast<std::size_t>(fs::file_size(path));
    }
  }
  ~SaveBenchSetup() {
    ThreadComm::DUConfigManagerImpl::stop();
    ThreadComm::set_client_farm_field_files(nullptr);
    drain();
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }

  static ThreadComm::ConfigLoadSpec working_set() {
    ThreadComm::ConfigLoadSpec load_request;
    load_request.text_path = ThreadComm::kWorkingTextPath;
    load_request.planter_path = ThreadComm::kWorkingPlanterPath;
    load_request.client_farm_field_path = ThreadComm::kWorkingCffPath;
    return load_request;
  }

  // The packets the saves leave for threads that do not run here.
  static void drain() {
    while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
    while (void* packet = ThreadComm::mapping_control_in_pop()) release_mapping_control_packet(packet);
    while (void* packet = ThreadComm::planter_control_in_pop()) release_planter_control_packet(packet);
  }

  bool ok() const { return ok_; }
  std::size_t set_bytes() const { return set_bytes_; }

 private:
  CffManagerFiles store_;
  std::string folder_;
  fs::path previous_;
  bool ok_ = false;
  std::size_t set_bytes_ = 0;
};

void BM_ConfigSave(benchmark::State& state) {
  SaveBenchSetup setup;
  if (!setup.ok()) state.SkipWithError("the large configuration did not load");
  for (auto _ : state) {
    if (!ThreadComm::config_request_save().ok) state.SkipWithError("save failed");
    SaveBenchSetup::drain();
  }
  state.counters["bytes"] = static_cast<double>(setup.set_bytes());
}

// The files read into a fresh configuration, without applying it.
void BM_ConfigRead(benchmark::State& state) {
  SaveBenchSetup setup;
  if (!setup.ok()) state.SkipWithError("the large configuration did not load");
  for (auto _ : state) {
    veltrin::config::PlanterConfig target;
    ThreadComm::ConfigLoadOutcome outcome;
    if (!ThreadComm::read_config_files(SaveBenchSetup::working_set(), &target, &outcome).ok) {
      state.SkipWithError("read failed");
    }
    benchmark::DoNotOptimize(&target);
  }
  state.counters["bytes"] = static_cast<double>(setup.set_bytes());
}

// A load request: read, apply as a whole, and the save that follows.
void BM_ConfigLoadRequest(benchmark::State& state) {
  SaveBenchSetup setup;
  if (!setup.ok()) state.SkipWithError("the large configuration did not load");
  for (auto _ : state) {
    if (!ThreadComm::config_request_load(SaveBenchSetup::working_set()).ok) state.SkipWithError("load failed");
    SaveBenchSetup::drain();
  }
  state.counters["bytes"] = static_cast<double>(setup.set_bytes());
}

// The client/farm/field text sections alone, written to /dev/null.
void BM_ClientFarmFieldTextWrite(benchmark::State& state) {
  SaveBenchSetup setup;
  if (!setup.ok()) state.SkipWithError("the large configuration did not load");
  std::FILE* sink = std::fopen("/dev/null", "w");
  for (auto _ : state) ThreadComm::client_farm_field_files()->write_text_sections(sink);
  std::fclose(sink);
}

void BM_RawWriteOneFsync(benchmark::State& state) {
  SaveBenchSetup setup;
  const std::string bytes(setup.set_bytes(), 'x');
  for (auto _ : state) {
    const int fd = ::open("raw.bin", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0) {
      state.SkipWithError("raw write failed");
    }
    ::close(fd);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_RawRead(benchmark::State& state) {
  SaveBenchSetup setup;
  {
    const std::string bytes(setup.set_bytes(), 'x');
    std::FILE* file = std::fopen("raw.bin", "wb");
    if (file != nullptr) {
      std::fwrite(bytes.data(), 1, bytes.size(), file);
      std::fclose(file);
    }
  }
  std::string buffer(setup.set_bytes(), '\0');
  for (auto _ : state) {
    const int fd = ::open("raw.bin", O_RDONLY);
    if (fd < 0 || ::read(fd, buffer.data(), buffer.size()) != static_cast<ssize_t>(buffer.size())) {
      state.SkipWithError("raw read failed");
    }
    ::close(fd);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["bytes"] = static_cast<double>(buffer.size());
}

}  // namespace

BENCHMARK(BM_ConfigSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClientFarmFieldTextWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawWriteOneFsync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigLoadRequest)->Unit(benchmark::kMicrosecond);
