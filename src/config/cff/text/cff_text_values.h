// Value rules of the client/farm/field text sections: cleaning read text,
// backslash escaping, and making a stored text safe to write into one
// tab-separated cell. Numbers are read by config/text/values/number_parse.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace FieldConfig {

// Longest prescription attribute text the store takes.
constexpr std::size_t kMaxTextValue = 4095;

// Blanks trimmed at both ends, one pair of enclosing double quotes removed
// (text longer than one character), cut before the first character that is
// not printable (StringUtils::printablePrefix: whole valid UTF-8 sequences
// are printable), then at max_size bytes without cutting a character.
std::string clean_text(const std::string& text, std::size_t max_size);

// Control characters as \b \t \n \v \f \r, '"' and '\' with a backslash in
// front, other bytes below 32, 127 and every byte from 128 on as three
// octal digits (0xE9 as \351), so the text is plain printable ASCII.
std::string escape_text(const std::string& text);
std::string unescape_text(const std::string& text);
// escape_text that also writes '~' and '`' as octal, so an item can sit in
// a list joined by them and still be split back exactly.
std::string escape_item(const std::string& text);

// Splits at sep keeping empty parts (a trailing sep gives an empty last
// part); at most max_parts parts, the rest dropped.
std::vector<std::string> split_keep_empty(const std::string& text, char sep, std::size_t max_parts);

// A stored text as written into a cell: control characters (tab, line
// end and the others below 32, and 127) are dropped, so a value can never
// split its row or add lines or sections to the file. A text that
// clean_text would change (a blank at either end, or enclosed in double
// quotes) is written between double quotes, so it reads back as stored.
std::string cell_text(const std::string& text);

}  // namespace FieldConfig
