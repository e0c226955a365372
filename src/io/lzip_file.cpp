/*
 * Converts between plain data and LZMA containers, over caller-supplied callbacks for packing and
 * C streams for unpacking. Packing writes a header, lets the LZMA SDK's encoder pull input and
 * push output through small adapter structs that gather the CRC-32 and byte counts, and builds the
 * trailer from those sums. Unpacking works on one input block shared through a cursor: decoder,
 * trailer check and the reading of the next header each go on where the step before stopped. Each
 * member gets a decoder and sums of its own.
 */
#include "io/lzip_file.h"

#include <lzma/LzmaDec.h>
#include <lzma/LzmaEnc.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "util/crc32.h"

namespace {

// Single characters rather than a string literal, so that sizeof is 4 and no terminating zero is
// written or compared.
constexpr uint8_t kMagic[4] = {'L', 'Z', 'I', 'P'};
constexpr std::size_t kLzipHeaderBytes = 6;
constexpr std::size_t kTrailerBytes = 12;
// Members of version 1 and later end with their own size as well.
constexpr std::size_t kSizedTrailerBytes = 20;
constexpr std::size_t kAloneHeaderBytes = 13;
// The container values index kContainers, whose entries have to stay in this order.
constexpr int kLzipContainer = 0;
constexpr int kAloneContainer = 1;
// Dictionary exponents of the lzip format.
constexpr unsigned kMinDictionaryExponent = 12;
constexpr unsigned kMaxDictionaryExponent = 29;
// The lzip header does not record lc, lp and pb, so decode_member assumes these values. The
// encoder's settings have to stay the same; the SDK's defaults are.
constexpr uint8_t kLc = 3;
constexpr uint8_t kLp = 0;
constexpr uint8_t kPb = 2;
constexpr std::size_t kInputBlock = 65536;
constexpr std::size_t kOutputBlock = 262144;

// An empty request gives null, whatever malloc(0) would answer on the platform.
void *sdk_alloc(void *, size_t size) {
  return size == 0 ? nullptr : std::malloc(size);
}
void sdk_free(void *, void *address) { std::free(address); }

// What a container header records of the stream.
struct LzFileHeader {
  uint8_t pb = 0;
  uint8_t lp = 0;
  uint8_t lc = 0;
  uint8_t size_unknown = 0;
  uint64_t size = 0;
  uint32_t dict = 0;
};

struct LzFileTrailer {
  uint32_t crc = 0;
  uint64_t size = 0;
  uint64_t member_size = 0; // header, stream and trailer
};

// Shifting makes the result little-endian on any host: 0x1234 in 2 bytes is stored as 0x34, 0x12.
// Bits above the given bytes are dropped.
void put_le(uint8_t *out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Starts at the last, most significant byte: 0x34, 0x12 gives 0x12 first, then 0x12 << 8 | 0x34 =
// 0x1234.
uint64_t get_le(const uint8_t *in, int bytes) {
  uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i)
    value = (value << 8) | in[i];
  return value;
}

// "LZIP", version 1, and the dictionary size's bit length minus 1. Current
// lzip programs refuse members of version 0.
void write_lzip_header(const LzFileHeader &header, uint8_t *out) {
  std::memcpy(out, kMagic, sizeof kMagic);
  out[4] = 1;
  unsigned exponent = 0;
  // Finds the largest power of two not above the dictionary size: 65536 stops at 16, because 2^17
  // is already larger.
  while (exponent < 31 && (uint64_t{1} << (exponent + 1)) <= header.dict)
    ++exponent;
  out[5] = static_cast<uint8_t>(exponent & 31);
}

// The properties byte, the dictionary size and the size (all 0xFF when
// unknown).
void write_alone_header(const LzFileHeader &header, uint8_t *out) {
  // With pb 2, lp 0 and lc 3 this is 2 * 45 + 0 + 3 = 93.
  out[0] = static_cast<uint8_t>(header.pb * 45 + header.lp * 9 + header.lc);
  put_le(out + 1, header.dict, 4);
  put_le(out + 5, header.size_unknown ? ~uint64_t{0} : header.size, 8);
}

void write_lzip_trailer(const LzFileTrailer &trailer, uint8_t *out) {
  put_le(out, trailer.crc, 4);
  put_le(out + 4, trailer.size, 8);
  put_le(out + 12, trailer.member_size, 8);
}

struct Container {
  std::size_t header_bytes;
  void (*write_header)(const LzFileHeader &, uint8_t *);
  std::size_t trailer_bytes; // 0: none
};

constexpr Container kContainers[] = {
    {kLzipHeaderBytes, write_lzip_header, kSizedTrailerBytes},
    {kAloneHeaderBytes, write_alone_header, 0},
};

// The SDK passes back only a pointer to base, which the callback casts to the whole struct, so
// base has to stay the first member. The same holds for OutStream and Progress.
struct InStream {
  ISeqInStream base;
  lzfile_read_fn read;
  void *context;
  uint32_t crc;
  uint64_t bytes;
};

// On entry *size is the room in buffer, afterwards the bytes delivered; 0 tells the encoder that
// the input has ended. The CRC is taken here, over the uncompressed data, because the trailer
// needs it and the input is seen just once.
SRes read_input(void *stream, void *buffer, size_t *size) {
  auto *in = reinterpret_cast<InStream *>(stream);
  if (in->read(in->context, buffer, size) != 0)
    return SZ_ERROR_READ;
  if (*size != 0) {
    in->crc = crc32_continue(
        in->crc, std::string_view(static_cast<const char *>(buffer), *size));
    in->bytes += *size;
  }
  return SZ_OK;
}

struct OutStream {
  ISeqOutStream base;
  lzfile_write_fn write;
  void *context;
  bool short_write;
  uint64_t bytes; // written so far
};

// Counts what was really written, header included, since the member size is derived from it. The
// flag lets the run tell a failed write from the encoder's other errors.
size_t write_output(void *stream, const void *buffer, size_t size) {
  auto *out = reinterpret_cast<OutStream *>(stream);
  const size_t written = out->write(out->context, buffer, size);
  out->bytes += written;
  if (written < size)
    out->short_write = true;
  return written;
}

struct Progress {
  ICompressProgress base;
  lzfile_progress_fn progress;
  void *context;
};

// Always SZ_OK, so the progress callback cannot stop the encoder.
SRes report_progress(void *stream, UInt64 in_size, UInt64 out_size) {
  auto *progress = reinterpret_cast<Progress *>(stream);
  progress->progress(progress->context, in_size, out_size);
  return SZ_OK;
}

// A count of 0 succeeds without calling the callback, which is how a container without a trailer
// gets through the last step of a run.
bool write_all(OutStream &out, const uint8_t *bytes, std::size_t count) {
  return count == 0 || write_output(&out, bytes, count) == count;
}

} // namespace

