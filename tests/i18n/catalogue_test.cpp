// The catalogue singleton and its plural and plain lookups, against the
// test catalogue loaded before the first test (mo_fixture.h).
#include "i18n/catalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "mo_fixture.h"

namespace {

// Checks the process-wide catalogue and the plain and plural lookups over it, using the texts that
// the environment in mo_fixture.h loads before the first test. A text that is absent comes back as
// the caller's own pointer, so those checks compare addresses, while translated texts are compared
// by content. The tests share one catalogue and therefore must not change it.
TEST(CatalogueTest, TheSingletonIsLoadedOnceFromTheLanguageCatalogue) {
  moFileReaderSingleton& catalogue = moFileReaderSingleton::instance();
  EXPECT_EQ(&catalogue, &moFileReaderSingleton::instance());
  EXPECT_EQ(catalogue.count(), mo_test::test_catalogue().size());
}

TEST(CatalogueTest, TheSingletonIsTheSameFromEveryThread) {
  // The vector has its full size before the threads start, so each thread writes its own element
  // through a reference that stays valid, and no lock is needed.
  std::vector<const moFileReaderSingleton*> seen(8);
  std::vector<std::thread> threads;
  for (auto& slot : seen) threads.emplace_back([&slot] { slot = &moFileReaderSingleton::instance(); });
  for (auto& thread : threads) thread.join();
  for (const auto* instance : seen) EXPECT_EQ(instance, &moFileReaderSingleton::instance());
}

TEST(CatalogueTest, TranslateCharsReturnsTheTranslationOrTheTextItself) {
  EXPECT_STREQ(translate_chars("Hello"), "Hallo");
  const char text[] = "Not in the catalogue";
  EXPECT_EQ(translate_chars(text), text);
  EXPECT_EQ(translate_chars(nullptr), nullptr);
}

TEST(CatalogueTest, PluralOfAnAbsentPairChoosesBetweenTheIds) {
  const char* singular = "Apple";
  const char* plural = "Apples";
  // Only a count of exactly 1 gives the singular; 0 and -1 give the plural.
  for (const int count : {-1, 0, 1, 2, 5}) {
    SCOPED_TRACE(count);
    EXPECT_EQ(translate_plural(singular, plural, count), count == 1 ? singular : plural);
  }
}

TEST(CatalogueTest, PluralOfAPresentPairUsesOnlyTheFirstTwoForms) {
  struct Case {
    const char* singular;
    const char* plural;
    int count;
    const char* expected;
  };
  // "File" has three forms, yet a count of 5 still gives the second, "Dateien", and not the third.
  // "Row" has a single form, so a count of 3 falls back to "Reihe".
  const Case cases[] = {
      {"File", "Files", 1, "Datei"},  {"File", "Files", 0, "Dateien"}, {"File", "Files", 2, "Dateien"},
      {"File", "Files", 5, "Dateien"}, {"Row", "Rows", 1, "Reihe"},     {"Row", "Rows", 3, "Reihe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.singular) + " " + std::to_string(c.count));
    EXPECT_STREQ(translate_plural(c.singular, c.plural, c.count), c.expected);
  }
}

TEST(CatalogueTest, TranslationsStayValidAndAreSharedPointers) {
  const char* first = translate_chars("Save");
  const char* second = translate_chars("Save");
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "Speichern");
}

}  // namespace
