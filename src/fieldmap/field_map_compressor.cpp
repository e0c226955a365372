/*
 * Packs finished field-map files one after another on a job thread. A pass lists the files, leaves
 * out the index file and the selected field's folder, claims each remaining file against the
 * writer, streams it into a temporary, renames that into place and only then deletes the source.
 * While a file is being packed, the progress callback sleeps according to a shared pacing figure
 * that other threads may set at any time. The order of claim, pack, commit, folder sync and delete
 * matters, because the source must stay until its packed form is durable.
 */
#include "fieldmap/field_map_compressor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "config/field_data/field_map_folder.h"
#include "config/storage/staged_file.h"
#include "debuglog/debug_log.h"
#include "fieldmap/field_map_claims.h"
#include "fieldmap/field_map_jobs.h"
#include "io/file_listing.h"
#include "io/lzip_file.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

constexpr int64_t kStartDelayUs = 60'000'000;
constexpr float kPacingThreshold = 2.5f;
constexpr int64_t kPacingStepUs = 50'000;
constexpr int64_t kMaxPacingDelayUs = 1'000'000;
// The closing "\.dat$" keeps packed files and temporaries, which end in ".lz" and ".lz.tmp", out
// of the list, so a pass does not pack its own output.
constexpr char kFieldMapPattern[] = "^field_map.*\\.dat$";
// Read only in its plain form: never packed.
constexpr char kIndexFile[] = "./data/field_map_index.dat";

// Held for a whole pass, so two passes started close together run one after the other and do not
// share a temporary file.
std::mutex &pass_mutex() {
  static std::mutex mutex;
  return mutex;
}

// Guards pacing_figure alone. It is separate from the pass mutex so that the figure can be changed
// while a pass is running.
std::mutex pacing_mutex;
float pacing_figure = 0;

// Progress callback of lzfile_compress_run; it ignores its arguments and slows the packing by
// sleeping inside the call. The figure is copied under the lock and the lock released before the
// wait, otherwise set_compression_load would block for up to a second.
void pace(void *, uint64_t, uint64_t) {
  float figure;
  {
    std::lock_guard<std::mutex> lock(pacing_mutex);
    figure = pacing_figure;
  }
  const int64_t delay = compression_pacing_delay_us(figure);
  if (delay > 0)
    field_map_job_wait(delay);
}

bool compressor_tracing() { return opt::d_detailed_log || opt::d_compression; }

// The selected field's folder followed by "/"; just "/" when it cannot be
// named.
std::string selected_field_prefix() {
  veltrin::protobuf::FieldConfig field;
  FieldConfig::copy_active_field(field);
  std::string folder;
  FieldConfig::field_map_directory(field, &folder, nullptr);
  return folder + "/";
}

// Packs source into final through temporary; 0 or the failure's code.
int pack(std::FILE *source, uint64_t size, ThreadComm::StagedFile &out) {
  LzFileCompress *handle = lzfile_compress_create();
  // Only the low byte of the level is passed on: 9 stays 9, while 265 (0x109) also becomes 9.
  lzfile_compress_configure(
      handle, static_cast<uint8_t>(opt::compression_level & 0xFF), size);
  int result =
      lzfile_compress_run(handle, lzfile_read_stream, source,
                          lzfile_write_stream, out.file(), pace, nullptr);
  const uint64_t read = lzfile_compress_bytes_read(handle);
  lzfile_compress_release(&handle);
  // The trailer holds the size taken before: a file that changed meanwhile is
  // not packed.
  if (result == LZFILE_OK && read != size)
    result = LZFILE_ERR_SIZE;
  // The output is finished even after a failed run, but a failure here is reported only when there
  // was no earlier error, so the first cause reaches the log.
  if (!out.finish() && result == LZFILE_OK)
    result = LZFILE_ERR_OUTPUT;
  return result;
}