// Owns the encoder, which stays allocated after a run until the next run or the release. The
// allocator lives here because the same one has to free what it allocated.
struct LzFileCompress {
  CLzmaEncProps props;
  CLzmaEncHandle encoder = nullptr;
  uint64_t size = 0;
  int container = kAloneContainer;
  ISzAlloc alloc = {sdk_alloc, sdk_free};
  uint64_t bytes_read = 0;
};

// Has to stay a plain struct: it comes from calloc and is released with free(), so no constructor
// or destructor runs. The two blocks take 65536 + 262144 = 327680 bytes, a lot for a stack.
struct LzFileDecompress {
  uint8_t input[kInputBlock];
  uint8_t output[kOutputBlock];
  ISzAlloc alloc;
};

LzFileCompress *lzfile_compress_create() {
  auto *handle = new (std::nothrow) LzFileCompress;
  if (handle == nullptr)
    return nullptr;
  LzmaEncProps_Init(&handle->props);
  // The end marker is needed in both containers: lzip members rely on it, and the 13-byte header
  // of an unconfigured handle states no size.
  handle->props.writeEndMark = 1;
  return handle;
}

void lzfile_compress_configure(LzFileCompress *handle, uint8_t level,
                               uint64_t size) {
  if (handle == nullptr)
    return;
  handle->props.level = level;
  handle->props.writeEndMark = 1;
  // A single thread keeps the encoder, and with it the callbacks, on the caller's thread.
  handle->props.numThreads = 1;
  LzmaEncProps_Normalize(&handle->props);
  handle->size = size;
  handle->container = kLzipContainer;
}

