// The language file, the catalogue it names, and the translate dispatcher.
#include "i18n/language.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "i18n/mo_file_reader.h"
#include "mo_fixture.h"
#include "support/temp_dir.h"

namespace {

class LanguageTest : public ::testing::Test {
 protected:
  void write_language(const std::string& text) {
    std::filesystem::create_directories(dir_.file("etc"));
    write_file_text(dir_.file("etc/language.txt"), text);
  }

  // The directory has to be declared before cwd_, which is built from its path and, by reverse
  // order, destroyed before it.
  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
};

TEST_F(LanguageTest, TheCodeIsTheTrimmedFirstLineOfTheLanguageFile) {
  struct Case {
    const char* name;
    std::optional<std::string> file;  // none: no file
    std::string expected;
  };
  // The code becomes part of a file name, so text holding a path falls back to en_US, as a missing
  // or blank file does. An overlong line is cut, not refused: 100 characters give 63.
  const Case cases[] = {
      {"no file", std::nullopt, "en_US"},
      {"empty file", "", "en_US"},
      {"only white space", " \n", "en_US"},
      {"code alone", "de_DE", "de_DE"},
      {"line end dropped", "de_DE\n", "de_DE"},
      {"white space around dropped", "  de_DE \r\n", "de_DE"},
      {"first line only", "fr_FR\nde_DE\n", "fr_FR"},
      {"at most 63 characters", std::string(100, 'x'), std::string(63, 'x')},
      {"a path is refused", "../../tmp/evil", "en_US"},
      {"an absolute path is refused", "/etc/passwd", "en_US"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the file of the previous case, so a case without one really finds none.
    std::filesystem::remove_all(dir_.file("etc"));
    if (c.file) write_language(*c.file);
    EXPECT_EQ(read_language_code(), c.expected);
  }
}

TEST_F(LanguageTest, TheCatalogueIsTheCodeWithGmo) {
  write_file_text(dir_.file("de_DE.gmo"), mo_test::build_mo({{"Hello", "Hallo"}}));
  write_file_text(dir_.file("en_US.gmo"), mo_test::build_mo({{"Hello", "Hi"}}));

  write_language("de_DE");
  moFileReader german;
  load_translation_catalogue(german);
  EXPECT_EQ(german.count(), 1u);
  // Two characters are enough to tell the catalogues apart: "Ha" from de_DE.gmo, "Hi" from
  // en_US.gmo.
  EXPECT_EQ(std::string(german.lookup("Hello", 5).text, 2), "Ha");

  std::filesystem::remove_all(dir_.file("etc"));
  moFileReader fallback;
  load_translation_catalogue(fallback);
  EXPECT_EQ(std::string(fallback.lookup("Hello", 5).text, 2), "Hi");

  // A line end, as a text editor leaves it, still selects the catalogue.
  write_language("de_DE\n");
  moFileReader edited;
  load_translation_catalogue(edited);
  EXPECT_EQ(std::string(edited.lookup("Hello", 5).text, 2), "Ha");

  // A code naming no catalogue leaves every text in English.
  write_language("xx_XX");
  moFileReader none;
  load_translation_catalogue(none);
  EXPECT_EQ(none.count(), 0u);
  EXPECT_EQ(none.errorText(), "Cannot open File xx_XX.gmo");
}

TEST(TranslateTest, DispatchesToThePlainOrThePluralLookup) {
  EXPECT_STREQ(translate("Hello"), "Hallo");
  // Without a plural text the lookup is the plain one and the count of 7 has no effect.
  EXPECT_STREQ(translate("Hello", nullptr, 7), "Hallo");
  EXPECT_STREQ(translate("File", "Files", 1), "Datei");
  EXPECT_STREQ(translate("File", "Files", 2), "Dateien");
  const char* absent = "Absent";
  const char* absents = "Absents";
  EXPECT_EQ(translate(absent), absent);
  EXPECT_EQ(translate(absent, absents, 1), absent);
  EXPECT_EQ(translate(absent, absents, 0), absents);
}

}  // namespace
