// The data-logging round trip through "test.log".
#include "datalog/logging_self_test.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "datalog/data_log_packet.h"
#include "datalog/logging_file.h"

namespace ThreadComm {
namespace {

constexpr const char* kTestLogPath = "test.log";
// Created empty; bit 31 is one of the ignored bits.
constexpr int32_t kTestLogOptions = static_cast<int32_t>(0x80000000u | DATA_LOG_TRUNCATE);
constexpr std::string_view kTestLogText = "log entry #1\nlog entry #2\n";
constexpr std::size_t kTestLogReadLimit = 200;
constexpr int kTestLogPauses = 20;

// The file is a regular file holding at least as many bytes as were written.
bool test_log_complete() {
  struct stat info {};
  return ::stat(kTestLogPath, &info) == 0 && S_ISREG(info.st_mode) &&
         static_cast<std::size_t>(info.st_size) >= kTestLogText.size();
}

// At most kTestLogReadLimit bytes of the file; none when it cannot be read.
std::string read_test_log() {
  std::string text(kTestLogReadLimit, '\0');
  std::FILE* file = std::fopen(kTestLogPath, "rb");
  if (file == nullptr) return {};
  text.resize(std::fread(text.data(), 1, text.size(), file));
  std::fclose(file);
  return text;
}

}  // namespace

int test_logging(const std::function<void()>& pause) {
  std::printf("testing logging\n");
  std::remove(kTestLogPath);
  {
    std::unique_ptr<LoggingFile> file = logging_in_open(kTestLogPath, kTestLogOptions);
    logging_in_write_line(*file, "log entry #1");
    logging_in_write_line(*file, "log entry #2");
    logging_in_close(*file);
  }
  for (int pauses = 0; pauses < kTestLogPauses && !test_log_complete(); ++pauses) pause();
  const std::string text = read_test_log();
  std::printf("read %d bytes from test file\n", static_cast<int>(text.size()));
  std::fflush(stdout);
  if (text == kTestLogText) return 0;
  std::fprintf(stderr, "%s:%d:%s: assertion failed: (%s)\n", "../src/thread_comm/logging_in", 115,
               "ThreadComm::test_logging", "g_strcmp0(buf, \"log entry #1\\nlog entry #2\\n\") == 0");
  return 1;
}

}  // namespace ThreadComm
