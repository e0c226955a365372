/*
 * Unpacks field-map files from a list of folders into one output folder, keeping the subfolders
 * below each source folder. For each file, the pass derives the output names from the packed path,
 * creates the folder, unpacks into a temporary and renames it only after the whole stream was
 * decoded and the output finished. A failure is logged and ends that file alone. Each job owns its
 * folder list and output folder, so the caller's strings need not outlive the start call.
 */
#include "fieldmap/field_map_decompressor.h"

#include <glib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "config/storage/staged_file.h"
#include "debuglog/debug_log.h"
#include "fieldmap/field_map_jobs.h"
#include "io/file_listing.h"
#include "io/lzip_file.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

// The dot before "lz" is not escaped and matches any one character, so names ending in "_lz" are
// taken too. Either ending is three characters long, which lets kPackedSuffix cut both.
constexpr char kPackedPattern[] = "^field_map.*\\.dat.lz$";
// The process umask still takes bits away from this mode.
constexpr int kOutputFolderMode = 0777;
constexpr std::size_t kPackedSuffix = 3;    // ".lz" or "_lz"
constexpr std::size_t kTemporarySuffix = 4; // ".tmp"

bool decompressor_tracing() {
  return opt::d_detailed_log || opt::d_compression;
}

// A size that cannot be read counts as 0; the trace then prints 0% and does not divide by it.
int64_t file_size(const std::string &path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_size : 0;
}

int unpack(std::FILE *in, ThreadComm::StagedFile &out) {
  LzFileDecompress *handle = lzfile_decompress_create();
  int result = lzfile_decompress_run(handle, in, out.file());
  std::free(handle);
  // Finishing is attempted after a failed run as well, and its own failure does not hide an
  // earlier error code.
  if (!out.finish() && result == LZFILE_OK)
    result = LZFILE_ERR_OUTPUT;
  return result;
}

void decompress_file(const std::string &packed, const std::string &folder,
                     const std::string &output_folder) {
  // Needs packed to begin with folder exactly as it was given. With folder "./data" and output
  // "/out", "./data/a/field_map_1.dat.lz" leaves "/a/field_map_1.dat.lz", so the temporary is
  // "/out//a/field_map_1.dat.tmp" and the final name is the same without ".tmp". The doubled slash
  // counts as one in a path.
  const std::string relative = packed.substr(folder.size());
  const std::string temporary =
      output_folder + "/" +
      relative.substr(0, relative.size() - kPackedSuffix) + ".tmp";
  const std::string final_path =
      temporary.substr(0, temporary.size() - kTemporarySuffix);
  if (decompressor_tracing()) {
    debug_printf(DLOG_TS "FieldMapDecompressor: Decompressing %s to %s\n",
                 get_current_time_us(), packed.c_str(), temporary.c_str());
  }
  const std::string temporary_folder = path_dirname(temporary);
  // An existing folder counts as success, so this can run for every file. It must come before the
  // temporary is opened, since opening a file does not create its folders.
  if (g_mkdir_with_parents(temporary_folder.c_str(), kOutputFolderMode) != 0) {
    debug_printf(DLOG_TS
                 "FieldMapDecompressor: Failed to create output directory %s\n",
                 get_current_time_us(), temporary_folder.c_str());
    return;
  }
  // Needed for the trace at the end only, so the extra stat call is saved when that trace is off.
  const int64_t packed_size = opt::d_compression ? file_size(packed) : 0;
  const int64_t start = get_monotonic_time_us();
  ThreadComm::StagedFile out(temporary, final_path);
  std::FILE *in = std::fopen(packed.c_str(), "rb");
  const bool out_open = out.open(true);
  if (in == nullptr) {
    debug_printf(DLOG_TS "FieldMapDecompressor: Failed to open input file %s\n",
                 get_current_time_us(), packed.c_str());
    return;
  }
  if (!out_open) {
    debug_printf(DLOG_TS
                 "FieldMapDecompressor: Failed to open output file %s\n",
                 get_current_time_us(), temporary.c_str());
    std::fclose(in);
    return;
  }
  const int result = unpack(in, out);
  std::fclose(in);
  if (result != LZFILE_OK) {
    debug_printf(
        DLOG_TS
        "FieldMapDecompressor: Failed to decompress %s to %s, error %d\n",
        get_current_time_us(), packed.c_str(), temporary.c_str(), result);
    return;
  }
  // The final name changes only here, after decoding and finishing succeeded; until then an
  // earlier unpacked file stays as it was.
  if (!out.commit()) {
    debug_printf(DLOG_TS "FieldMapDecompressor: Failed to rename %s to %s\n",
                 get_current_time_us(), temporary.c_str(), final_path.c_str());
    return;
  }
  if (opt::d_compression) {
    const int64_t final_size = file_size(final_path);
    const int64_t elapsed_us =
        std::max<int64_t>(get_monotonic_time_us() - start, 1);
    // The ratio is unpacked over packed size, so it is normally above 100: 250,000 bytes that grow
    // to 1,000,000 print as 400.000%. The rate counts unpacked bytes.
    debug_printf(DLOG_TS "FieldMapDecompressor: Decompressed %d bytes to %d "
                         "(%.3lf%%) in %d ms (%.3lf MB/sec)\n",
                 get_current_time_us(), static_cast<int>(packed_size),
                 static_cast<int>(final_size),
                 packed_size > 0 ? static_cast<double>(final_size) * 100.0 /
                                       static_cast<double>(packed_size)
                                 : 0.0,
                 static_cast<int>(elapsed_us / 1000),
                 static_cast<double>(final_size) / 1048576.0 /
                     (static_cast<double>(elapsed_us) / 1e6));
  }
}

} // namespace

void FieldMapDecompressor::run() {
  if (decompressor_tracing())
    debug_printf(DLOG_TS "FieldMapDecompressor: Starting\n",
                 get_current_time_us());
  // Folders are handled in the order given. When two of them hold the same relative path, the
  // later one replaces the earlier one's output.
  for (const std::string &folder : folders) {
    if (decompressor_tracing()) {
      debug_printf(DLOG_TS "FieldMapDecompressor: Searching folder %s\n",
                   get_current_time_us(), folder.c_str());
    }
    std::vector<std::string> packed;
    list_files_matching(folder, kPackedPattern, true, true, packed);
    // Checks for a stop before each file. After a stop the remaining folders are still listed, but
    // nothing more is unpacked.
    for (auto file = packed.rbegin();
         file != packed.rend() && !field_map_jobs_stopping(); ++file) {
      decompress_file(*file, folder, output_folder);
    }
  }
  if (decompressor_tracing())
    debug_printf(DLOG_TS "FieldMapDecompressor: Completed\n",
                 get_current_time_us());
}

void start_field_map_decompressor(std::vector<std::string> folders,
                                  std::string output_folder) {
  // The lists are moved into the closure and so live as long as the job. The closure is not
  // mutable, so its captures are const and are copied into the decompressor.
  start_field_map_job(
      "FieldMapDecompressor",
      [folders = std::move(folders), output_folder = std::move(output_folder)] {
        FieldMapDecompressor decompressor;
        decompressor.folders = folders;
        decompressor.output_folder = output_folder;
        decompressor.run();
      });
}
