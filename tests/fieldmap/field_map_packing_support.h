// Helpers of the packing tests: an lzip member of given bytes written to a
// file, and the bytes a member file unpacks to.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "io/lzip_file.h"
#include "support/temp_dir.h"

inline void write_packed_file(const std::string &path,
                              const std::string &content) {
  std::FILE *in = std::tmpfile();
  std::fwrite(content.data(), 1, content.size(), in);
  std::rewind(in);
  std::FILE *out = std::fopen(path.c_str(), "wb");
  LzFileCompress *handle = lzfile_compress_create();
  lzfile_compress_configure(handle, 2, content.size());
  lzfile_compress_run(handle, lzfile_read_stream, in, lzfile_write_stream, out,
                      nullptr, nullptr);
  lzfile_compress_release(&handle);
  std::fclose(out);
  std::fclose(in);
}

// The unpacked bytes, or "<result N>" when the member does not decode.
inline std::string unpacked_content(const std::string &path) {
  std::FILE *in = std::fopen(path.c_str(), "rb");
  if (in == nullptr)
    return "<missing>";
  std::FILE *out = std::tmpfile();
  LzFileDecompress *handle = lzfile_decompress_create();
  const int result = lzfile_decompress_run(handle, in, out);
  std::free(handle);
  std::fclose(in);
  std::string content;
  std::rewind(out);
  char piece[4096];
  std::size_t n;
  while ((n = std::fread(piece, 1, sizeof piece, out)) > 0)
    content.append(piece, n);
  std::fclose(out);
  return result == 0 ? content : "<result " + std::to_string(result) + ">";
}
