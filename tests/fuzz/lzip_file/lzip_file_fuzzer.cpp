// The lzip decoder on any bytes: it ends with a result code, never reads or
// writes out of bounds and never loops for ever. A member that decodes
// whole packs again to a member that decodes to the same bytes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "io/lzip_file.h"

namespace {

// An output stream that keeps the bytes written to it.
ssize_t keep_bytes(void *cookie, const char *buffer, size_t size) {
  static_cast<std::string *>(cookie)->append(buffer, size);
  return static_cast<ssize_t>(size);
}

struct Input {
  const std::string *bytes;
  std::size_t position;
};

int read_input(void *context, void *buffer, size_t *count) {
  auto *in = static_cast<Input *>(context);
  *count = std::min(*count, in->bytes->size() - in->position);
  std::memcpy(buffer, in->bytes->data() + in->position, *count);
  in->position += *count;
  return 0;
}

// Decodes bytes into *out; the codec's result.
int decode(const void *bytes, std::size_t size, std::string *out) {
  std::FILE *in = fmemopen(const_cast<void *>(bytes), size, "rb");
  cookie_io_functions_t functions{nullptr, keep_bytes, nullptr, nullptr};
  std::FILE *sink = fopencookie(out, "wb", functions);
  if (in == nullptr || sink == nullptr)
    std::abort();
  LzFileDecompress *handle = lzfile_decompress_create();
  const int result = lzfile_decompress_run(handle, in, sink);
  std::free(handle);
  std::fclose(in);
  std::fclose(sink);
  return result;
}

void check_round_trip(const std::string &data) {
  std::string packed;
  LzFileCompress *handle = lzfile_compress_create();
  lzfile_compress_configure(handle, 2, data.size());
  Input in{&data, 0};
  auto write = [](void *context, const void *buffer, size_t count) -> size_t {
    static_cast<std::string *>(context)->append(
        static_cast<const char *>(buffer), count);
    return count;
  };
  if (lzfile_compress_run(handle, read_input, &in, write, &packed, nullptr,
                          nullptr) != 0)
    std::abort();
  lzfile_compress_release(&handle);
  std::string again;
  if (decode(packed.data(), packed.size(), &again) != 0 || again != data)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  if (size == 0)
    return 0; // fmemopen refuses an empty buffer
  std::string out;
  if (decode(data, size, &out) == 0 && out.size() <= (1u << 16))
    check_round_trip(out);
  return 0;
}
