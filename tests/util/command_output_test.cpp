// Running programs without a shell and collecting their output.
#include "util/command_output.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CommandOutputTest, AppendsStandardOutputAndReturnsTheExitStatus) {
  std::string output = "before:";
  EXPECT_EQ(read_command_output({"printf", "a\\nb"}, output), 0);
  EXPECT_EQ(output, "before:a\nb");
  output.clear();
  EXPECT_EQ(read_command_output({"sh", "-c", "echo out; echo err >&2; exit 3"}, output), 3);
  EXPECT_EQ(output, "out\n");  // standard error is not collected
}

TEST(CommandOutputTest, ArgumentsReachTheProgramUninterpreted) {
  std::string output;
  const std::string argument = "$HOME; echo injected | cat > x 'quoted' *";
  EXPECT_EQ(read_command_output({"printf", "%s", argument}, output), 0);
  EXPECT_EQ(output, argument);
}

TEST(CommandOutputTest, LongOutputArrivesWhole) {
  // Lines longer than a read piece and zero bytes included.
  std::string output;
  EXPECT_EQ(read_command_output({"head", "-c", "100000", "/dev/zero"}, output), 0);
  EXPECT_EQ(output, std::string(100000, '\0'));
  output.clear();
  EXPECT_EQ(read_command_output({"seq", "1", "20000"}, output), 0);
  EXPECT_EQ(output.substr(0, 4), "1\n2\n");
  EXPECT_EQ(output.substr(output.size() - 6), "20000\n");
}

TEST(CommandOutputTest, FailuresToRun) {
  std::string output = "kept";
  EXPECT_EQ(read_command_output({}, output), -1);
  EXPECT_EQ(read_command_output({"/no/such/program"}, output), -1);
  EXPECT_EQ(read_command_output({"sh", "-c", "kill -9 $$"}, output), -1);
  EXPECT_EQ(output, "kept");
}

}  // namespace
