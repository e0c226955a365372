// Running programs without a shell and collecting their output.
#include "util/command_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace {

TEST(CommandOutputTest, AppendsStandardOutputAndReturnsTheExitStatus) {
  std::string output = "before:";
  // The program receives a backslash and an n, and printf itself turns them into a line feed. The
  // text already in the string stays in front.
  EXPECT_EQ(read_command_output({"printf", "a\\nb"}, output), 0);
  EXPECT_EQ(output, "before:a\nb");
  output.clear();
  EXPECT_EQ(read_command_output({"sh", "-c", "echo out; echo err >&2; exit 3"}, output), 3);
  EXPECT_EQ(output, "out\n");  // standard error is not collected
}

TEST(CommandOutputTest, ArgumentsReachTheProgramUninterpreted) {
  std::string output;
  const std::string argument = "$HOME; echo injected | cat > x 'quoted' *";
  // The argument is passed as data for "%s", so printf does not interpret it either, and any
  // change in the output would come from the way the program is started.
  EXPECT_EQ(read_command_output({"printf", "%s", argument}, output), 0);
  EXPECT_EQ(output, argument);
}

TEST(CommandOutputTest, LongOutputArrivesWhole) {
  // Lines longer than a read piece and zero bytes included.
  std::string output;
  // The output is all zero bytes, so it must be gathered by count and not as C strings.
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
  // The shell kills itself, so there is no exit status to return. The result is the same -1 as for
  // an empty command or a program that cannot be started, so callers cannot tell these apart.
  EXPECT_EQ(read_command_output({"sh", "-c", "kill -9 $$"}, output), -1);
  EXPECT_EQ(output, "kept");
}

TEST(RunCommandTest, ReturnsTheExitStatusAndPassesArgumentsUninterpreted) {
  TempDir dir;
  // A name with a quote, a space, a dollar sign and a star would be changed or split by a shell;
  // the file exists under exactly this name only if none was involved.
  const std::string target = dir.file("it's $HOME; *");
  EXPECT_EQ(run_command({"touch", target}), 0);
  EXPECT_TRUE(std::filesystem::exists(target));
  EXPECT_EQ(run_command({"sh", "-c", "exit 7"}), 7);
  EXPECT_EQ(run_command({}), -1);
  EXPECT_EQ(run_command({"/no/such/program"}), -1);
  EXPECT_EQ(run_command({"sh", "-c", "kill -9 $$"}), -1);
}

TEST(RunCommandWithFileLimitTest, AFileGrowingPastTheLimitEndsTheProgram) {
  TempDir dir;
  const std::string file = dir.file("written");
  const struct {
    const char* what;
    const char* bytes;
    int status;
    uintmax_t size;
  } cases[] = {
      {"at the limit", "4096", 0, 4096},
      {"one byte past", "4097", -1, 4096},
      {"far past", "10000000", -1, 4096},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // With count=1 the whole size is asked for as one block. The file ends at 4096 bytes in all
    // three cases, so only the status shows that output was cut off.
    EXPECT_EQ(run_command_with_file_limit(
                  {"dd", "if=/dev/zero", "of=" + file, "bs=" + std::string(c.bytes), "count=1", "status=none"}, 4096),
              c.status);
    EXPECT_EQ(std::filesystem::file_size(file), c.size);
  }
  // Only the program is limited: this process writes on past the limit.
  write_file_text(file, std::string(8192, 'x'));
  EXPECT_EQ(std::filesystem::file_size(file), 8192u);
  EXPECT_EQ(run_command_with_file_limit({"/no/such/program"}, 4096), -1);
}

TEST(CountCommandOutputTest, CountsTheOutputAndEndsTheProgramPastTheLimit) {
  const struct {
    const char* what;
    std::vector<std::string> argv;
    uint64_t limit;
    int status;
    // The two bounds are equal where the count is exact. Past the limit the program is stopped at
    // some point after the excess is seen, so the count may lie up to 16384 bytes above the limit.
    uint64_t at_least;
    uint64_t at_most;
  } cases[] = {
      {"under the limit", {"head", "-c", "100000", "/dev/zero"}, 100001, 0, 100000, 100000},
      {"at the limit", {"head", "-c", "100000", "/dev/zero"}, 100000, 0, 100000, 100000},
      {"its own status", {"sh", "-c", "printf abc; exit 4"}, 10, 4, 3, 3},
      // Endless output: ended soon after the limit, however much more it had.
      {"past the limit", {"cat", "/dev/zero"}, 100000, -1, 100001, 100000 + 16384},
      {"not started", {"/no/such/program"}, 10, -1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CommandOutputCount count = count_command_output(c.argv, c.limit);
    EXPECT_EQ(count.status, c.status);
    EXPECT_GE(count.bytes, c.at_least);
    EXPECT_LE(count.bytes, c.at_most);
  }
}

TEST(StartCommandTest, ReturnsBeforeTheProgramEnds) {
  TempDir dir;
  const std::string gate = dir.file("gate");
  const std::string done = dir.file("done");
  // The program waits for a file that only this test creates after the start
  // returned, so a start that waited would never return.
  const std::string script = "while [ ! -e \"$1\" ]; do sleep 0.01; done; touch \"$2\"";
  // The argument after the script becomes $0, so the second "sh" is a filler that makes gate $1
  // and done $2.
  ASSERT_TRUE(start_command({"sh", "-c", script, "sh", gate, done}));
  write_file_text(gate, "");
  // Nothing reports the end of a started program, so the test polls for its file, and the deadline
  // keeps a failure from hanging the run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(done) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(std::filesystem::exists(done));
}

TEST(StartCommandTest, FailsWhenTheProgramCannotBeStarted) {
  EXPECT_FALSE(start_command({}));
  // The start does not wait for the program, but a failure to start it must still reach the
  // caller.
  EXPECT_FALSE(start_command({"/no/such/program"}));
}

TEST(RunCommandWithinTest, EndsAProgramThatOutlivesItsTimeOut) {
  struct Case {
    std::vector<std::string> argv;
    int timeout_ms;
    bool collect;
    int status;
    std::string output;
  };
  // With exec, the shell is replaced by sleep, so ending that one process ends everything. Output
  // that came before the time-out is kept, as "early" shows.
  const Case cases[] = {
      {{"sh", "-c", "echo out; exit 4"}, 10000, true, 4, "out\n"},
      {{"sh", "-c", "exit 5"}, 10000, false, 5, ""},
      {{"sh", "-c", "echo early; exec sleep 30"}, 300, true, kCommandTimedOut, "early\n"},
      {{"sleep", "30"}, 300, false, kCommandTimedOut, ""},
      // Standard output closed, the program still running.
      {{"sh", "-c", "exec >&-; exec sleep 30"}, 300, true, kCommandTimedOut, ""},
      {{"/no/such/program"}, 1000, true, -1, ""},
      {{}, 1000, false, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argv.empty() ? std::string("(none)") : c.argv.back());
    std::string output;
    const auto started = std::chrono::steady_clock::now();
    // Without collection a null pointer is passed, and the local string must stay empty.
    EXPECT_EQ(run_command_within(c.argv, c.timeout_ms, c.collect ? &output : nullptr), c.status);
    EXPECT_EQ(output, c.output);
    // Well below the 30 seconds of the sleeps, so a call that waited for the program to finish
    // would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  }
}

}  // namespace
