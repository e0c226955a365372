// The logging properties file on any bytes: read, merged with the
// overrides and applied to the logger hierarchy, which is reset after each
// input.
//
// Inputs are passed over when they name an appender class other than the
// console and null ones (the others write files, open sockets or start
// threads), an include line (it reads whatever file it names) or a thread
// pool size (it starts threads): those reach the system, not the reader.
#include <log4cplus/hierarchy.h>
#include <log4cplus/logger.h>

#include <array>
#include <string_view>

#include "fuzz/support/fuzz_support.h"
#include "logging/logging_properties.h"

namespace {

bool reaches_only_the_reader(std::string_view text) {
  for (std::size_t at = text.find("Appender"); at != std::string_view::npos; at = text.find("Appender", at + 1)) {
    const std::string_view before = text.substr(0, at);
    if (!before.ends_with("Console") && !before.ends_with("Null")) return false;
  }
  constexpr std::array<std::string_view, 2> kSystemKeys = {"include", "threadPoolSize"};
  for (std::string_view key : kSystemKeys) {
    if (text.find(key) != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (!reaches_only_the_reader(std::string_view(reinterpret_cast<const char*>(data), size))) return -1;
  static fuzz::MemoryFile file;
  file.assign(data, size);
  veltrin::logging::LoggingProperties properties;
  properties.load(file.path());
  log4cplus::Logger::getDefaultHierarchy().resetConfiguration();
  return 0;
}
