// Reading and writing the simulated Nimbrel module's serial number file.
#include "comm/sim/nbm_sim_serial_file.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "config/storage/staged_file.h"

namespace Comm {
namespace {

// Eight digits and the line end; one byte more shows a longer file.
constexpr std::size_t kNbmSimSerialFileMax = 9;
constexpr uint32_t kNbmSimSerialLargest = 0xFF'FFFF;

}  // namespace

uint32_t read_nbm_sim_serial(const std::string& path, uint32_t fallback) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return fallback;
  std::array<char, kNbmSimSerialFileMax + 1> text{};
  const std::size_t length = std::fread(text.data(), 1, text.size(), file);
  std::fclose(file);
  if (length < 2 || length > kNbmSimSerialFileMax || text[length - 1] != '\n') return fallback;
  const char* end = text.data() + length - 1;
  // The number as it is written: no leading zero.
  if (text[0] == '0' && end - text.data() > 1) return fallback;
  uint32_t serial = 0;
  const auto [stop, error] = std::from_chars(text.data(), end, serial);
  if (error != std::errc{} || stop != end || serial > kNbmSimSerialLargest) return fallback;
  return serial;
}

bool write_nbm_sim_serial(const std::string& path, uint32_t serial) {
  ThreadComm::StagedFile file(path + ".tmp", path);
  if (!file.open(false)) return false;
  const bool written = std::fprintf(file.file(), "%u\n", static_cast<unsigned>(serial)) > 0;
  return file.finish() && written && file.commit();
}

}  // namespace Comm
