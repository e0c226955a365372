// Writing and reading the manifest and journal records.
#include "config_manager/config_set_record.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>

#include "util/crc32.h"
#include "util/string_printf.h"

namespace ThreadComm {
namespace {

// Turns a list of set files into checksummed text and back. format_set_record puts the magic line
// first, then the entries, and computes the CRC for the end line last. parse_body works from the
// outside in: it checks the frame and the CRC, and only then splits the lines into entries. No
// state is kept between calls.
constexpr std::string_view kManifestMagic = "orvane-config-manifest 1\n";
// The newline belongs to the magic, so a version such as "10" does not pass as "1".
constexpr std::string_view kJournalMagic = "orvane-config-journal 1\n";
constexpr std::string_view kEndKey = "end ";
constexpr std::size_t kCrcDigits = 8;

std::string_view magic_of(SetRecordKind kind) {
  return kind == SetRecordKind::kManifest ? kManifestMagic : kJournalMagic;
}

// Starts from 0 like the default FileDigest, so digest_of and the chunked digest_file agree on the
// same bytes.
uint32_t crc_of(std::string_view bytes) { return crc32_continue(0, bytes); }

// Without spaces or slashes, a name can neither split a record line nor lead out of the folder.
bool is_plain_name(std::string_view name) {
  if (name.empty() || name.size() > kMaxSetFileNameLength || name == "." || name == "..") return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  });
}

bool is_temporary_name(std::string_view name) { return name.starts_with(kTemporaryPrefix); }

// Splits off the text up to the first separator (or the end).
std::string_view next_token(std::string_view* rest, char separator) {
  const std::size_t at = rest->find(separator);
  const std::string_view token = rest->substr(0, at);
  // With no separator left, the token is the whole rest and *rest becomes empty, which ends the
  // loop in parse_body.
  rest->remove_prefix(at == std::string_view::npos ? rest->size() : at + 1);
  return token;
}

template <typename Number>
bool parse_number(std::string_view token, int base, Number* value) {
  if (token.empty()) return false;
  const char* end = token.data() + token.size();
  const auto [stop, error] = std::from_chars(token.data(), end, *value, base);
  // Requiring stop at the end refuses "12x"; a value too large for Number comes back as an error.
  return error == std::errc() && stop == end;
}

// Sizes in decimal without leading zeros, CRCs as eight lower-case hex
// digits: each value has one spelling, the one format_set_record writes.
bool parse_size(std::string_view token, uint64_t* size) {
  // "0" passes and "007" does not. An empty token gets past the first test and is refused by
  // parse_number.
  return (token.size() == 1 || !token.starts_with('0')) && parse_number(token, 10, size);
}

bool parse_crc(std::string_view token, uint32_t* crc) {
  const bool lower_hex = std::all_of(token.begin(), token.end(),
                                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
  return token.size() == kCrcDigits && lower_hex && parse_number(token, 16, crc);
}

bool parse_entry(SetRecordKind kind, std::string_view line, SetFileEntry* entry) {
  if (kind == SetRecordKind::kJournal) {
    entry->temporary = std::string(next_token(&line, ' '));
    if (!is_plain_name(entry->temporary) || !is_temporary_name(entry->temporary)) return false;
  }
  entry->name = std::string(next_token(&line, ' '));
  if (!is_plain_name(entry->name) || is_temporary_name(entry->name)) return false;
  if (!parse_size(next_token(&line, ' '), &entry->digest.size)) return false;
  // The whole remainder is taken as the CRC, so an extra field or a trailing space fails the
  // length check.
  return parse_crc(line, &entry->digest.crc);
}

bool names_distinct(const std::vector<SetFileEntry>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (std::size_t j = i + 1; j < entries.size(); ++j) {
      if (entries[i].name == entries[j].name) return false;
      // Manifest entries have empty temporaries, which must not count as duplicates of each other.
      if (!entries[i].temporary.empty() && entries[i].temporary == entries[j].temporary) return false;
    }
  }
  return true;
}

bool parse_body(SetRecordKind kind, std::string_view bytes, std::vector<SetFileEntry>* entries) {
  if (bytes.size() > kMaxSetRecordBytes || !bytes.starts_with(magic_of(kind)) || !bytes.ends_with('\n')) {
    return false;
  }
  // The end line is the last line: everything before it is covered by its CRC.
  const std::size_t end_line = bytes.rfind('\n', bytes.size() - 2) + 1;
  // Leaves out the final newline: if a 100-byte record has its end line at 87, this takes 12
  // characters, "end " and eight digits.
  std::string_view end = bytes.substr(end_line, bytes.size() - 1 - end_line);
  uint32_t crc = 0;
  // A record of only the magic line gives end_line 0, as no earlier newline is found. Refusing it
  // here keeps the subtraction below from wrapping around.
  if (end_line < magic_of(kind).size() || !end.starts_with(kEndKey)) return false;
  end.remove_prefix(kEndKey.size());
  if (!parse_crc(end, &crc) || crc != crc_of(bytes.substr(0, end_line))) return false;

  std::string_view lines = bytes.substr(magic_of(kind).size(), end_line - magic_of(kind).size());
  while (!lines.empty()) {
    // Tested before parsing, so a ninth entry is refused and never stored.
    if (entries->size() == kMaxSetRecordEntries) return false;
    SetFileEntry entry;
    if (!parse_entry(kind, next_token(&lines, '\n'), &entry)) return false;
    entries->push_back(std::move(entry));
  }
  return !entries->empty() && names_distinct(*entries);
}

}  // namespace

FileDigest digest_of(std::string_view bytes) { return {bytes.size(), crc_of(bytes)}; }

std::string format_set_record(SetRecordKind kind, const std::vector<SetFileEntry>& entries) {
  std::string record(magic_of(kind));
  std::string line;
  for (const SetFileEntry& entry : entries) {
    if (kind == SetRecordKind::kJournal) record += entry.temporary + " ";
    // Padding to eight digits is what parse_crc demands: 0x1c is written as 0000001c.
    string_printf(&line, "%s %" PRIu64 " %08" PRIx32 "\n", entry.name.c_str(), entry.digest.size, entry.digest.crc);
    record += line;
  }
  // The CRC is taken while record still lacks the end line, the same range parse_body checks.
  string_printf(&line, "%s%08" PRIx32 "\n", std::string(kEndKey).c_str(), crc_of(record));
  return record + line;
}

bool parse_set_record(SetRecordKind kind, std::string_view bytes, std::vector<SetFileEntry>* entries) {
  entries->clear();
  if (parse_body(kind, bytes, entries)) return true;
  // parse_body may have stored some entries before it failed.
  entries->clear();
  return false;
}

}  // namespace ThreadComm
