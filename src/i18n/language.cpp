// The language file, the catalogue it names and the translate dispatcher.
#include "i18n/language.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "i18n/catalogue.h"

namespace {

const char kLanguageFile[] = "./etc/language.txt";
const char kDefaultLanguage[] = "en_US";
constexpr int kLanguageCodeSize = 64;  // 63 characters and the zero byte

std::string trimmed(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])) != 0) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])) != 0) --end;
  return text.substr(begin, end - begin);
}

}  // namespace

const char* translate(const char* message_id, const char* plural_id, int count) {
  if (plural_id != nullptr) return translate_plural(message_id, plural_id, count);
  return translate_chars(message_id);
}

std::string read_language_code() {
  std::FILE* file = std::fopen(kLanguageFile, "r");
  if (file == nullptr) return kDefaultLanguage;
  char line[kLanguageCodeSize];
  const bool read = std::fgets(line, sizeof line, file) != nullptr;
  std::fclose(file);
  const std::string code = read ? trimmed(line) : std::string();
  if (code.empty() || code.find('/') != std::string::npos) return kDefaultLanguage;
  return code;
}

bool write_language_code(const std::string& code) {
  std::FILE* file = std::fopen(kLanguageFile, "w");
  if (file == nullptr) return false;
  const bool written = std::fwrite(code.data(), 1, code.size(), file) == code.size();
  return std::fclose(file) == 0 && written;
}

void load_translation_catalogue(moFileReader& catalogue) {
  static_cast<void>(catalogue.load(read_language_code() + ".gmo"));
}