int lzfile_compress_run(LzFileCompress *handle, lzfile_read_fn read,
                        void *read_context, lzfile_write_fn write,
                        void *write_context, lzfile_progress_fn progress,
                        void *progress_context) {
  if (handle == nullptr || read == nullptr || write == nullptr)
    return LZFILE_ERR_PARAMETERS;
  // A handle can be run again; the encoder left from the run before is freed first. When a run
  // fails early, its encoder stays in the handle for the next run or the release to free.
  if (handle->encoder != nullptr)
    LzmaEnc_Destroy(handle->encoder, &handle->alloc, &handle->alloc);
  handle->bytes_read = 0;
  handle->encoder = LzmaEnc_Create(&handle->alloc);
  if (handle->encoder == nullptr)
    return LZFILE_ERR_NO_ENCODER;
  if (LzmaEnc_SetProps(handle->encoder, &handle->props) != SZ_OK)
    return LZFILE_ERR_PARAMETERS;
  // Checked before the value is used as an index into kContainers.
  if (handle->container != kLzipContainer &&
      handle->container != kAloneContainer)
    return LZFILE_ERR_CONTAINER;
  const Container &container = kContainers[handle->container];

  // Resolves the settings still left to the SDK on a copy, as an unconfigured handle has them; the
  // header needs the actual numbers.
  CLzmaEncProps normal = handle->props;
  LzmaEncProps_Normalize(&normal);
  LzFileHeader header;
  header.pb = static_cast<uint8_t>(normal.pb);
  header.lp = static_cast<uint8_t>(normal.lp);
  header.lc = static_cast<uint8_t>(normal.lc);
  header.size_unknown = handle->size == 0;
  header.size = handle->size;
  header.dict = normal.dictSize;
  // Sized for the longer of the two headers; only container.header_bytes of it are written.
  std::array<uint8_t, kAloneHeaderBytes> header_bytes{};
  container.write_header(header, header_bytes.data());
  // The header goes through the same OutStream as the encoder's output, so out.bytes covers both
  // when the trailer is built.
  OutStream out{{write_output}, write, write_context, false, 0};
  if (!write_all(out, header_bytes.data(), container.header_bytes))
    return LZFILE_ERR_OUTPUT;

  InStream in{{read_input}, read, read_context, 0, 0};
  Progress reporter{{report_progress}, progress, progress_context};
  const SRes encoded = LzmaEnc_Encode(handle->encoder, &out.base, &in.base,
                                      progress ? &reporter.base : nullptr,
                                      &handle->alloc, &handle->alloc);
  handle->bytes_read = in.bytes;
  // Tested before the encoder's result, since a short write makes the encoder fail too and would
  // otherwise surface as its own code.
  if (out.short_write)
    return LZFILE_ERR_OUTPUT;
  if (encoded != SZ_OK)
    return encoded;

  std::array<uint8_t, kSizedTrailerBytes> trailer_bytes{};
  // The member size counts the trailer still to be written: a 6-byte header and a 100-byte stream
  // make out.bytes 106, and 20 more give 126. The data size is the configured one, so it has to
  // equal what the callback delivered, or unpacking ends in LZFILE_ERR_SIZE.
  write_lzip_trailer({in.crc, handle->size, out.bytes + container.trailer_bytes}, trailer_bytes.data());
  if (!write_all(out, trailer_bytes.data(), container.trailer_bytes))
    return LZFILE_ERR_OUTPUT;
  return LZFILE_OK;
}

uint64_t lzfile_compress_bytes_read(const LzFileCompress *handle) {
  return handle != nullptr ? handle->bytes_read : 0;
}

void lzfile_compress_release(LzFileCompress **handle) {
  if (handle == nullptr || *handle == nullptr)
    return;
  if ((*handle)->encoder != nullptr)
    LzmaEnc_Destroy((*handle)->encoder, &(*handle)->alloc, &(*handle)->alloc);
  delete *handle;
  *handle = nullptr;
}

// calloc rather than new, because callers release the handle with free().
LzFileDecompress *lzfile_decompress_create() {
  auto *handle =
      static_cast<LzFileDecompress *>(std::calloc(1, sizeof(LzFileDecompress)));
  if (handle != nullptr)
    handle->alloc = {sdk_alloc, sdk_free};
  return handle;
}

