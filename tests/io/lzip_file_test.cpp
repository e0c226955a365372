// The lzip codec: the exact bytes of an empty member, round trips, every
// kind of damage with its result code, files of several members, short
// writes, and files written by the lzip program.
#include "io/lzip_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "util/command_output.h"

namespace {

// Level 2 gives dictionary exponent 18, or 262144 bytes, so inputs of 300000 bytes and more
// outgrow the dictionary.
constexpr uint8_t kLevel = 2;
// CRC-32, data size and member size.
constexpr std::size_t kTrailerSize = 20;

// The generator's sequence is fixed by the seed, so equal arguments give equal bytes, and a
// shorter result is the start of a longer one with the same seed. Such data hardly compresses.
std::string random_bytes(std::size_t size, uint32_t seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char &c : bytes)
    c = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// Seven repeated words make data that compresses well. The last word may run past the size, so the
// text is cut to it.
std::string text_bytes(std::size_t size) {
  static const char *const kWords[] = {"seed ", "row ",   "planter ", "field ",
                                       "map ",  "depth ", "\n"};
  std::mt19937 generator(7);
  std::string text;
  while (text.size() < size)
    text += kWords[generator() % 7];
  text.resize(size);
  return text;
}

struct MemoryInput {
  std::string bytes;
  std::size_t position = 0;
};

// The count goes in as the room in the buffer and comes out as the bytes delivered. A count of 0
// with result 0 is the end of the input; this reader never reports an error.
int read_memory(void *context, void *buffer, size_t *count) {
  auto *in = static_cast<MemoryInput *>(context);
  *count = std::min(*count, in->bytes.size() - in->position);
  std::memcpy(buffer, in->bytes.data() + in->position, *count);
  in->position += *count;
  return 0;
}

// Takes bytes until its limit, then takes fewer than given.
struct MemoryOutput {
  std::string bytes;
  std::size_t limit = std::string::npos;
};

// At most the room up to the limit is appended, so the subtraction cannot wrap. With limit 5000
// and 4990 bytes held, a write of 100 takes 10 and returns 10, which the codec must see as a
// failed write.
size_t write_memory(void *context, const void *buffer, size_t count) {
  auto *out = static_cast<MemoryOutput *>(context);
  const std::size_t taken = std::min(count, out->limit - out->bytes.size());
  out->bytes.append(static_cast<const char *>(buffer), taken);
  return taken;
}

struct Compressed {
  int result;
  std::string bytes;
  uint64_t read;
};

// The configured size is separate from the data so that a test can state a wrong one. With
// `configure` false the handle keeps its initial settings and the configured size is ignored.
Compressed compress(const std::string &data, uint64_t configured_size,
                    std::size_t output_limit = std::string::npos,
                    bool configure = true) {
  LzFileCompress *handle = lzfile_compress_create();
  if (configure)
    lzfile_compress_configure(handle, kLevel, configured_size);
  MemoryInput in{data};
  MemoryOutput out{{}, output_limit};
  const int result = lzfile_compress_run(handle, read_memory, &in, write_memory,
                                         &out, nullptr, nullptr);
  // The count must be fetched before the release, which sets the handle to null.
  const uint64_t read = lzfile_compress_bytes_read(handle);
  lzfile_compress_release(&handle);
  EXPECT_EQ(handle, nullptr);
  return {result, out.bytes, read};
}

// A failed expectation does not stop the test here: the bytes are returned even then.
std::string compress_ok(const std::string &data) {
  Compressed packed = compress(data, data.size());
  EXPECT_EQ(packed.result, 0);
  return packed.bytes;
}

// unique_ptr does not call its deleter for a null pointer, so a failed open does not reach fclose.
struct FileCloser {
  void operator()(std::FILE *file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File file_holding(const std::string &bytes) {
  File file(std::tmpfile());
  std::fwrite(bytes.data(), 1, bytes.size(), file.get());
  // C requires a reposition between writing and reading the same stream, and the decoder must
  // start at the first byte.
  std::rewind(file.get());
  return file;
}

std::string file_content(std::FILE *file) {
  std::string bytes;
  // Rewinding flushes what was written and allows reading from the start. The caller keeps
  // ownership of the file.
  std::rewind(file);
  char piece[4096];
  std::size_t n;
  while ((n = std::fread(piece, 1, sizeof piece, file)) > 0)
    bytes.append(piece, n);
  return bytes;
}

// The bytes are whatever reached the output file, also when the result is an error.
struct Decompressed {
  int result;
  std::string bytes;
};

Decompressed decompress(const std::string &packed) {
  File in = file_holding(packed);
  File out(std::tmpfile());
  LzFileDecompress *handle = lzfile_decompress_create();
  const int result = lzfile_decompress_run(handle, in.get(), out.get());
  // The decompress handle is a plain allocation given back with free, unlike the compress handle,
  // which has its own release function.
  std::free(handle);
  return {result, file_content(out.get())};
}

std::string hex(const std::string &bytes) {
  std::string text;
  char digits[3];
  for (const char c : bytes) {
    // Without the cast, a negative char would be widened to int and print as "ffffff83" instead of
    // "83". The three chars hold two digits and the terminating zero.
    std::snprintf(digits, sizeof digits, "%02x", static_cast<uint8_t>(c));
    text += digits;
  }
  return text;
}

} // namespace

TEST(LzipFileTest, AnEmptyInputIsExactlyTheThirtySixByteMember) {
  const std::string packed = compress_ok("");
  // Six header bytes, ten stream bytes and the 20-byte trailer make 36, which is 0x24 in the
  // little-endian member size. The header's 0x12 is exponent 18 of level 2. CRC and data size are
  // zero because there is no data.
  EXPECT_EQ(hex(packed), "4c5a4950"
                         "01"
                         "12"
                         "0083fffbffffc0000000"
                         "00000000"
                         "0000000000000000"
                         "2400000000000000");
  const Decompressed unpacked = decompress(packed);
  EXPECT_EQ(unpacked.result, 0);
  EXPECT_EQ(unpacked.bytes, "");
}

TEST(LzipFileTest, TheLzipProgramTestsAndUnpacksWhatIsPacked) {
  TempDir dir;
  // The second input is 370000 bytes, text followed by incompressible data, so one member has to
  // hold both kinds and be longer than its dictionary.
  const std::string inputs[] = {"", text_bytes(300000) + random_bytes(70000, 5)};
  for (const std::string &input : inputs) {
    SCOPED_TRACE(input.size());
    write_file_text(dir.file("packed.lz"), compress_ok(input));
    std::string tested;
    EXPECT_EQ(read_command_output({"lzip", "-t", dir.file("packed.lz")}, tested), 0)
        << "lzip -t refuses the member (or the lzip program is missing): " << tested;
    std::string unpacked;
    // Stops the test on failure, since the output would mean nothing then. The check of -t above
    // only records its failure, so unpacking is still tried.
    ASSERT_EQ(read_command_output({"lzip", "-d", "-c", dir.file("packed.lz")}, unpacked), 0);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing hundreds of thousands of bytes.
    EXPECT_TRUE(unpacked == input);
  }
}

TEST(LzipFileTest, TheDictionaryExponentFollowsTheLevel) {
  // These rows fit 14 + 2 * level: level 0 gives 14 (16 KiB), level 5 gives 24 (16 MiB).
  const struct {
    uint8_t level;
    uint8_t exponent;
  } kCases[] = {{0, 14}, {1, 16}, {2, 18}, {5, 24}};
  for (const auto &c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.level));
    LzFileCompress *handle = lzfile_compress_create();
    // Size 0 is the true size of the empty input. The exponent still follows the level and is not
    // reduced to suit the small input.
    lzfile_compress_configure(handle, c.level, 0);
    MemoryInput in;
    MemoryOutput out;
    ASSERT_EQ(lzfile_compress_run(handle, read_memory, &in, write_memory, &out,
                                  nullptr, nullptr),
              0);
    lzfile_compress_release(&handle);
    // Guards the access to byte 5 below, the last of the six header bytes.
    ASSERT_GE(out.bytes.size(), 6u);
    EXPECT_EQ(out.bytes.substr(0, 5), std::string("LZIP\1", 5));
    EXPECT_EQ(static_cast<uint8_t>(out.bytes[5]), c.exponent);
  }
}

