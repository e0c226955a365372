// Whether a text received from outside may name one file inside a folder.
#pragma once

#include <cstddef>
#include <string_view>

// The longest file name a folder entry can have.
inline constexpr std::size_t kMaxPlainFileNameLength = 255;

// Below 0x20, or 0x7F.
bool is_control_character(char c);

// True for a non-empty name of at most max_length bytes that
// holds no "/", no "\\", no "..", no control character (below 0x20, 0x7F)
// and is not ".": joined to a folder, it names an entry of that folder.
bool is_plain_file_name(std::string_view name, std::size_t max_length = kMaxPlainFileNameLength);