void compress_file(const std::string &path,
                   const std::string &selected_prefix) {
  // The prefix ends in "/", so a selected folder "a/b1" does not also shield "a/b10".
  if (path.starts_with(selected_prefix)) {
    if (opt::d_compression) {
      debug_printf(DLOG_TS "FieldMapCompressor: Skipping active field %s\n",
                   get_current_time_us(), path.c_str());
    }
    return;
  }
  // The claim comes before the size is taken and the file opened: from here on the writer is
  // refused this path, until the compressor's next successful claim replaces it.
  if (!claimCompressingFile(path)) {
    if (opt::d_compression) {
      debug_printf(DLOG_TS
                   "FieldMapCompressor: Skipping file being written to: %s\n",
                   get_current_time_us(), path.c_str());
    }
    return;
  }
  if (compressor_tracing())
    debug_printf(DLOG_TS "FieldMapCompressor: Compressing %s\n",
                 get_current_time_us(), path.c_str());
  const int64_t start = get_monotonic_time_us();
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    if (opt::d_compression) {
      debug_printf(DLOG_TS "FieldMapCompressor: Failed to get size for %s\n",
                   get_current_time_us(), path.c_str());
    }
    return;
  }
  // This size goes to the compressor before any byte is read, and pack compares it with the bytes
  // really read. A file that grows from 1,000 to 1,200 bytes in between ends in LZFILE_ERR_SIZE
  // and keeps its source.
  const auto size = static_cast<uint64_t>(status.st_size);
  const std::string final_path = path + ".lz";
  ThreadComm::StagedFile out(final_path + ".tmp", final_path);
  std::FILE *source = std::fopen(path.c_str(), "rb");
  const bool out_open = out.open(true);
  if (source == nullptr) {
    debug_printf(DLOG_TS "FieldMapCompressor: Failed to open input file %s\n",
                 get_current_time_us(), path.c_str());
    return;
  }
  if (!out_open) {
    debug_printf(DLOG_TS "FieldMapCompressor: Failed to open output file %s\n",
                 get_current_time_us(), out.temporary_path().c_str());
    std::fclose(source);
    return;
  }
  const int result = pack(source, size, out);
  // Closed before the result is looked at, so the success and failure paths both release the
  // source.
  std::fclose(source);
  if (result != LZFILE_OK) {
    debug_printf(DLOG_TS
                 "FieldMapCompressor: Failed to compress %s to %s, error %d\n",
                 get_current_time_us(), path.c_str(),
                 out.temporary_path().c_str(), result);
    return;
  }
  // Reached only after a complete pack, so an existing packed file is not replaced by a partial
  // one.
  if (!out.commit()) {
    debug_printf(DLOG_TS "FieldMapCompressor: Failed to rename %s to %s\n",
                 get_current_time_us(), out.temporary_path().c_str(),
                 final_path.c_str());
    return;
  }
  // The packed file's name must outlive a power loss before its source goes.
  ThreadComm::sync_folder(ThreadComm::folder_of(final_path));
  // A failed delete is only logged. Both forms then exist, and a later pass that lists the source
  // packs it again over the same name.
  if (std::remove(path.c_str()) != 0) {
    debug_printf(DLOG_TS "FieldMapCompressor: WARNING: Failed to delete "
                         "uncompressed field map %s\n",
                 get_current_time_us(), path.c_str());
  }
  if (opt::d_compression) {
    struct stat packed {};
    const int64_t final_size =
        ::stat(final_path.c_str(), &packed) == 0 ? packed.st_size : 0;
    // At least 1 microsecond, so the rate below does not divide by zero.
    const int64_t elapsed_us =
        std::max<int64_t>(get_monotonic_time_us() - start, 1);
    // The percentage is packed size over source size, so 1,000,000 bytes packed to 250,000 print
    // as 25.000%. The rate counts source bytes.
    debug_printf(DLOG_TS "FieldMapCompressor: Compressed %d bytes to %d "
                         "(%.3lf%%) in %d ms (%.3lf MB/sec)\n",
                 get_current_time_us(), static_cast<int>(size),
                 static_cast<int>(final_size),
                 size > 0 ? static_cast<double>(final_size) * 100.0 /
                                static_cast<double>(size)
                          : 0.0,
                 static_cast<int>(elapsed_us / 1000),
                 static_cast<double>(size) / 1048576.0 /
                     (static_cast<double>(elapsed_us) / 1e6));
  }
}

} // namespace

void FieldMapCompressor::run() {
  // Decompression wins when both options are set, so a pass does not pack again what is being
  // unpacked.
  if (!opt::enable_compression || opt::enable_decompression)
    return;
  // The wait comes before the pass lock, so a delayed start does not hold up another pass. When
  // the wait returns false, the pass is given up.
  if (!opt::x86 && !field_map_job_wait(kStartDelayUs))
    return;
  std::lock_guard<std::mutex> lock(pass_mutex());
  if (compressor_tracing())
    debug_printf(DLOG_TS "FieldMapCompressor: Starting\n",
                 get_current_time_us());
  std::vector<std::string> files;
  list_files_matching(kFieldMapDataFolder, kFieldMapPattern, true, true, files);
  const std::string selected_prefix = selected_field_prefix();
  // Walks the list from its last entry to its first. The stop request is checked between files,
  // and those not yet reached stay unpacked for a later pass.
  for (auto file = files.rbegin();
       file != files.rend() && !field_map_jobs_stopping(); ++file) {
    if (*file != kIndexFile)
      compress_file(*file, selected_prefix);
  }
  if (compressor_tracing())
    debug_printf(DLOG_TS "FieldMapCompressor: Completed\n",
                 get_current_time_us());
}

void set_compression_load(float figure) {
  std::lock_guard<std::mutex> lock(pacing_mutex);
  pacing_figure = figure;
}

int64_t compression_pacing_delay_us(float figure) {
  // Written as a negated comparison so that a NaN figure also gives no delay.
  if (!(figure > kPacingThreshold))
    return 0;
  // A figure of 4.5 gives 2.0 x 50,000 = 100,000 microseconds; the cap is reached at 22.5. The
  // comparison with the cap is made in double, so a huge or infinite figure is not converted to an
  // integer it does not fit.
  const double delay =
      (static_cast<double>(figure) - kPacingThreshold) * kPacingStepUs;
  return delay >= kMaxPacingDelayUs ? kMaxPacingDelayUs
                                    : static_cast<int64_t>(delay);
}

void start_field_map_compressor() {
  start_field_map_job("FieldMapCompressor", [] { FieldMapCompressor().run(); });
}
