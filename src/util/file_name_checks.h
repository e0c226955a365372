// Checks of names that come from configuration or other threads before
// they are joined to a folder.
#pragma once

#include <cstddef>
#include <string_view>

// The longest name accepted, in bytes (the common file-system limit).
inline constexpr std::size_t kMaxPlainFileNameLength = 255;

// True for a name that stays inside the folder it is joined to: not empty,
// not "." or "..", no "/" or "\", no control character, at most
// kMaxPlainFileNameLength bytes.
bool is_plain_file_name(std::string_view name);