namespace {

// How much of the input block was read and how much the decoder took.
struct InputCursor {
  std::size_t used = 0;
  std::size_t held = 0;
  bool read_error = false;
};

// Reads the next input block once the last one is used up; false at the end
// of the input or on a read error.
bool refill(LzFileDecompress &h, std::FILE *in, InputCursor &cursor) {
  cursor.held = std::fread(h.input, 1, sizeof h.input, in);
  cursor.used = 0;
  cursor.read_error = std::ferror(in) != 0;
  return !cursor.read_error && cursor.held != 0;
}

// Copies up to count bytes of the input, reading on; the bytes copied.
std::size_t take_bytes(LzFileDecompress &h, std::FILE *in,
                       InputCursor &cursor, uint8_t *bytes,
                       std::size_t count) {
  std::size_t copied = 0;
  while (copied < count) {
    if (cursor.used == cursor.held && !refill(h, in, cursor))
      break;
    const std::size_t piece =
        std::min(count - copied, cursor.held - cursor.used);
    std::memcpy(bytes + copied, h.input + cursor.used, piece);
    cursor.used += piece;
    copied += piece;
  }
  return copied;
}

struct MemberSums {
  uint32_t crc = 0;
  uint64_t total = 0;
  uint64_t stream_bytes = 0; // of the LZMA stream
};

// Decodes the input until the end marker; 0 once it was reached.
int decode_stream(LzFileDecompress &h, CLzmaDec &decoder, std::FILE *in,
                  std::FILE *out, InputCursor &cursor, MemberSums &sums) {
  for (;;) {
    if (cursor.used == cursor.held && !refill(h, in, cursor))
      return cursor.read_error ? LZFILE_ERR_INPUT : LZFILE_ERR_TRUNCATED;
    // Both sizes go in as the room and bytes available and come back as the bytes produced and
    // taken.
    SizeT produced = sizeof h.output;
    SizeT taken = cursor.held - cursor.used;
    ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
    const SRes result =
        LzmaDec_DecodeToBuf(&decoder, h.output, &produced, h.input + cursor.used,
                            &taken, LZMA_FINISH_ANY, &status);
    // Only the bytes the decoder took are passed over, so those after the end marker stay in the
    // block for check_trailer.
    cursor.used += taken;
    sums.stream_bytes += taken;
    // Output is summed and written before the result is looked at, so data decoded ahead of an
    // error still reaches out.
    if (produced != 0) {
      sums.crc = crc32_continue(
          sums.crc,
          std::string_view(reinterpret_cast<const char *>(h.output), produced));
      sums.total += produced;
      if (std::fwrite(h.output, 1, produced, out) != produced)
        return LZFILE_ERR_OUTPUT;
    }
    if (result != SZ_OK)
      return result;
    if (status == LZMA_STATUS_FINISHED_WITH_MARK)
      return LZFILE_OK;
    // A call that moves nothing would never end the loop.
    if (taken == 0 && produced == 0)
      return SZ_ERROR_DATA;
  }
}

// Runs right after decode_stream, with the cursor on the first byte behind the end marker. Version
// 0 has 12 trailer bytes and no member size to compare; other versions have 20.
int check_trailer(LzFileDecompress &h, std::FILE *in, InputCursor &cursor,
                  uint8_t version, const MemberSums &sums) {
  const std::size_t size = version == 0 ? kTrailerBytes : kSizedTrailerBytes;
  uint8_t trailer[kSizedTrailerBytes];
  const std::size_t have = take_bytes(h, in, cursor, trailer, size);
  // Comes before the length test, because a read error also leaves the trailer short.
  if (cursor.read_error)
    return LZFILE_ERR_INPUT;
  if (have < size)
    return LZFILE_ERR_CRC;
  if (static_cast<uint32_t>(get_le(trailer, 4)) != sums.crc)
    return LZFILE_ERR_CRC;
  if (get_le(trailer + 4, 8) != sums.total)
    return LZFILE_ERR_SIZE;
  // Rebuilt from what was consumed: 6 header bytes, a 100-byte stream and a 20-byte trailer have
  // to be recorded as 126.
  const uint64_t member_bytes = kLzipHeaderBytes + sums.stream_bytes + size;
  if (size == kSizedTrailerBytes && get_le(trailer + 12, 8) != member_bytes)
    return LZFILE_ERR_SIZE;
  return LZFILE_OK;
}

// Decodes the member whose 6 header bytes, beginning with the magic, were
// read, up to and with its trailer.
int decode_member(LzFileDecompress &h, const uint8_t *header, std::FILE *in,
                  std::FILE *out, InputCursor &cursor) {
  // The low five bits are the exponent. The upper three, with which lzip takes sixteenths off the
  // size, are ignored; the full power of two is at least as large a window.
  const unsigned exponent = header[5] & 31u;
  if (exponent < kMinDictionaryExponent || exponent > kMaxDictionaryExponent)
    return LZFILE_ERR_HEADER;

  // Builds the properties the SDK expects, a byte of 93 and the dictionary size in 4 bytes, as the
  // lzip header holds only the exponent. The limit of 29 keeps the size within those 4 bytes.
  uint8_t properties[LZMA_PROPS_SIZE];
  properties[0] = static_cast<uint8_t>(kPb * 45 + kLp * 9 + kLc);
  put_le(properties + 1, uint64_t{1} << exponent, 4);
  CLzmaDec decoder;
  LzmaDec_Construct(&decoder);
  const SRes allocated =
      LzmaDec_Allocate(&decoder, properties, LZMA_PROPS_SIZE, &h.alloc);
  if (allocated != SZ_OK)
    return allocated;
  LzmaDec_Init(&decoder);

  MemberSums sums;
  int result = decode_stream(h, decoder, in, out, cursor, sums);
  if (result == LZFILE_OK)
    result = check_trailer(h, in, cursor, header[4], sums);
  // Reached on success and on failure alike, so the dictionary is freed before the next member
  // allocates its own.
  LzmaDec_Free(&decoder, &h.alloc);
  return result;
}

bool begins_with_magic(const uint8_t *bytes, std::size_t count) {
  return count >= sizeof kMagic &&
         std::memcmp(bytes, kMagic, sizeof kMagic) == 0;
}

// Bytes after a trailer that are taken for a damaged member rather than for
// data appended to the file: a magic with one of its four bytes changed, or
// the beginning of the magic cut by the end of the file.
bool looks_like_damaged_header(const uint8_t *bytes, std::size_t count) {
  const std::size_t compared = std::min(count, sizeof kMagic);
  std::size_t matching = 0;
  for (std::size_t i = 0; i < compared; ++i)
    matching += bytes[i] == kMagic[i] ? 1 : 0;
  if (compared < sizeof kMagic)
    return matching == compared;
  return matching + 1 >= sizeof kMagic;
}

} // namespace

