// Test catalogues: a small writer that lays out MO files as msgfmt does
// (header, source table, translation table, then the texts with their zero
// bytes), and the catalogue that the process-wide singleton of the test
// binary loads once before any test runs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "i18n/catalogue.h"
#include "support/temp_dir.h"

namespace mo_test {

struct Entry {
  std::string source;
  std::string translation;
};

inline void put_word(std::string& bytes, std::size_t position, uint32_t value) {
  if (bytes.size() < position + 4) bytes.resize(position + 4, '\0');
  std::memcpy(bytes.data() + position, &value, sizeof value);
}

inline uint32_t word(const std::string& bytes, std::size_t position) {
  uint32_t value;
  std::memcpy(&value, bytes.data() + position, sizeof value);
  return value;
}

// Header word positions and table positions of entry i.
constexpr std::size_t kCountWord = 8;
inline std::size_t source_pair(std::size_t i) { return 28 + 8 * i; }
inline std::size_t translation_pair(std::size_t count, std::size_t i) { return 28 + 8 * count + 8 * i; }

inline std::string build_mo(const std::vector<Entry>& entries, uint32_t magic = 0x950412DE) {
  const auto n = static_cast<uint32_t>(entries.size());
  std::string bytes;
  put_word(bytes, 0, magic);
  put_word(bytes, 4, 0);
  put_word(bytes, 8, n);
  put_word(bytes, 12, 28);
  put_word(bytes, 16, 28 + 8 * n);
  put_word(bytes, 20, 0);
  put_word(bytes, 24, 28 + 16 * n);
  bytes.resize(28 + 16 * n, '\0');
  auto append_text = [&](const std::string& text, std::size_t pair) {
    put_word(bytes, pair, static_cast<uint32_t>(text.size()));
    put_word(bytes, pair + 4, static_cast<uint32_t>(bytes.size()));
    bytes += text;
    bytes.push_back('\0');
  };
  for (uint32_t i = 0; i < n; ++i) append_text(entries[i].source, source_pair(i));
  for (uint32_t i = 0; i < n; ++i) append_text(entries[i].translation, translation_pair(n, i));
  return bytes;
}

using namespace std::string_literals;

// The catalogue every translation test of this binary sees.
inline std::vector<Entry> test_catalogue() {
  return {
      {"", "Project-Id-Version: orvane test\nLanguage: xx\n"},
      {"Hello", "Hallo"},
      {"Save", "Speichern"},
      {"File\0Files"s, "Datei\0Dateien\0Dateienn"s},  // three forms
      {"Row\0Rows"s, "Reihe"},                        // one form only
  };
}

// Loads the test catalogue into the singleton under the language "xx_TEST"
// before the first test; the singleton never loads again.
class CatalogueEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    TempDir dir;
    std::filesystem::create_directory(dir.file("etc"));
    write_file_text(dir.file("etc/language.txt"), "xx_TEST");
    write_file_text(dir.file("xx_TEST.gmo"), build_mo(test_catalogue()));
    ScopedWorkingDir cwd(dir.path());
    ASSERT_EQ(moFileReaderSingleton::instance().count(), test_catalogue().size());
  }
};

inline const bool environment_registered = (::testing::AddGlobalTestEnvironment(new CatalogueEnvironment), true);

}  // namespace mo_test
