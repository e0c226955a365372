// Text helpers used across the program: comparison, trimming, case,
// splitting, file-path parts and new identifiers. White space and case are
// those of the C locale whatever the process locale: only ASCII letters
// change case and bytes above 0x7F are never white space. Functions that
// change a text in place take it by pointer (never null) and return it.
// None of them logs, throws or reports errors.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace StringUtils {

// Comparison and search.

// Both null: true; one null: false; otherwise equal characters.
bool equals(const char* a, const char* b);
bool equalsIgnoreCase(const std::string& a, const std::string& b);
// True when text equals one entry of a list ended by a null entry.
bool isOneOf(const std::string& text, const char* const* list);
bool contains(const std::string& text, const std::string& part);
// First position of part, or std::string::npos.
std::size_t find(const std::string& text, const std::string& part);
bool startsWith(const std::string& text, const std::string& prefix);
bool endsWith(const std::string& text, const std::string& suffix);
bool endsWith(const std::string& text, char last);
// The whole text matches the ECMAScript regular expression. A pattern that
// does not compile matches nothing.
bool matches(const std::string& text, const std::string& pattern);
// Capture group n (0: the whole match) of a whole-text match; empty when
// the text does not match, n is no group or the pattern does not compile.
std::string regexGroup(const std::string& text, const std::string& pattern, int n);

// Building and changing texts.

std::string toLower(const std::string& text);
std::string toUpper(const std::string& text);
std::string& toLower(std::string* text);
std::string& toUpper(std::string* text);
std::string& trimLeft(std::string* text);
std::string& trimRight(std::string* text);
std::string& trim(std::string* text);
std::string trim(const std::string& text);
bool isBlank(const std::string& text);
// Length in bytes of the leading run of printable characters: ASCII 0x20 to
// 0x7E, and whole valid UTF-8 sequences of characters from U+00A0 on. A
// control character, a byte of an invalid or cut sequence ends the run.
std::size_t printablePrefix(std::string_view text);
// The length of the text cut to at most limit bytes on a UTF-8 character
// boundary: a character that would not fit whole, or whose sequence is cut
// short at the end, is left out; other bytes are not checked.
std::size_t utf8CutLength(std::string_view text, std::size_t limit);
// Replaces every occurrence of part, left to right; inserted text is not
// searched again. An empty part changes nothing.
std::string replaceAll(const std::string& text, const std::string& part, const std::string& replacement);
std::string spacesToUnderscores(const std::string& text);
// The texts between delimiters: an empty text gives none, a leading or
// doubled delimiter an empty element, a trailing one no empty last element.
// An empty delimiter gives the whole text as the only element.
std::vector<std::string> split(const std::string& text, const std::string& delimiter);
// The text before, or after, the first separator; the whole text when the
// separator does not occur.
std::string before(const std::string& text, const std::string& separator);
std::string after(const std::string& text, const std::string& separator);
std::string choose(bool flag, const std::string& first, const std::string& second);
// value, or fallback when value is null (empty when both are null).
std::string orDefault(const char* value, const char* fallback);
// A random (version 4) UUID in upper-case hexadecimal, 36 characters.
std::string newUuid();

// Paths; only '/' separates folders.

// Up to and including the last '/'; empty when there is none.
std::string directoryOf(const std::string& path);
// After the last '/'; the whole path when there is none.
std::string fileNameOf(const std::string& path);
// The file name cut before its last '.'.
std::string baseNameOf(const std::string& path);
// The folder and base name followed by extension as given (no dot added).
std::string replaceExtension(const std::string& path, const std::string& extension);

}  // namespace StringUtils
