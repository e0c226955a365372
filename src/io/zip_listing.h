// The check of an archive's listing before anything of it is extracted:
// the entry names, one a line as "unzip -Z1" prints them, and the entry
// modes and sizes, one a line as "unzip -Z --h --t -s" prints them, in the
// same order. The listings are outside bytes: any text is taken.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrin::io {

// The lines of a tool's output; a last line without a line feed counts.
std::vector<std::string> output_lines(const std::string& output);

// A relative name without control characters and without a ".." step.
bool is_safe_entry_name(std::string_view name);

// Whether every entry is a plain file or folder ('-' or 'd' first in its
// mode line) with a safe name. False, with the first entry refused in
// *refused ("(listing)" when the two listings differ in length), otherwise.
bool listing_is_safe(const std::vector<std::string>& names, const std::vector<std::string>& modes,
                     std::string* refused);

// The size in field (counted from 0) of a listing line whose fields are
// separated by blanks: field 3 of "unzip -Z -s", field 2 of "tar -tv
// --numeric-owner". Nothing when the field is missing or is not a decimal
// number that fits.
std::optional<uint64_t> listed_size(std::string_view line, std::size_t field);

}  // namespace veltrin::io