TEST(LzipFileTest, InputsOfEverySizeComeBackUnchanged) {
  // 65535 and 65536 lie on both sides of a 64 KiB boundary, 1 << 20 is four times the level 2
  // dictionary, and the zeros are one long run that compresses extremely well.
  const std::vector<std::string> inputs = {"",
                                           "x",
                                           random_bytes(65535, 1),
                                           random_bytes(65536, 2),
                                           random_bytes(1 << 20, 3),
                                           text_bytes(1 << 20),
                                           std::string(300000, '\0')};
  for (const std::string &input : inputs) {
    SCOPED_TRACE(input.size());
    const std::string packed = compress_ok(input);
    const Decompressed unpacked = decompress(packed);
    EXPECT_EQ(unpacked.result, 0);
    EXPECT_TRUE(unpacked.bytes == input);
  }
}

TEST(LzipFileTest, DamageGivesItsResultCode) {
  const std::string input = text_bytes(20000);
  const std::string packed = compress_ok(input);
  // Offset of the trailer. From here the CRC takes bytes 0 to 3, the data size 4 to 11 and the
  // member size 12 to 19, which is how the cases below pick the field they damage.
  const std::size_t trailer = packed.size() - kTrailerSize;
  auto changed = [&](std::size_t at, uint8_t value) {
    std::string bytes = packed;
    bytes[at] = static_cast<char>(value);
    return bytes;
  };
  // Flipping one bit guarantees a changed byte, whatever value the packed member has there.
  auto flipped = [&](std::size_t at) {
    return changed(at, static_cast<uint8_t>(packed[at] ^ 0x01));
  };
  // The same member as version 0 writes it: no member size.
  const std::string version_0 = changed(4, 0).substr(0, packed.size() - 8);
  // The result tells how far decoding came. Fewer than six bytes is an input error, a cut stream
  // is truncated, and an incomplete trailer counts as a CRC error, even when only the last byte of
  // the member size is missing. Wrong data or member sizes give the size error. Exponent 29
  // decodes although the member was packed with 18, since a larger dictionary still covers its
  // distances; 11, 30 and 31 are refused by the header check.
  const struct {
    const char *what;
    std::string bytes;
    int result;
  } kCases[] = {
      {"fourth magic byte", changed(3, 'Q'), LZFILE_ERR_HEADER},
      {"five bytes", packed.substr(0, 5), LZFILE_ERR_INPUT},
      {"nothing", "", LZFILE_ERR_INPUT},
      {"cut in the stream", packed.substr(0, trailer / 2),
       LZFILE_ERR_TRUNCATED},
      {"header only", packed.substr(0, 6), LZFILE_ERR_TRUNCATED},
      {"cut in the trailer", packed.substr(0, trailer + 7), LZFILE_ERR_CRC},
      {"no trailer", packed.substr(0, trailer), LZFILE_ERR_CRC},
      {"CRC byte", flipped(trailer + 2), LZFILE_ERR_CRC},
      {"size byte", flipped(trailer + 4), LZFILE_ERR_SIZE},
      {"high size byte", flipped(trailer + 11), LZFILE_ERR_SIZE},
      {"member size byte", flipped(trailer + 12), LZFILE_ERR_SIZE},
      {"member size cut", packed.substr(0, packed.size() - 1), LZFILE_ERR_CRC},
      {"version 0", version_0, LZFILE_OK},
      {"version 0 with its CRC byte", version_0.substr(0, trailer + 2) +
                                           static_cast<char>(version_0[trailer + 2] ^ 0x01) +
                                           version_0.substr(trailer + 3),
       LZFILE_ERR_CRC},
      {"bytes after the member", packed + "garbage", LZFILE_OK},
      {"dictionary exponent 31", changed(5, 31), LZFILE_ERR_HEADER},
      {"dictionary exponent 30", changed(5, 30), LZFILE_ERR_HEADER},
      {"dictionary exponent 11", changed(5, 11), LZFILE_ERR_HEADER},
      {"dictionary exponent 29", changed(5, 29), LZFILE_OK},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decompress(c.bytes).result, c.result);
  }
}

