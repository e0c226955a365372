// Saving the configuration set of a large configuration (54 rows, 10 crops,
// 500 fields) through the configuration manager, against the floor of the
// same work done by hand: the same three files written to temporary names,
// each synced, renamed over the real ones, then the folder synced. The set
// lives in a temporary working folder on the disk of /tmp; the "bytes"
// counter is the size of the three files together.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

#include "config/cff/cff_text_sections.h"
#include "config/cff/client_farm_field_store.h"
#include "config_manager/config_manager.h"
#include "config_manager/config_paths.h"
#include "config_set_folder.h"
#include "large_config.h"

namespace {

void BM_ConfigSave(benchmark::State& state) {
  ConfigSetFolder folder;
  if (!folder.ok()) state.SkipWithError("the large configuration did not load");
  for (auto _ : state) {
    if (!ThreadComm::config_request_save().ok) state.SkipWithError("save failed");
    ConfigSetFolder::drain();
  }
  state.counters["bytes"] = static_cast<double>(folder.set_bytes());
}

bool write_all(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// The floor of a save: the bytes of the three working files written to
// temporary names, each synced and closed, each renamed over a file of its
// own beside the working set, then the folder synced.
void BM_ConfigSaveFloor(benchmark::State& state) {
  ConfigSetFolder folder;
  if (!folder.ok()) state.SkipWithError("the large configuration did not load");
  const std::vector<std::string> paths = ConfigSetFolder::working_paths();
  std::array<std::string, 3> bytes;
  std::array<std::string, 3> temporary;
  std::array<std::string, 3> target;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = read_file(paths[i]);
    temporary[i] = std::string(ThreadComm::kConfigFolder) + "/floor-temporary-" + std::to_string(i);
    target[i] = std::string(ThreadComm::kConfigFolder) + "/floor-" + std::to_string(i);
  }
  for (auto _ : state) {
    std::array<int, 3> fds{};
    bool ok = true;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      fds[i] = ::open(temporary[i].c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ok = fds[i] >= 0 && write_all(fds[i], bytes[i]) && ok;
    }
    for (const int fd : fds) ok = fd >= 0 && ::fsync(fd) == 0 && ::close(fd) == 0 && ok;
    for (std::size_t i = 0; i < bytes.size(); ++i) ok = std::rename(temporary[i].c_str(), target[i].c_str()) == 0 && ok;
    const int dir = ::open(ThreadComm::kConfigFolder, O_RDONLY | O_DIRECTORY);
    ok = dir >= 0 && ::fsync(dir) == 0 && ::close(dir) == 0 && ok;
    if (!ok) state.SkipWithError("floor write failed");
  }
  state.counters["bytes"] = static_cast<double>(folder.set_bytes());
}

// The client/farm/field text sections of the large tree formatted alone,
// written to /dev/null.
void BM_ClientFarmFieldTextFormat(benchmark::State& state) {
  const veltrin::protobuf::ClientFarmFieldConfig tree = full_client_tree(kLargeTreeFields);
  std::FILE* sink = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    FieldConfig::write_field_sections(sink, tree);
    FieldConfig::write_farm_section(sink, tree);
    FieldConfig::write_client_section(sink, tree);
  }
  std::fclose(sink);
}

// A save after a newer copy of one field came from the companion, so the
// client/farm/field data must be written anew.
void BM_ConfigSaveAfterFieldChange(benchmark::State& state) {
  ConfigSetFolder folder;
  if (!folder.ok()) state.SkipWithError("the large configuration did not load");
  // The first field of the tree under its client and farm.
  const veltrin::protobuf::ClientFarmFieldConfig tree = full_client_tree(kLargeTreeFields);
  veltrin::protobuf::ClientFarmFieldConfig update;
  update.add_client()->set_name(tree.client(0).name());
  veltrin::protobuf::FarmConfig* farm = update.mutable_client(0)->add_farm();
  farm->set_name(tree.client(0).farm(0).name());
  veltrin::protobuf::FieldConfig* field = farm->add_field();
  *field = tree.client(0).farm(0).field(0);
  for (auto _ : state) {
    field->set_last_modified_time(field->last_modified_time() + 1);
    FieldConfig::load_cff(update, nullptr, false, true);
    if (!ThreadComm::config_request_save().ok) state.SkipWithError("save failed");
    ConfigSetFolder::drain();
  }
}

void BM_RawWriteOneFsync(benchmark::State& state) {
  ConfigSetFolder folder;
  const std::string bytes(folder.set_bytes(), 'x');
  for (auto _ : state) {
    const int fd = ::open("raw.bin", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || !write_all(fd, bytes) || ::fsync(fd) != 0) state.SkipWithError("raw write failed");
    ::close(fd);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

}  // namespace

BENCHMARK(BM_ConfigSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigSaveFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigSaveAfterFieldChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClientFarmFieldTextFormat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawWriteOneFsync)->Unit(benchmark::kMicrosecond);
