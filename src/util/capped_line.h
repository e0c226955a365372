// Reading text files line by line with a length cap, for files whose lines
// come from outside and may be arbitrarily long.
#pragma once

#include <cstddef>
#include <optional>
#include <streambuf>
#include <string>

// The next line of buffer without its "\n" or "\r\n"; characters past
// max_length are read and dropped. Nothing at the end of the input.
std::optional<std::string> read_capped_line(std::streambuf& buffer, std::size_t max_length);
