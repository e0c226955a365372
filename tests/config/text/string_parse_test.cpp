// The free-text reader of the configuration texts.
#include "config/text/values/string_parse.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StringParse, TrimsUnquotesCutsAtControlsAndToTheMaximum) {
  struct Case {
    std::string in;
    std::size_t max;
    std::string out;
  };
  const Case cases[] = {
      {"plain", 10, "plain"},
      {"  padded\t", 10, "padded"},
      {"\"quoted\"", 10, "quoted"},
      {"  \"quoted with blanks\"  ", 30, "quoted with blanks"},
      {"\"", 10, "\""},
      {"\"\"", 10, ""},
      {"\"open", 10, "\"open"},
      {"first\x01second", 20, "first"},
      {"line\nnext", 20, "line"},
      {"caf\xc3\xa9", 20, "caf"},
      {"0123456789abc", 10, "0123456789"},
      {"", 10, ""},
      {"   ", 10, ""},
      {"text", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string target = "left over";
    EXPECT_TRUE(veltrin::config::parse_string(&target, c.in, c.max));
    EXPECT_EQ(target, c.out);
  }
}

}  // namespace
