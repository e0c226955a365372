// Translation and the English text of table texts.
#include "i18n/text_spec.h"

#include <gtest/gtest.h>

#include "mo_fixture.h"

namespace {

// Checks which of a spec's two ids a count selects, with and without translation, and what makes
// two specs equal. Ids are compared by address, so a result that falls back to the id must be the
// caller's own pointer.
TEST(TextSpecTest, TranslatedLooksUpTheTextOrItsPluralForm) {
  EXPECT_STREQ((TextSpec{0, "Hello", nullptr}.translated()), "Hallo");
  EXPECT_STREQ((TextSpec{1, "File", "Files"}.translated()), "Datei");
  EXPECT_STREQ((TextSpec{3, "File", "Files"}.translated()), "Dateien");
  const char* absent = "Absent";
  EXPECT_EQ((TextSpec{0, absent, nullptr}.translated()), absent);
}

// In a gettext catalogue the empty id holds the header entry, so looking it up would return that
// header as text.
TEST(TextSpecTest, TranslatedReturnsANullOrEmptyIdAsItIs) {
  static const char empty[] = "";
  EXPECT_EQ((TextSpec{0, nullptr, nullptr}.translated()), nullptr);
  EXPECT_EQ((TextSpec{0, empty, nullptr}.translated()), empty);
}

TEST(TextSpecTest, UntranslatedPicksThePluralIdForCountsOtherThanOne) {
  const char* one = "File";
  const char* many = "Files";
  EXPECT_EQ((TextSpec{1, one, many}.untranslated()), one);
  EXPECT_EQ((TextSpec{0, one, many}.untranslated()), many);
  EXPECT_EQ((TextSpec{2, one, many}.untranslated()), many);
  // Without a plural id the singular serves every count, here 2.
  EXPECT_EQ((TextSpec{2, one, nullptr}.untranslated()), one);
}

TEST(TextSpecTest, EqualityComparesCountAndIdPointers) {
  // Equal characters at two addresses, so that only a pointer comparison tells them apart.
  static const char hello[] = "Hello";
  static const char other_hello[] = "Hello";
  const TextSpec text_spec{1, hello, nullptr};
  EXPECT_EQ(text_spec, (TextSpec{1, hello, nullptr}));
  EXPECT_NE(text_spec, (TextSpec{2, hello, nullptr}));
  EXPECT_NE(text_spec, (TextSpec{1, other_hello, nullptr}));
  EXPECT_NE(text_spec, (TextSpec{1, hello, hello}));
}

}  // namespace
