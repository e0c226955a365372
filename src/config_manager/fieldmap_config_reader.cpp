#include "config_manager/fieldmap_config_reader.h"

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string_view>

#include "config/cff/text/cff_text_sections.h"
#include "config_manager/config_data.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "platform/clock.h"

namespace ThreadComm {
namespace {

constexpr int kMaxLines = 8192;
constexpr std::size_t kMaxPieceLength = 4095;
constexpr std::string_view kConfigurationSection = "[Configuration]";

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The next piece of a line: up to its "\n" (kept) or kMaxPieceLength bytes.
// False at the end of the file with nothing read.
bool read_piece(std::FILE* file, std::string* piece) {
  piece->clear();
  while (piece->size() < kMaxPieceLength) {
    const int c = std::fgetc(file);
    if (c == EOF) break;
    piece->push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !piece->empty();
}

bool has_letter_or_digit(std::string_view line) {
  for (char c : line) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) return true;
  }
  return false;
}

std::string_view printable_prefix(std::string_view text) {
  std::size_t length = 0;
  while (length < text.size() && text[length] >= 0x20 && text[length] <= 0x7E) ++length;
  return text.substr(0, length);
}

}  // namespace

int read_fieldmap_config(ConfigData* data, const std::string& path, std::string* message) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
  if (!file) {
    if (message != nullptr) *message = translate("Error opening fieldmap file.");
    debug_printf(DLOG_TS "Error opening fieldmap file (%s)\n", get_current_time_us(), path.c_str());
    return 0;
  }
  std::string section;
  std::string line;
  bool field_cleared = false;
  for (int count = 0; count < kMaxLines && read_piece(file.get(), &line); ++count) {
    if (line.front() == '#' || !has_letter_or_digit(line)) continue;
    if (line.front() == '[') {
      section = line;
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    if (section.find(kConfigurationSection) == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    const std::string value(printable_prefix(std::string_view(line).substr(equals + 1)));
    FieldConfig::read_field_header_key(&data->selected_field, key, value, &field_cleared);
  }
  if (message != nullptr) *message = translate("Successfully loaded the configuration file.");
  return 1;
}

}  // namespace ThreadComm
