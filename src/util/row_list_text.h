// The compact text of a set of planter rows: the rows whose entry equals a
// value, counted from 1, runs joined with "-" and the rest with ", "
// (rows 1, 2, 3, 5, 7 and 8 read "1-3, 5, 7-8"). Every screen and text that
// lists rows uses it.
#pragma once

#include <glib.h>

#include <cstdint>
#include <span>
#include <string>

// Replaces the contents of out with the list of the indexes i whose entry
// equals value (written as i + 1); returns how many entries matched. A null
// out yields 0 and writes nothing.
int32_t row_list_text(GString* out, std::span<const int32_t> entries, int32_t value);

// The same text as a string, for callers that keep no GString.
std::string row_list_string(std::span<const int32_t> entries, int32_t value);

// The same text over one-byte row marks (a repeated bool field), for the
// first count rows (all of a shorter list): the rows whose mark equals
// match. Returns how many; count 0 or less yields an empty text and 0, a
// null out yields 0 and writes nothing.
int32_t format_row_ranges(std::span<const bool> marks, bool match, GString* out, int32_t count);

// The rows marked true among the first count, as a string.
std::string row_ranges_string(std::span<const bool> marks, int32_t count);
