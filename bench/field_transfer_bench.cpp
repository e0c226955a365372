// The field file monitor over 10,000 field files: a backup check against
// an empty backup set and the stepped index scan, beside one plain
// readdir+stat walk of the same tree; and a 4 MiB copy to the drive through
// the monitor's part file, beside copy_file_locked of the same file.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench_folder.h"
#include "fieldmap/file_copy.h"
#include "filetransfer.pb.h"
#include "mapping/recording/field_file_monitor.h"

namespace {

constexpr int kTransferBenchFolders = 100;
constexpr int kTransferBenchFilesPerFolder = 100;
constexpr std::size_t kTransferBenchCopyBytes = 4u << 20;

// A working folder with ./data holding the tree and an empty ./usb.
class TransferBenchTree {
 public:
  TransferBenchTree() : folder_("field_transfer") {
    previous_ = g_get_current_dir();
    if (!folder_.ready() || chdir(folder_.file("").c_str()) != 0) return;
    g_mkdir_with_parents("usb", 0777);
    for (int f = 0; f < kTransferBenchFolders; ++f) {
      const std::string field = "data/field" + std::to_string(f);
      g_mkdir_with_parents(field.c_str(), 0777);
      for (int i = 0; i < kTransferBenchFilesPerFolder; ++i) {
        std::FILE* file = std::fopen((field + "/field_map_" + std::to_string(i) + ".dat").c_str(), "wb");
        if (file != nullptr) {
          std::fputs("x", file);
          std::fclose(file);
        }
      }
    }
  }
  ~TransferBenchTree() {
    if (chdir(previous_) != 0) std::perror("chdir");
    g_free(previous_);
  }
  TransferBenchTree(const TransferBenchTree&) = delete;
  TransferBenchTree& operator=(const TransferBenchTree&) = delete;

 private:
  BenchFolder folder_;
  gchar* previous_ = nullptr;
};

int64_t plain_walk(const std::string& folder) {
  int64_t bytes = 0;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return 0;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const std::string path = folder + "/" + entry->d_name;
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) continue;
    bytes += S_ISDIR(status.st_mode) ? plain_walk(path) : status.st_size;
  }
  closedir(dir);
  return bytes;
}

void BM_TransferPlainWalk(benchmark::State& state) {
  TransferBenchTree tree;
  for (auto _ : state) benchmark::DoNotOptimize(plain_walk("./data"));
}
BENCHMARK(BM_TransferPlainWalk)->Unit(benchmark::kMillisecond);

void BM_TransferBackupCheck(benchmark::State& state) {
  TransferBenchTree tree;
  FieldFileMonitor monitor([] {}, [](const veltrin::filetransfer::protobuf::FileTransferList&) {});
  for (auto _ : state) benchmark::DoNotOptimize(monitor.checkBackup(42, 0));
  state.counters["queued"] = static_cast<double>(monitor.queuedCopies());
}
BENCHMARK(BM_TransferBackupCheck)->Unit(benchmark::kMillisecond);

void BM_TransferSteppedScan(benchmark::State& state) {
  TransferBenchTree tree;
  for (auto _ : state) {
    FieldFileMonitor monitor([] {}, [](const veltrin::filetransfer::protobuf::FileTransferList&) {});
    monitor.addWatchFolder("./data");
    while (monitor.state() != FieldFileMonitor::kDone) monitor.step();
  }
}
BENCHMARK(BM_TransferSteppedScan)->Unit(benchmark::kMillisecond);

// The 4 MiB source in the tree's working folder.
void write_copy_source() {
  std::FILE* file = std::fopen("source.dat", "wb");
  if (file == nullptr) return;
  const std::string block(16 * 1024, 'y');
  for (std::size_t written = 0; written < kTransferBenchCopyBytes; written += block.size()) {
    std::fwrite(block.data(), 1, block.size(), file);
  }
  std::fclose(file);
}

void BM_TransferCopyFileLocked(benchmark::State& state) {
  TransferBenchTree tree;
  write_copy_source();
  for (auto _ : state) benchmark::DoNotOptimize(copy_file_locked("source.dat", "./usb/copy.dat", 0, nullptr, -1));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTransferBenchCopyBytes));
}
BENCHMARK(BM_TransferCopyFileLocked)->Unit(benchmark::kMillisecond);

void BM_TransferUsbCopy(benchmark::State& state) {
  TransferBenchTree tree;
  write_copy_source();
  FieldFileMonitor monitor([] {}, [](const veltrin::filetransfer::protobuf::FileTransferList&) {});
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(monitor.copyFile("source.dat", "./usb/copy.dat", &error, false));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTransferBenchCopyBytes));
}
BENCHMARK(BM_TransferUsbCopy)->Unit(benchmark::kMillisecond);

}  // namespace
