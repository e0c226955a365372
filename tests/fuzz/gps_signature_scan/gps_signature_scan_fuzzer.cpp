// The GPS signature scanner over any bytes cut into reads of any size, in a
// buffer of any size a caller may give. The bytes it hands on must be the
// stream from its first signature to the end of the read that completed it,
// and before that no signature may have passed unseen.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "comm/sources/gps_signature_scanner.h"

namespace {

std::size_t first_signature(const std::string& stream) {
  const std::size_t gp = stream.find("$GP");
  const std::size_t gn = stream.find("$GN");
  return std::min(gp, gn);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::size_t buffer_size =
      input.ConsumeIntegralInRange<std::size_t>(Comm::GpsSignatureScanner::kSignatureLength, 128);
  Comm::GpsSignatureScanner scanner;
  std::string stream;
  while (input.remaining_bytes() > 0) {
    std::vector<uint8_t> buffer(buffer_size);
    const std::size_t kept = scanner.restore(buffer);
    if (kept > Comm::GpsSignatureScanner::kCarryLength) std::abort();
    const std::size_t room = buffer_size - kept;
    const std::string read = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(0, room));
    std::copy(read.begin(), read.end(), buffer.begin() + static_cast<std::ptrdiff_t>(kept));
    stream += read;
    const std::size_t found = scanner.scan(buffer, kept + read.size());
    const std::size_t at = first_signature(stream);
    if (found == 0) {
      if (at != std::string::npos) std::abort();
      continue;
    }
    if (at == std::string::npos || found != stream.size() - at) std::abort();
    if (std::memcmp(buffer.data(), stream.data() + at, found) != 0) std::abort();
    return 0;
  }
  return 0;
}
