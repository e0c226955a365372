/*
 * Repairs field-map files in place, one after another. The repair writes a copy beside the file,
 * and two renames then swap the copy in and keep the original. The repair and the rename are
 * passed in as functions, and the short overload supplies the real ones. A failure on one file is
 * cleaned up and the loop goes on with the next.
 */
#include "dataproc/replay/field_map_cleaning.h"

#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "dataproc/replay/population_replayer.h"
#include "debuglog/debug_log.h"
#include "fieldmap/field_map_parser.h"
#include "io/file_listing.h"
#include "platform/clock.h"

namespace {

// The end anchor keeps the ".clean" and ".orig" files beside the data from matching.
constexpr char kFieldMapCleaningPattern[] = "field_map_...._.._.._...\\.dat$";

bool cleaning_path_exists(const std::string& path) {
  // lstat does not follow links, so even a dangling link under the name counts as existing.
  struct stat status {};
  return lstat(path.c_str(), &status) == 0;
}

bool rename_cleaning_file(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

void log_cleaning_rename_failure(const std::string& from, const std::string& to) {
  debug_printf(DLOG_TS "Could not rename %s to %s\n", get_current_time_us(), from.c_str(), to.c_str());
}

// The repaired copy takes the file's name, the original becomes ".orig".
bool put_cleaned_in_place(const std::string& file, const std::string& cleaned, const std::string& original,
                          const FieldMapFileRename& rename) {
  // The original has to move away first: renaming the copy onto its name would replace it and lose
  // the data.
  if (!rename(file, original)) {
    log_cleaning_rename_failure(file, original);
    std::remove(cleaned.c_str());
    return false;
  }
  if (!rename(cleaned, file)) {
    log_cleaning_rename_failure(cleaned, file);
    if (!rename(original, file)) log_cleaning_rename_failure(original, file);
    std::remove(cleaned.c_str());
    return false;
  }
  return true;
}

}  // namespace

FieldMapRepair field_map_repair(FieldMapCleaningMode mode) {
  return [mode](const std::string& file, const std::string& output) {
    FieldMapParser parser(file, FieldMapParser::kPlanting, FieldMapParser::kUnknownVersion, 0);
    if (parser.open() != 1) return false;
    // The result counts as changed from 1 up; otherwise the caller throws the output away.
    if (mode == FieldMapCleaningMode::kStrayData) return parser.remove_stray_protobuf(output) >= 1;
    // A fresh replayer per file keeps the sums and drive values of one file out of the next.
    PopulationReplayer replayer;
    return parser.recalculate_population(output, replayer) == 1;
  };
}

FieldMapCleaningCount clean_field_map_files(const std::string& folder, FieldMapCleaningMode mode,
                                            const FieldMapRepair& repair, const FieldMapFileRename& rename) {
  std::vector<std::string> files;
  list_files_matching(folder, kFieldMapCleaningPattern, true, true, files);
  FieldMapCleaningCount count;
  count.found = static_cast<int>(files.size());
  for (const std::string& file : files) {
    const std::string cleaned = file + ".clean";
    const std::string original = file + ".orig";
    if (cleaning_path_exists(cleaned) || cleaning_path_exists(original)) {
      const std::string& existing = cleaning_path_exists(cleaned) ? cleaned : original;
      debug_printf(DLOG_TS "Skipping %s to avoid overwriting %s\n", get_current_time_us(), file.c_str(),
                   existing.c_str());
      continue;
    }
    if (mode == FieldMapCleaningMode::kStrayData) {
      debug_printf(DLOG_TS "Cleaning %s\n", get_current_time_us(), file.c_str());
    } else {
      debug_printf(DLOG_TS "Checking %s\n", get_current_time_us(), file.c_str());
    }
    if (repair(file, cleaned)) {
      if (put_cleaned_in_place(file, cleaned, original, rename)) ++count.changed;
    } else {
      // The repair may have left an output without changing anything. If it stayed, the next run
      // would skip this file.
      std::remove(cleaned.c_str());
    }
    // Counts unchanged files and failed repairs or renames too: with 5 found, 1 skipped and 1
    // repaired, the counts are 5, 4 and 1.
    ++count.processed;
  }
  return count;
}

FieldMapCleaningCount clean_field_map_files(const std::string& folder, FieldMapCleaningMode mode) {
  return clean_field_map_files(folder, mode, field_map_repair(mode), rename_cleaning_file);
}