TEST(LzipFileTest, BytesAfterAMemberAreAMemberTrailingDataOrDamage) {
  const std::string first_input = text_bytes(20000);
  const std::string second_input = random_bytes(70000, 6);
  const std::string first = compress_ok(first_input);
  const std::string second = compress_ok(second_input);
  const std::string empty = compress_ok("");
  std::string second_bad_crc = second;
  // Flips the first CRC byte of the second member, leaving its stream and sizes intact.
  second_bad_crc[second.size() - kTrailerSize] ^= 0x01;
  // What follows a good member is ignored when it does not resemble the magic, such as "\n" or
  // "trailing data". It is a damaged member when it nearly matches, like "LZIQ" or "MZIP", or when
  // it ends inside the magic or header, like "L" or "LZI". After a complete header, damage gives
  // the same codes as in a first member.
  const struct {
    const char *what;
    std::string after;
    int result;
    std::string output; // of a good decode
  } kCases[] = {
      {"a second member", second, LZFILE_OK, first_input + second_input},
      {"an empty member", empty, LZFILE_OK, first_input},
      {"three members", second + first, LZFILE_OK,
       first_input + second_input + first_input},
      {"a member, then other bytes", second + "trailing data", LZFILE_OK,
       first_input + second_input},
      {"other bytes", "trailing data", LZFILE_OK, first_input},
      {"one byte", "\n", LZFILE_OK, first_input},
      {"a magic with one byte changed", "LZIQ" + second.substr(4),
       LZFILE_ERR_HEADER, ""},
      {"a magic with its first byte changed", "MZIP" + second.substr(4),
       LZFILE_ERR_HEADER, ""},
      {"the magic cut", "LZI", LZFILE_ERR_HEADER, ""},
      {"its first byte", "L", LZFILE_ERR_HEADER, ""},
      {"the magic alone", "LZIP", LZFILE_ERR_HEADER, ""},
      {"a header cut", second.substr(0, 5), LZFILE_ERR_HEADER, ""},
      {"a dictionary out of range", "LZIP\0\x1f" + second.substr(6),
       LZFILE_ERR_HEADER, ""},
      {"a member cut in its stream", second.substr(0, second.size() / 2),
       LZFILE_ERR_TRUNCATED, ""},
      {"a member cut in its trailer", second.substr(0, second.size() - 3),
       LZFILE_ERR_CRC, ""},
      {"a member with a wrong CRC", second_bad_crc, LZFILE_ERR_CRC, ""},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.what);
    // The first member is intact in each case, so an error can come only from what follows it.
    const Decompressed unpacked = decompress(first + c.after);
    EXPECT_EQ(unpacked.result, c.result);
    // Output is compared for good decodes only; the rows with an error leave their output empty.
    if (c.result == LZFILE_OK) {
      EXPECT_TRUE(unpacked.bytes == c.output);
    }
  }
}

