// The tile texts as the debug log writes them: one line per tile, whatever
// the texts hold, told apart from a text holding a backslash and an n.
#include "gui/dashboard/tile_base/tile_text_log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TileTextLogTest, LineBreaksAndBackslashesAreEscapedAndNothingElse) {
  struct Case {
    std::string texts;
    std::string logged;
  };
  const Case cases[] = {
      {"Acres\nPer Hour | 24.24", "Acres\\nPer Hour | 24.24"},
      {"Loss/\nAcre | Good", "Loss/\\nAcre | Good"},
      {"\n\n", "\\n\\n"},
      // A backslash of the text itself is doubled, so that "\\n" cannot be read as a line break.
      {"C:\\new", "C:\\\\new"},
      {"Population | 29.0 | 28.0 | 29.0 | 30.0", "Population | 29.0 | 28.0 | 29.0 | 30.0"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts);
    const std::string logged = Gui::escaped_tile_texts(c.texts);
    EXPECT_EQ(logged, c.logged);
    EXPECT_EQ(logged.find('\n'), std::string::npos);
  }
}

}  // namespace