// Input is read in whole blocks, so afterwards in may stand well past the last member.
int lzfile_decompress_run(LzFileDecompress *handle, std::FILE *in,
                          std::FILE *out) {
  if (handle == nullptr || in == nullptr || out == nullptr)
    return LZFILE_ERR_PARAMETERS;
  InputCursor cursor;
  uint8_t header[kLzipHeaderBytes];
  std::size_t got = take_bytes(*handle, in, cursor, header, sizeof header);
  // The first header has to be complete; an empty file therefore gives LZFILE_ERR_INPUT, while
  // later on no more bytes is the normal end.
  if (cursor.read_error || got < sizeof header)
    return LZFILE_ERR_INPUT;
  if (!begins_with_magic(header, got))
    return LZFILE_ERR_HEADER;
  for (;;) {
    const int result = decode_member(*handle, header, in, out, cursor);
    if (result != LZFILE_OK)
      return result;
    got = take_bytes(*handle, in, cursor, header, sizeof header);
    if (cursor.read_error)
      return LZFILE_ERR_INPUT;
    if (got == 0)
      return LZFILE_OK;
    if (!begins_with_magic(header, got))
      return looks_like_damaged_header(header, got) ? LZFILE_ERR_HEADER
                                                    : LZFILE_OK;
    // The magic is there but the version or dictionary byte is not, so this is a cut member and
    // not appended data.
    if (got < sizeof header)
      return LZFILE_ERR_HEADER;
  }
}

int lzfile_read_stream(void *context, void *buffer, size_t *count) {
  auto *file = static_cast<std::FILE *>(context);
  *count = std::fread(buffer, 1, *count, file);
  // A short count alone is no error, as it also marks the end of the file; ferror decides.
  return std::ferror(file) ? 1 : 0;
}

// The stream may buffer, so a full count can still fail at a later flush or close, which is left
// to the stream's owner.
size_t lzfile_write_stream(void *context, const void *buffer, size_t count) {
  return std::fwrite(buffer, 1, count, static_cast<std::FILE *>(context));
}
