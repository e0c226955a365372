// The lzip file codec: packs a byte stream into one lzip member (version 1,
// LZMA with an end marker, CRC-32, data size and member size in a 20-byte
// trailer, as the lzip program reads it) and unpacks a file of one or more
// members again (members of version 0 end after the data size), from one C
// stream to another. Results are 0 or
// one of the codes below; any other nonzero result is the LZMA encoder's
// or decoder's own code. The codec logs nothing and closes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

enum LzFileResult : int {
  LZFILE_OK = 0,
  LZFILE_ERR_PARAMETERS =
      30, // no handle, stream or read callback; properties refused
  LZFILE_ERR_NO_ENCODER = 32, // no memory for the encoder
  LZFILE_ERR_CONTAINER = 33,  // unknown container
  LZFILE_ERR_INPUT = 34,      // read error, or fewer than 6 header bytes
  LZFILE_ERR_OUTPUT = 35,     // a write took fewer bytes than given
  // No "LZIP" magic, a dictionary size out of range, or bytes after a member
  // that look like a damaged or cut header.
  LZFILE_ERR_HEADER = 36,
  LZFILE_ERR_TRUNCATED = 38, // the file ends before the end-of-stream marker
  LZFILE_ERR_CRC = 39,       // trailer CRC-32 differs, or the trailer is cut
  // The trailer's data size differs from the bytes produced, or its member
  // size from the member's bytes.
  LZFILE_ERR_SIZE = 40,
};

// Sets *count to the bytes read into buffer (0 at the end); nonzero on error.
typedef int (*lzfile_read_fn)(void *context, void *buffer, size_t *count);
// Answers the bytes written; fewer than count is an error.
typedef size_t (*lzfile_write_fn)(void *context, const void *buffer,
                                  size_t count);
// Bytes read and written so far; called by the encoder as it goes.
typedef void (*lzfile_progress_fn)(void *context, uint64_t in_size,
                                   uint64_t out_size);

struct LzFileCompress;
struct LzFileDecompress;

// Null when memory is short.
LzFileCompress *lzfile_compress_create();
// Level (dictionary 2^(2 * level + 14) up to level 5, 2^25 at 6, 2^26
// above) and the exact number of bytes the run will read; selects the lzip
// container. Without it a run writes the 13-byte LZMA header instead.
void lzfile_compress_configure(LzFileCompress *handle, uint8_t level,
                               uint64_t size);
// progress may be null.
int lzfile_compress_run(LzFileCompress *handle, lzfile_read_fn read,
                        void *read_context, lzfile_write_fn write,
                        void *write_context, lzfile_progress_fn progress,
                        void *progress_context);
// Bytes the last run read from its callback.
uint64_t lzfile_compress_bytes_read(const LzFileCompress *handle);
// Frees the handle and its encoder and nulls the caller's pointer.
void lzfile_compress_release(LzFileCompress **handle);

// Null when memory is short; freed with free().
LzFileDecompress *lzfile_decompress_create();
// Unpacks the members at in's position to out, one after the other. Other
// bytes after a trailer end the file and are not read further, unless they
// look like a damaged header. A failed run leaves in out what it wrote
// before.
int lzfile_decompress_run(LzFileDecompress *handle, std::FILE *in,
                          std::FILE *out);

// Callbacks over C streams; the context is the std::FILE*.
int lzfile_read_stream(void *context, void *buffer, size_t *count);
size_t lzfile_write_stream(void *context, const void *buffer, size_t count);
