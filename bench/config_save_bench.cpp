// Saving the configuration set of a large configuration (54 rows, 10 crops,
// 500 fields) through the configuration manager, against the floor of the
// same work done by hand: the same five files (the three of the set, its
// manifest and the journal) written to temporary names, each synced,
// renamed over files of their own, then the folder synced.
// The set lives in a temporary working folder ($TMPDIR, else /tmp); the
// "bytes" counter is the size of the three files together.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "config/cff/text/cff_text_sections.h"
#include "config/cff/store/client_farm_field_store.h"
#include "config_manager/config_manager.h"
#include "config_manager/config_paths.h"
#include "config_manager/config_set_record.h"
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

// The bytes of the journal a save of the working set writes, from its manifest.
std::string journal_bytes(const std::string& manifest) {
  std::vector<ThreadComm::SetFileEntry> entries;
  if (!ThreadComm::parse_set_record(ThreadComm::SetRecordKind::kManifest, manifest, &entries)) return {};
  for (ThreadComm::SetFileEntry& entry : entries) entry.temporary = "temporary-" + entry.name;
  entries.push_back({ThreadComm::kTemporaryManifestName, "config.manifest", ThreadComm::digest_of(manifest)});
  return ThreadComm::format_set_record(ThreadComm::SetRecordKind::kJournal, entries);
}

// The floor of a save: the bytes of the three working files, the manifest
// and the journal written to temporary names, each synced and closed, each
// renamed over a file of its own beside the working set, then the folder
// synced.
class SaveFloor {
 public:
  // The three of the set, the manifest, the journal.
  static constexpr std::size_t kFloorFiles = 5;

  SaveFloor() {
    std::vector<std::string> paths = ConfigSetFolder::working_paths();
    paths.push_back(ThreadComm::kWorkingManifestPath);
    for (std::size_t i = 0; i < paths.size(); ++i) bytes_[i] = read_file(paths[i]);
    bytes_[kFloorFiles - 1] = journal_bytes(bytes_[kFloorFiles - 2]);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
      temporary_[i] = std::string(ThreadComm::kConfigFolder) + "/floor-temporary-" + std::to_string(i);
      target_[i] = std::string(ThreadComm::kConfigFolder) + "/floor-" + std::to_string(i);
    }
  }

  // False when the journal could not be made from the manifest.
  bool ok() const { return !bytes_.back().empty(); }

  bool write() const {
    std::array<int, kFloorFiles> fds{};
    bool ok = true;
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
      fds[i] = ::open(temporary_[i].c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ok = fds[i] >= 0 && write_all(fds[i], bytes_[i]) && ok;
    }
    for (const int fd : fds) ok = fd >= 0 && ::fsync(fd) == 0 && ::close(fd) == 0 && ok;
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
      ok = std::rename(temporary_[i].c_str(), target_[i].c_str()) == 0 && ok;
    }
    const int dir = ::open(ThreadComm::kConfigFolder, O_RDONLY | O_DIRECTORY);
    return dir >= 0 && ::fsync(dir) == 0 && ::close(dir) == 0 && ok;
  }

 private:
  std::array<std::string, kFloorFiles> bytes_;
  std::array<std::string, kFloorFiles> temporary_;
  std::array<std::string, kFloorFiles> target_;
};

void BM_ConfigSaveFloor(benchmark::State& state) {
  ConfigSetFolder folder;
  if (!folder.ok()) state.SkipWithError("the large configuration did not load");
  const SaveFloor floor;
  if (!floor.ok()) state.SkipWithError("the working set has no manifest");
  for (auto _ : state) {
    if (!floor.write()) state.SkipWithError("floor write failed");
  }
  state.counters["bytes"] = static_cast<double>(folder.set_bytes());
}

// Newer copies of the large tree's first field, merged as the companion's
// updates are.
class FieldUpdate {
 public:
  FieldUpdate() {
    const veltrin::protobuf::ClientFarmFieldConfig tree = full_client_tree(kLargeTreeFields);
    update_.add_client()->set_name(tree.client(0).name());
    veltrin::protobuf::FarmConfig* farm = update_.mutable_client(0)->add_farm();
    farm->set_name(tree.client(0).farm(0).name());
    field_ = farm->add_field();
    *field_ = tree.client(0).farm(0).field(0);
  }

  void merge() {
    field_->set_last_modified_time(field_->last_modified_time() + 1);
    FieldConfig::load_cff(update_, nullptr, false, true);
  }

 private:
  veltrin::protobuf::ClientFarmFieldConfig update_;
  veltrin::protobuf::FieldConfig* field_ = nullptr;
};

double elapsed_us(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - since).count();
}

// A save and the floor's writes taking turns, so that both meet the same
// disk: the counters are their mean times and the median of the ratios of
// each pair. With argument 1 a field changes before each save.
void BM_ConfigSaveBesideFloor(benchmark::State& state) {
  ConfigSetFolder folder;
  if (!folder.ok()) state.SkipWithError("the large configuration did not load");
  const SaveFloor floor;
  if (!floor.ok()) state.SkipWithError("the working set has no manifest");
  FieldUpdate update;
  double save_total = 0;
  double floor_total = 0;
  std::vector<double> ratios;
  for (auto _ : state) {
    if (state.range(0) == 1) update.merge();
    const auto start = std::chrono::steady_clock::now();
    if (!ThreadComm::config_request_save().ok) state.SkipWithError("save failed");
    const double save_us = elapsed_us(start);
    ConfigSetFolder::drain();
    const auto floor_start = std::chrono::steady_clock::now();
    if (!floor.write()) state.SkipWithError("floor write failed");
    const double floor_us = elapsed_us(floor_start);
    save_total += save_us;
    floor_total += floor_us;
    ratios.push_back(save_us / floor_us);
  }
  if (ratios.empty()) return;
  std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
  const double pairs = static_cast<double>(ratios.size());
  state.counters["save_us"] = save_total / pairs;
  state.counters["floor_us"] = floor_total / pairs;
  state.counters["median_ratio"] = ratios[ratios.size() / 2];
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
  FieldUpdate update;
  for (auto _ : state) {
    update.merge();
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
BENCHMARK(BM_ConfigSaveBesideFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigSaveAfterFieldChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClientFarmFieldTextFormat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawWriteOneFsync)->Unit(benchmark::kMicrosecond);
