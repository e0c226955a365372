// How table tests name a text of a static table as it should be (empty,
// plain or translatable) and compare it with the table's.
#pragma once

#include <gtest/gtest.h>

#include "i18n/text_arg.h"

namespace Gui::test::tile_tables {

struct TableText {
  enum Kind { kEmpty, kPlain, kTranslatable };
  Kind kind;
  const char* text;
};

inline constexpr TableText kNoText{TableText::kEmpty, ""};
constexpr TableText plain(const char* text) { return {TableText::kPlain, text}; }
constexpr TableText translated(const char* text) { return {TableText::kTranslatable, text}; }

inline bool text_empty(const TextArg& arg) {
  const char* id = arg.text_spec().message_id;
  return (arg.plain_text() == nullptr || *arg.plain_text() == '\0') && (id == nullptr || *id == '\0');
}

inline void expect_table_text(const TextArg& arg, const TableText& expected, const char* field) {
  SCOPED_TRACE(field);
  switch (expected.kind) {
    case TableText::kEmpty:
      EXPECT_TRUE(text_empty(arg));
      break;
    case TableText::kPlain:
      ASSERT_FALSE(arg.translatable());
      EXPECT_STREQ(arg.plain_text(), expected.text);
      break;
    case TableText::kTranslatable:
      ASSERT_TRUE(arg.translatable());
      EXPECT_STREQ(arg.text_spec().message_id, expected.text);
      EXPECT_EQ(arg.text_spec().plural_id, nullptr);
      break;
  }
}

}  // namespace Gui::test::tile_tables