TEST(LzipFileTest, ChangedStreamBytesNeverDecodeAsGood) {
  const std::string packed = compress_ok(text_bytes(5000));
  // Starts behind the six header bytes and stops before the trailer, so that only the stream is
  // damaged. Every seventh byte is tried to limit the number of decodes.
  for (std::size_t at = 6; at < packed.size() - kTrailerSize; at += 7) {
    std::string bytes = packed;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
    // Any error will do: damage may break the decoding itself or show up only in the trailer
    // checks.
    EXPECT_NE(decompress(bytes).result, 0) << at;
  }
}

TEST(LzipFileTest, AConfiguredSizeOtherThanTheBytesReadFailsTheDecode) {
  const std::string input = text_bytes(1000);
  // States 1001 bytes for an input of 1000. The compressor does not object, and the wrong size
  // surfaces only when the member is decoded.
  const Compressed packed = compress(input, input.size() + 1);
  ASSERT_EQ(packed.result, 0);
  EXPECT_EQ(packed.read, input.size());
  const Decompressed unpacked = decompress(packed.bytes);
  EXPECT_EQ(unpacked.result, LZFILE_ERR_SIZE);
  // All the data is written before the size check fails, so a caller must go by the result and not
  // by the presence of output.
  EXPECT_EQ(unpacked.bytes, input);
}

