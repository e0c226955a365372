// Recalculation of the per-row population of older field-map files recorded
// by the software versions that stored wrong values: every record is
// replayed through the live planting path and written again with the
// population its averager sums give.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/field_data/configuration_keys.h"
#include "debuglog/debug_log.h"
#include "fieldmap/field_map_parser.h"
#include "fieldmap/legacy_record_writer.h"
#include "fieldmap/planting_log_data.h"
#include "fieldmap/record_replayer.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

// The writer writes version-16 records; later older versions read alike.
constexpr int kRecalcWrittenVersion = 16;
// Exclusive upper bound: files of this version or later are turned away before any output is
// created.
constexpr int kRecalcRecordFileVersion = 30;
constexpr double kRecalcSquareFeetPerAcre = 43'560.0;

struct RecalcSoftwareVersion {
  long major = 0;
  long minor = 0;
  long patch = 0;
};

// Up to three numbers separated by dots; a missing number is 0.
RecalcSoftwareVersion software_version_numbers(const std::string& text) {
  RecalcSoftwareVersion version;
  long* parts[] = {&version.major, &version.minor, &version.patch};
  std::size_t start = 0;
  for (long* part : parts) {
    // After a trailing dot start equals the size, which still points at the terminating zero and
    // reads as 0.
    if (start > text.size()) break;
    *part = std::strtol(text.c_str() + start, nullptr, 10);
    const std::size_t dot = text.find('.', start);
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return version;
}

// Matches 8.51.54 to 8.51.86, every 8.80, and 8.81.0 to 8.81.3. A bare "8.51" has patch 0 and does
// not match.
bool recorded_with_wrong_population(const std::string& text) {
  const RecalcSoftwareVersion v = software_version_numbers(text);
  if (v.major != 8) return false;
  return (v.minor == 51 && v.patch >= 54 && v.patch <= 86) || v.minor == 80 || (v.minor == 81 && v.patch <= 3);
}

// The configured list may be shorter than the rows; a row past its end counts as inactive instead
// of being indexed.
bool recalc_row_active(const veltrin::config::PlanterConfig& config, int row) {
  return row < config.planter().row_active_size() && config.planter().row_active(row);
}

// " row:old->new" for every row whose population changed.
std::string recalc_population_changes(const uint32_t* before, const uint32_t* after, int rows) {
  std::string text;
  // The longest item, two row digits and two ten-digit numbers, takes 26 characters.
  char item[48];
  for (int row = 0; row < rows; ++row) {
    if (before[row] == after[row]) continue;
    std::snprintf(item, sizeof item, " %d:%u->%u", row, before[row], after[row]);
    text += item;
  }
  return text;
}

// Closes the file on an early return. The normal path closes it itself to see the result, and must
// then set file to null so it is not closed twice.
struct RecalcOutput {
  std::FILE* file = nullptr;
  ~RecalcOutput() {
    if (file != nullptr) std::fclose(file);
  }
};

}  // namespace

// Example: 100 seeds in 10 s and 50 ft in 10 s make 2 seeds per foot; at 30 inches, 2.5 ft, that
// is 2 / 2.5 x 43,560 = 34,848.
uint32_t recalculated_population(const RowPopulationSums& sums, float effective_row_spacing_in) {
  // Written as negated comparisons so that a NaN also ends in 0.
  if (!(sums.v > 0.0) || !(sums.w > 0.0) || !(effective_row_spacing_in > 0.0f)) return 0;
  const double population = sums.u / sums.v * sums.c / sums.w / (static_cast<double>(effective_row_spacing_in) / 12.0) *
                            kRecalcSquareFeetPerAcre;
  if (!(population > 0.0)) return 0;
  // The limit comes before the cast, because converting a double too large for uint32_t is
  // undefined.
  if (population >= kMaxRecalculatedPopulation) return kMaxRecalculatedPopulation;
  return static_cast<uint32_t>(population);
}

// Returns 1 only when a complete output was written and at least one population differs. 0 covers
// a file that does not qualify, a failure, and a run that changed nothing; in the last case the
// finished copy stays at output.
int FieldMapParser::recalculate_population(const std::string& output, RecordReplayer& replayer) {
  FieldMapConfigHolder holder;
  int32_t rum_rows[kLegacyRows] = {};
  // kind_, version_ and software_version_ are tested only once read_header has succeeded, so the
  // order of these conditions matters.
  if (read_header(holder, nullptr, nullptr, nullptr, rum_rows) != 1 || kind_ != kPlanting ||
      version_ < kRecalcWrittenVersion || version_ >= kRecalcRecordFileVersion ||
      !recorded_with_wrong_population(software_version_)) {
    return 0;
  }
  const veltrin::config::PlanterConfig& config = *holder.planter;
  // Everything before this position is the header, which is copied byte for byte; only the records
  // are written anew.
  const int64_t first_record = position();
  RecalcOutput out;
  out.file = std::fopen(output.c_str(), "wb");
  if (out.file == nullptr) {
    debug_printf(DLOG_TS "Error opening %s to recalculate %s\n", get_current_time_us(), output.c_str(), path_.c_str());
    return 0;
  }
  // The copy reads through in_ itself, from 0 up to first_record, and the loop below relies on the
  // stream standing there again afterwards.
  bool written = fseeko(in_, 0, SEEK_SET) == 0 && copy_bytes(in_, out.file, first_record);

  const auto record = std::make_unique<planting_log_data_t>();
  uint32_t stored[kLegacyRows];
  bool changed = false;
  while (written) {
    int64_t start = 0;
    const int result = read_record(record.get(), 1, &start);
    if (result != 1) {
      if (opt::d_replay) {
        debug_printf(DLOG_TS "%s parsing %s at %u after %d records\n", get_current_time_us(),
                     result < 0 ? "Done" : "Error", path_.c_str(), static_cast<unsigned>(start), record_count_);
      }
      // An invalid record is passed over; one that read nothing ends the file.
      if (result < 0 || position() <= start) break;
      continue;
    }
    // Must come before row_sums is asked, and for each record read, since the sums come from the
    // replayed path. The record still holds its stored populations here.
    replayer.replay(*record, holder);
    const int rows = std::min<int>(record->row_count, kLegacyRows);
    // Kept only so that the log line can show old and new values side by side.
    std::copy(record->population, record->population + kLegacyRows, stored);
    // Inactive rows are set to 0 even if the file stored a population for them. Rows beyond the
    // record's count keep their values and are not written.
    for (int row = 0; row < rows; ++row) {
      const uint32_t population =
          recalc_row_active(config, row)
              ? recalculated_population(replayer.row_sums(row), config.planter().effective_row_spacing())
              : 0;
      if (population == record->population[row]) continue;
      record->population[row] = population;
      changed = true;
    }
    if (opt::d_replay && rows > 1) {
      debug_printf(DLOG_TS "Calc Pop: %u.%06u %d rows%s\n", get_current_time_us(), record->time_sec, record->time_usec,
                   rows, recalc_population_changes(stored, record->population, rows).c_str());
    }
    written = writeRowDataRecord(out.file, *record, quarnel_, rum_rows);
  }
  // Buffered data may fail to reach the disk only at this point, so the result of closing counts
  // as part of writing.
  const bool closed = std::fclose(out.file) == 0;
  out.file = nullptr;
  if (!written || !closed) {
    debug_printf(DLOG_TS "Error writing %s to recalculate %s\n", get_current_time_us(), output.c_str(), path_.c_str());
    // A partial copy must not be left where it could be taken for a finished one.
    std::remove(output.c_str());
    return 0;
  }
  return changed ? 1 : 0;
}
