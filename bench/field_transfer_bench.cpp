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

// Runs the monitor's check, scan and copy next to a plain equivalent on the same files. Each
// benchmark builds its own TransferBenchTree, which writes the files and makes the new folder the
// process's working directory, so the relative paths used below only work while that object lives.
// Results are checked after or during the timed loop, and a run that missed files or failed a copy
// is reported as an error instead of a fast time.
constexpr int kTransferBenchFolders = 100;
constexpr int kTransferBenchFilesPerFolder = 100;
constexpr std::size_t kTransferBenchCopyBytes = 4u << 20;

// 100 * 100 = 10,000. With one byte in each file this is also the tree's size in bytes.
constexpr int64_t kTransferBenchFiles = int64_t{kTransferBenchFolders} * kTransferBenchFilesPerFolder;

// A working folder with ./data holding the tree (one byte a file) and an
// empty ./usb; ready() once every file was written.
class TransferBenchTree {
 public:
  TransferBenchTree() : folder_("field_transfer") {
    // Remembered before the chdir, so the destructor can go back; the string belongs to GLib's
    // allocator and needs g_free.
    previous_ = g_get_current_dir();
    // An early return leaves ready_ false, and ready() then skips the benchmark.
    if (!folder_.ready() || chdir(folder_.file("").c_str()) != 0) return;
    g_mkdir_with_parents("usb", 0777);
    int64_t written = 0;
    for (int f = 0; f < kTransferBenchFolders; ++f) {
      const std::string field = "data/field" + std::to_string(f);
      g_mkdir_with_parents(field.c_str(), 0777);
      for (int i = 0; i < kTransferBenchFilesPerFolder; ++i) {
        std::FILE* file = std::fopen((field + "/field_map_" + std::to_string(i) + ".dat").c_str(), "wb");
        if (file != nullptr) {
          written += std::fputs("x", file) >= 0 ? 1 : 0;
          std::fclose(file);
        }
      }
    }
    ready_ = written == kTransferBenchFiles;
  }
  // Leaves the folder first: this body runs before the member folder_ is destroyed, so the process
  // no longer stands in it at that point.
  ~TransferBenchTree() {
    if (chdir(previous_) != 0) std::perror("chdir");
    g_free(previous_);
  }
  // A copy would free previous_ a second time and change the directory twice.
  TransferBenchTree(const TransferBenchTree&) = delete;
  TransferBenchTree& operator=(const TransferBenchTree&) = delete;

  // False (and the benchmark skipped with an error) when the tree is not whole.
  bool ready(benchmark::State& state) const {
    if (!ready_) state.SkipWithError("the tree of field files could not be written");
    return ready_;
  }

 private:
  BenchFolder folder_;
  gchar* previous_ = nullptr;
  bool ready_ = false;
};

// Adds up file sizes depth first, a folder counting as the sum of its contents. A folder that
// cannot be opened counts as 0, and an entry that cannot be examined is passed over.
int64_t plain_walk(const std::string& folder) {
  int64_t bytes = 0;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return 0;
  while (const dirent* entry = readdir(dir)) {
    // Drops "." and "..", without which the recursion would not end, and hidden entries with them.
    if (entry->d_name[0] == '.') continue;
    const std::string path = folder + "/" + entry->d_name;
    struct stat status {};
    // lstat does not follow symbolic links, so a link to a folder is not walked.
    if (lstat(path.c_str(), &status) != 0) continue;
    bytes += S_ISDIR(status.st_mode) ? plain_walk(path) : status.st_size;
  }
  closedir(dir);
  return bytes;
}

void BM_TransferPlainWalk(benchmark::State& state) {
  TransferBenchTree tree;
  if (!tree.ready(state)) return;
  int64_t bytes = 0;
  for (auto _ : state) benchmark::DoNotOptimize(bytes = plain_walk("./data"));
  // Compares bytes with a number of files, which works because each file holds exactly one byte.
  if (bytes != kTransferBenchFiles) state.SkipWithError("the walk missed files");
}
BENCHMARK(BM_TransferPlainWalk)->Unit(benchmark::kMillisecond);

