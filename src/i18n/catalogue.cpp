// The catalogue singleton and the plural and plain lookups.
#include "i18n/catalogue.h"

#include <cstring>
#include <string>

#include "i18n/language.h"

moFileReaderSingleton::moFileReaderSingleton() { load_translation_catalogue(*this); }

moFileReaderSingleton& moFileReaderSingleton::instance() {
  static moFileReaderSingleton catalogue;
  return catalogue;
}

const char* translate_plural(const char* message_id, const char* plural_id, int count) {
  std::string key = message_id != nullptr ? message_id : "";
  key.push_back('\0');
  key += plural_id != nullptr ? plural_id : "";
  const MoText found = moFileReaderSingleton::instance().lookup(key.data(), key.size());
  if (found.text == key.data()) return count == 1 ? message_id : plural_id;
  if (count == 1) return found.text;
  const void* end_of_first = std::memchr(found.text, '\0', found.length);
  return end_of_first != nullptr ? static_cast<const char*>(end_of_first) + 1 : found.text;
}

const char* translate_chars(const char* text) {
  if (text == nullptr) return nullptr;
  return moFileReaderSingleton::instance().lookup(text, std::strlen(text)).text;
}
