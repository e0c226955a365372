// Cutting texts to a number of characters without splitting a UTF-8
// sequence, for names copied from files into bounded fields.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The first max_characters whole characters of text (all of it when it has
// fewer). The text ends before the first byte that begins no valid UTF-8
// character (a stray continuation byte, a cut, overlong or surrogate
// sequence, a NUL), so the result is always valid UTF-8.
std::string utf8_prefix(std::string_view text, std::size_t max_characters);

// The number of whole characters utf8_prefix would keep of text without a
// bound: those before the first byte that begins no valid character.
std::size_t utf8_length(std::string_view text);