void BM_TransferBackupCheck(benchmark::State& state) {
  TransferBenchTree tree;
  if (!tree.ready(state)) return;
  // One monitor serves all iterations, and its construction is not timed. The two callbacks do
  // nothing, so only the monitor's own work is measured.
  FieldFileMonitor monitor([] {}, [](const veltrin::filetransfer::protobuf::FileTransferList&) {});
  for (auto _ : state) benchmark::DoNotOptimize(monitor.checkBackup(42, 0));
  state.counters["queued"] = static_cast<double>(monitor.queuedCopies());
  // A lower bound and not an exact match: the count is read once, after all the checks made on
  // this monitor.
  if (static_cast<int64_t>(monitor.queuedCopies()) < kTransferBenchFiles) {
    state.SkipWithError("the check did not queue every file");
  }
}
BENCHMARK(BM_TransferBackupCheck)->Unit(benchmark::kMillisecond);

void BM_TransferSteppedScan(benchmark::State& state) {
  TransferBenchTree tree;
  if (!tree.ready(state)) return;
  bool indexed = false;
  for (auto _ : state) {
    // A new monitor for each iteration, so every scan starts without an index; its construction is
    // part of the time.
    FieldFileMonitor monitor([] {}, [](const veltrin::filetransfer::protobuf::FileTransferList&) {});
    monitor.addWatchedFolder("./data");
    while (monitor.state() != FieldFileMonitor::kDone) monitor.scanStep();
    // The highest folder and file number, 100 - 1 for both. The path is written out, so it has to
    // follow the two count constants.
    indexed = monitor.isIndexed("./data/field99/field_map_99.dat");
  }
  if (!indexed) state.SkipWithError("the scan missed the last file");
}
BENCHMARK(BM_TransferSteppedScan)->Unit(benchmark::kMillisecond);

// The 4 MiB source in the tree's working folder; false when it could not be written whole.
bool write_copy_source(benchmark::State& state) {
  std::FILE* file = std::fopen("source.dat", "wb");
  std::size_t written = 0;
  if (file != nullptr) {
    // 256 blocks of 16 KiB make exactly 4 MiB. A short write ends the loop with too small a total.
    const std::string block(16 * 1024, 'y');
    while (written < kTransferBenchCopyBytes && std::fwrite(block.data(), 1, block.size(), file) == block.size()) {
      written += block.size();
    }
    // Buffered bytes may fail only when they are flushed at closing, so a failed close voids the
    // whole count.
    if (std::fclose(file) != 0) written = 0;
  }
  if (written < kTransferBenchCopyBytes) state.SkipWithError("the source could not be written");
  return written >= kTransferBenchCopyBytes;
}

void BM_TransferCopyFileLocked(benchmark::State& state) {
  TransferBenchTree tree;
  // The order counts: the source is written into the working directory that the tree has just set
  // up.
  if (!tree.ready(state) || !write_copy_source(state)) return;
  for (auto _ : state) {
    // Every iteration writes the same target, so from the second one on the target already exists.
    // A result of 1 is success.
    if (copy_file_locked("source.dat", "./usb/copy.dat", 0, nullptr, -1) != 1) {
      state.SkipWithError("the copy failed");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTransferBenchCopyBytes));
}
BENCHMARK(BM_TransferCopyFileLocked)->Unit(benchmark::kMillisecond);

void BM_TransferUsbCopy(benchmark::State& state) {
  TransferBenchTree tree;
  if (!tree.ready(state) || !write_copy_source(state)) return;
  FieldFileMonitor monitor([] {}, [](const veltrin::filetransfer::protobuf::FileTransferList&) {});
  std::string error;
  for (auto _ : state) {
    // Same source and target as the plain copy, so the two throughputs can be compared directly.
    if (!monitor.copyFile("source.dat", "./usb/copy.dat", &error, false)) {
      state.SkipWithError(("the copy failed: " + error).c_str());
      return;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTransferBenchCopyBytes));
}
BENCHMARK(BM_TransferUsbCopy)->Unit(benchmark::kMillisecond);

}  // namespace
