// The language file, the catalogue it names and the translate dispatcher.
#include "config/language.h"

#include <cstdio>
#include <cstring>

#include "i18n/catalogue.h"

namespace {

const char kLanguageFile[] = "./etc/language.txt";
const char kDefaultLanguage[] = "en_US";
constexpr int kLanguageCodeSize = 64;  // 63 characters and the zero byte

}  // namespace

const char* translate(const char* message_id, const char* plural_id, int count) {
  if (plural_id != nullptr) return translate_plural(message_id, plural_id, count);
  return translate_chars(message_id);
}

std::string read_language_code() {
  std::FILE* file = std::fopen(kLanguageFile, "r");
  if (file == nullptr) return kDefaultLanguage;
  char code[kLanguageCodeSize];
  const bool read = std::fgets(code, sizeof code, file) != nullptr;
  std::fclose(file);
  return read ? std::string(code) : std::string(kDefaultLanguage);
}

void load_language_catalogue(moFileReader& catalogue) {
  static_cast<void>(catalogue.load(read_language_code() + ".gmo"));
}