TEST(LzipFileTest,
     AnEndMarkerAtTheEndOfAnInputBlockFindsItsTrailerInTheNextRead) {
  // Incompressible input: the member grows with it byte for byte, so a few
  // corrections put the end of the stream into the block's last bytes.
  constexpr std::size_t kBlock = 65536;
  // Starts at 63536 bytes, near enough to the block size for the corrections below to settle.
  std::size_t length = kBlock - 2000;
  std::string packed;
  for (int attempt = 0; attempt < 20; ++attempt) {
    packed = compress_ok(random_bytes(length, 11));
    const std::size_t stream_end = packed.size() - kTrailerSize;
    // Accepts stream ends from 65517 to 65536. The 20-byte trailer then runs past the block: at
    // 65536 it lies wholly in the next read, at 65517 only its last byte does.
    if (stream_end <= kBlock && stream_end > kBlock - kTrailerSize)
      break;
    // Aims for a stream end at 65530, the middle of the accepted range. An end at 64500 adds 1030
    // bytes. For an end beyond 65530 the unsigned difference wraps, and adding it wraps back,
    // which shortens the input: 65600 takes off 70.
    length += (kBlock - 6) - stream_end;
  }
  const std::size_t stream_end = packed.size() - kTrailerSize;
  // The loop can also run out of attempts. These two checks stop the test then, as a trailer
  // inside one block would not exercise the case.
  ASSERT_LE(stream_end, kBlock);
  ASSERT_GT(stream_end, kBlock - kTrailerSize);
  const Decompressed unpacked = decompress(packed);
  EXPECT_EQ(unpacked.result, 0);
  // The loop breaks before changing the length, so the same length and seed give back the input
  // that was packed.
  EXPECT_TRUE(unpacked.bytes == random_bytes(length, 11));
}

TEST(LzipFileTest, AShortWriteAnywhereIsAnOutputError) {
  const std::string input = random_bytes(100000, 5);
  const std::size_t full = compress_ok(input).size();
  // The limits fall before the first byte, inside the magic, right after the header, in the
  // stream, before the trailer, before the member size and before the last byte. All are below the
  // full size, so some write must come up short.
  const std::size_t kLimits[] = {0, 3, 6, 5000, full - kTrailerSize, full - 8, full - 1};
  for (const std::size_t limit : kLimits) {
    SCOPED_TRACE(limit);
    EXPECT_EQ(compress(input, input.size(), limit).result, LZFILE_ERR_OUTPUT);
  }
}

TEST(LzipFileTest, ADecodeIntoAFullDriveIsAnOutputError) {
  // On Linux, writes to /dev/full fail with "no space left on device".
  File out(std::fopen("/dev/full", "wb"));
  ASSERT_NE(out, nullptr);
  // Without buffering the failure reaches the write call itself. The ten bytes would otherwise
  // wait in the stdio buffer and fail only at a flush or close. The mode must be set before any
  // other use of the stream.
  std::setvbuf(out.get(), nullptr, _IONBF, 0);
  File in = file_holding(compress_ok("some bytes"));
  LzFileDecompress *handle = lzfile_decompress_create();
  EXPECT_EQ(lzfile_decompress_run(handle, in.get(), out.get()),
            LZFILE_ERR_OUTPUT);
  std::free(handle);
}

TEST(LzipFileTest, MissingHandleCallbackOrStreamIsAParameterError) {
  MemoryInput in;
  MemoryOutput out;
  EXPECT_EQ(lzfile_compress_run(nullptr, read_memory, &in, write_memory, &out,
                                nullptr, nullptr),
            LZFILE_ERR_PARAMETERS);
  LzFileCompress *handle = lzfile_compress_create();
  // The handle is valid here, so the missing read callback alone must cause the error.
  EXPECT_EQ(lzfile_compress_run(handle, nullptr, &in, write_memory, &out,
                                nullptr, nullptr),
            LZFILE_ERR_PARAMETERS);
  lzfile_compress_release(&handle);
  File file = file_holding("");
  // One file can serve as input and output because the null handle is refused.
  EXPECT_EQ(lzfile_decompress_run(nullptr, file.get(), file.get()),
            LZFILE_ERR_PARAMETERS);
}

TEST(LzipFileTest,
     AnUnconfiguredHandleWritesTheThirteenByteHeaderAndNoTrailer) {
  // The configure call is skipped, so the size 0 given here reaches no handle.
  const Compressed packed = compress("abc", 0, std::string::npos, false);
  ASSERT_EQ(packed.result, 0);
  // The header alone is 13 bytes: one, then four for the dictionary size, then eight for the data
  // size. More than that shows that a stream follows.
  ASSERT_GT(packed.bytes.size(), 13u);
  // Level 5: dictionary 2^24; the size unknown.
  EXPECT_EQ(hex(packed.bytes.substr(0, 13)), "5d"
                                             "00000001"
                                             "ffffffffffffffff");
}

