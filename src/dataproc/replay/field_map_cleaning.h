// The two repairs of recorded field-map files in a folder the operator
// chooses: stray current-format record blocks cut out of older files, or
// the populations of files recorded with the faulty population figures
// recalculated. Every "field_map_YYYY_MM_DD_NNN.dat" below the folder is
// repaired into "<file>.clean"; a changed file then takes the repaired data
// under its name and keeps the original beside it as "<file>.orig". A file
// that already has either is left alone. Blocking file work: never on the
// GTK thread.
#pragma once

#include <functional>
#include <string>

enum class FieldMapCleaningMode { kStrayData, kPopulation };

struct FieldMapCleaningCount {
  int found = 0;      // files whose names match
  int processed = 0;  // those not skipped
  int changed = 0;    // those that now hold the repaired data
};

// Writes the repaired copy of file to output; true when it changed anything.
using FieldMapRepair = std::function<bool(const std::string& file, const std::string& output)>;
// Renames from to to; false when it failed.
using FieldMapFileRename = std::function<bool(const std::string& from, const std::string& to)>;

FieldMapRepair field_map_repair(FieldMapCleaningMode mode);

// A rename that fails puts back what was renamed before it and leaves the
// file uncounted as changed.
FieldMapCleaningCount clean_field_map_files(const std::string& folder, FieldMapCleaningMode mode,
                                            const FieldMapRepair& repair, const FieldMapFileRename& rename);
FieldMapCleaningCount clean_field_map_files(const std::string& folder, FieldMapCleaningMode mode);
