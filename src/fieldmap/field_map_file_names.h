// The names and headers of field-map data files: the dated data file of a
// field, the summary file, the compressed name, the three title lines of
// each kind, the comparison of two headers that decides whether a file may
// be continued, and the checks that a file has its header and that a record
// file ends on a whole record.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

enum class FieldMapFileKind {
  kRowData,    // "[Field Map]" 16 / 8
  kSidedress,  // "[Sidedress Field Map]" 1 / 1
  kRecords,    // "[Field Map Data]" 30 / 0
  kSummary,    // "[Field Summary]" 10 / 0
};

// "<folder>/<uuid>/field_map_<year>_<mm>_<dd>_<nnn>.dat".
std::string field_map_data_file_name(const std::string& folder, const std::string& uuid, int year, int month, int day,
                                     int n);
// "<folder>/<uuid>/field_summary_<nnnn>.dat" or sidedress_summary_<nnnn>.dat.
std::string field_summary_file_name(const std::string& folder, const std::string& uuid, int number, bool sidedress);
// The packed form of a data file's name.
inline std::string compressed_file_name(const std::string& path) { return path + ".lz"; }

// Writes the title, "file_format=" and "file_revision=" lines of the kind;
// false when a write failed.
bool write_field_map_title(std::FILE* file, FieldMapFileKind kind);

// Whether the headers of the two files describe the same recording: line
// by line (at most 4095 bytes a line) up to a pair that both begin
// "[Data]", a differing pair being accepted when both lines begin with the
// same key of those that may change while a field is planted (the manual
// rates only when strict is 0). False after 8192 pairs, at the end of
// either file, at any other difference, or when a file cannot be opened.
bool headersMatch(const std::string& a, const std::string& b, int strict);

// Whether the record file at path has a "[Data]" line and its records, each
// a length and that many bytes of a FieldMapDataSet, run exactly to its end.
// Files of max_bytes or more are not read and count as incomplete.
bool field_map_records_complete(const std::string& path, int64_t max_bytes);

// Whether the file at path, read whole, has no "[Data]" line: a data file
// whose header was never finished. False when the file cannot be read or
// holds max_bytes or more.
bool field_map_header_missing(const std::string& path, int64_t max_bytes);