TEST(LzipFileTest, ProgressIsReportedWithTheBytesSoFar) {
  struct Seen {
    int calls = 0;
    uint64_t last_in = 0;
  } seen;
  const std::string input = random_bytes(1 << 20, 9);
  LzFileCompress *handle = lzfile_compress_create();
  lzfile_compress_configure(handle, kLevel, input.size());
  MemoryInput in{input};
  MemoryOutput out;
  // A lambda without captures converts to a plain function pointer, so its state has to travel
  // through the context.
  auto progress = [](void *context, uint64_t in_size, uint64_t) {
    auto *s = static_cast<Seen *>(context);
    ++s->calls;
    // Equal counts are allowed, since two reports may come without new input between them.
    EXPECT_GE(in_size, s->last_in);
    s->last_in = in_size;
  };
  EXPECT_EQ(lzfile_compress_run(handle, read_memory, &in, write_memory, &out,
                                progress, &seen),
            0);
  lzfile_compress_release(&handle);
  EXPECT_GT(seen.calls, 1);
  // The last report need not cover the whole input, so only the upper bound is checked.
  EXPECT_LE(seen.last_in, input.size());
}

TEST(LzipFileTest, MembersOfTheLzipProgramDecode) {
  TempDir dir;
  const std::string input = text_bytes(300000) + random_bytes(70000, 4);
  write_file_text(dir.file("sample.dat"), input);
  // The decoder must also take members packed with settings other than those of this codec's own
  // compressor, from the fastest level to the strongest.
  for (const char *level : {"-0", "-2", "-9"}) {
    SCOPED_TRACE(level);
    std::string packed;
    ASSERT_EQ(read_command_output({"lzip", level, "-c", dir.file("sample.dat")},
                                  packed),
              0)
        << "the lzip program is missing (tools/install-deps installs it)";
    const Decompressed unpacked = decompress(packed);
    EXPECT_EQ(unpacked.result, 0);
    EXPECT_TRUE(unpacked.bytes == input);
  }
}

TEST(LzipFileTest, FilesOfSeveralMembersOfTheLzipProgramDecodeWhole) {
  TempDir dir;
  // Incompressible, so that members of 1 MiB hold less than the input.
  const std::string first = random_bytes(3000127, 12);
  const std::string second = random_bytes(150000, 8);
  write_file_text(dir.file("first.dat"), first);
  write_file_text(dir.file("second.dat"), second);
  // lzip names its output by adding ".lz" to the input's name; the script of the second case reads
  // these files back.
  const std::string first_lz = dir.file("first.dat.lz");
  const std::string second_lz = dir.file("second.dat.lz");
  // The first case splits one input into members: 3000127 incompressible bytes need at least three
  // of 1 MiB. The second joins two separately packed files, where -k keeps the inputs from being
  // deleted.
  const struct {
    const char *what;
    std::string script;
    std::string output;
  } kCases[] = {
      {"members of 1 MiB",
       "lzip -2 -b 1MiB -c '" + dir.file("first.dat") + "'", first},
      {"two files concatenated",
       "lzip -2 -k '" + dir.file("first.dat") + "' '" + dir.file("second.dat") +
           "' && cat '" + first_lz + "' '" + second_lz + "'",
       first + second},
  };
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.what);
    // lzip does not overwrite an existing output file without being forced, so leftovers must go
    // first. Removing a missing file is no error.
    std::filesystem::remove(first_lz);
    std::filesystem::remove(second_lz);
    std::string packed;
    // A shell is needed for the "&&" and the quotes around the paths.
    ASSERT_EQ(read_command_output({"sh", "-c", c.script}, packed), 0)
        << "the lzip program is missing (tools/install-deps installs it)";
    const Decompressed unpacked = decompress(packed);
    EXPECT_EQ(unpacked.result, 0);
    // Checked apart from the content so that a failure shows how much came out: 3000127 instead of
    // 3150127 would mean the second member was dropped.
    EXPECT_EQ(unpacked.bytes.size(), c.output.size());
    EXPECT_TRUE(unpacked.bytes == c.output);
  }
}
