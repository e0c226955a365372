// The WAVE reader on good and damaged files, and the header of recordings.
#include "audio/wave_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/allocation_probe.h"
#include "support/debug_log_lines.h"
#include "wave_bytes.h"

namespace {

using Lines = std::vector<std::string>;

// The tests build WAVE files in memory, some of them damaged, and read_bytes() passes each through
// a temporary file to the reader. The result holds the reader's return value, the sound and the
// log lines, so a test can check that a bad file is refused with exactly its message. The return
// value is true once a usable format and a data chunk were found, even when the data turn out
// short. The last test covers the other direction, the header written for recordings.
struct ReadResult {
  bool reached = false;
  WaveSound sound;
  Lines lines;
};

// Reads bytes as the file "test.wav".
ReadResult read_bytes(const Bytes& bytes) {
  // Drops older lines, so that result.lines holds only what this read logged.
  take_log_lines();
  ReadResult result;
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  // The expectation above only records the failure and goes on, so the null stream has to be
  // caught here.
  if (file == nullptr) return result;
  if (!bytes.empty()) {
    EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
  }
  // The stream is now at its end; C also requires repositioning between writing and reading the
  // same stream.
  std::rewind(file);
  result.reached = read_wave(file, "test.wav", &result.sound);
  std::fclose(file);
  result.lines = take_log_lines();
  return result;
}

void expect_format(const PcmFormat& format, int32_t sample_format, int32_t channels, int32_t rate) {
  EXPECT_EQ(format.sample_format, sample_format);
  EXPECT_EQ(format.channels, channels);
  EXPECT_EQ(format.rate, rate);
}

TEST(WaveFileTest, ReadsTheFormatsAndSkipsOtherChunks) {
  struct Case {
    const char* what;
    Bytes file;
    int32_t sample_format;
    int32_t channels;
    int32_t rate;
    Bytes data;
  };
  const Bytes four = {1, 2, 3, 4};
  const Bytes eight = {1, 2, 3, 4, 5, 6, 7, 8};
  // The record takes 40 bytes and the 10 added ones make the chunk 50 long; the reader has to skip
  // them to find the data chunk.
  Bytes long_format = extensible_format(3, 2, 48000, 32);
  long_format.insert(long_format.end(), 10, 0xEE);  // past the record: skipped
  Bytes odd_data_last = riff({chunk("fmt ", format_of(1, 1, 8000, 8)), chunk("data", {7, 8, 9})});
  // The RIFF size still counts the removed byte, so the file is one byte shorter than it claims
  // and must be accepted all the same.
  odd_data_last.pop_back();  // its pad byte
  // The width of 24-bit samples comes from the block size divided by the channels: 6 / 2 is 3
  // bytes and 8 / 2 is 4. The 8 data bytes are no multiple of 6, yet all are kept.
  const Case cases[] = {
      {"8-bit mono", pcm_file(1, 8000, 8, four), kSampleFormatU8, 1, 8000, four},
      {"16-bit stereo", pcm_file(2, 44100, 16, eight), kSampleFormatS16, 2, 44100, eight},
      {"24 bits in 3 bytes", riff({chunk("fmt ", format_record(1, 2, 48000, 6, 24)), chunk("data", eight)}),
       kSampleFormatS24In3, 2, 48000, eight},
      {"24 bits in 4 bytes", riff({chunk("fmt ", format_record(1, 2, 48000, 8, 24)), chunk("data", eight)}),
       kSampleFormatS24In4, 2, 48000, eight},
      {"32-bit PCM", pcm_file(1, 8000, 32, four), kSampleFormatS32, 1, 8000, four},
      {"32-bit float", riff({chunk("fmt ", format_of(3, 1, 8000, 32)), chunk("data", four)}), kSampleFormatFloat, 1,
       8000, four},
      {"the float tag does not restrict 16 bits", riff({chunk("fmt ", format_of(3, 1, 8000, 16)), chunk("data", four)}),
       kSampleFormatS16, 1, 8000, four},
      {"extensible float", riff({chunk("fmt ", extensible_format(3, 2, 48000, 32)), chunk("data", eight)}),
       kSampleFormatFloat, 2, 48000, eight},
      {"extensible PCM", riff({chunk("fmt ", extensible_format(1, 2, 22050, 16)), chunk("data", eight)}),
       kSampleFormatS16, 2, 22050, eight},
      {"format chunk longer than its record", riff({chunk("fmt ", long_format), chunk("data", eight)}),
       kSampleFormatFloat, 2, 48000, eight},
      {"chunks of odd size around the format chunk",
       riff({chunk("LIST", {'a', 'b', 'c'}), chunk("fmt ", format_of(1, 1, 8000, 8)), chunk("fact", {1}),
             chunk("data", four)}),
       kSampleFormatU8, 1, 8000, four},
      {"odd data chunk last, without its pad byte", odd_data_last, kSampleFormatU8, 1, 8000, {7, 8, 9}},
      {"empty data chunk", pcm_file(1, 8000, 16, {}), kSampleFormatS16, 1, 8000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReadResult result = read_bytes(c.file);
    EXPECT_TRUE(result.reached);
    expect_format(result.sound.format, c.sample_format, c.channels, c.rate);
    EXPECT_EQ(result.sound.data_size, c.data.size());
    EXPECT_EQ(result.sound.data, c.data);
    // A good file logs nothing, not even for skipped chunks or an empty data chunk.
    EXPECT_EQ(result.lines, Lines{});
  }
}

TEST(WaveFileTest, RefusesDamagedHeadersAndChunksWithTheirMessage) {
  struct Case {
    const char* what;
    Bytes file;
    std::string line;
  };
  const Bytes fmt8 = chunk("fmt ", format_of(1, 1, 8000, 8));
  const Bytes data = chunk("data", {1, 2});
  Bytes short_format = format_of(1, 1, 8000, 8);
  // Two bytes short of the 16 that every format record needs.
  short_format.resize(14);
  Bytes short_extensible = format_of(0xFFFE, 2, 8000, 16);
  // Long enough for the plain record, but its tag demands the 40 bytes of the extensible one.
  short_extensible.resize(18);
  Bytes cut_header = pcm_file(1, 8000, 8, {1, 2});
  // The file header has 12 bytes, so this cuts off its last one.
  cut_header.resize(11);
  // The magic is printed as a number read low byte first: RIFX has the bytes 52 49 46 58 and shows
  // as 58464952. A data chunk before the format is skipped like any other, so that file fails only
  // later, when the search for data after the format reaches the end.
  const Case cases[] = {
      {"empty", {}, "Error reading wave file header from test.wav\n"},
      {"header cut short", cut_header, "Error reading wave file header from test.wav\n"},
      {"other magic", chunk("RIFX", {'W', 'A', 'V', 'E'}),
       "Error in wave file header from test.wav (magic = 58464952, type = 45564157)\n"},
      {"not WAVE", chunk("RIFF", {'A', 'V', 'I', ' '}),
       "Error in wave file header from test.wav (magic = 46464952, type = 20495641)\n"},
      {"no chunk", riff({}), "Error reading wave file chunk header from test.wav\n"},
      {"chunk header cut short", riff({Bytes{'f', 'm', 't', ' ', 16}}),
       "Error reading wave file chunk header from test.wav\n"},
      {"chunk past the end", riff({chunk("LIST", {1, 2}, 1000), fmt8, data}),
       "Error reading wave file chunk header data from test.wav\n"},
      {"huge chunk size", riff({chunk("LIST", {}, 0xFFFFFFFF), fmt8, data}),
       "Error reading wave file chunk header data from test.wav\n"},
      {"format chunk past the end", riff({chunk("fmt ", format_of(1, 1, 8000, 8), 40)}),
       "Error reading wave file chunk header data from test.wav\n"},
      {"short format record", riff({chunk("fmt ", short_format), data}),
       "Insufficient wave format data from test.wav (14 != 16)\n"},
      {"short extensible record", riff({chunk("fmt ", short_extensible), data}),
       "Insufficient wave format extensible data from test.wav (18 != 40)\n"},
      {"other sub-format GUID", riff({chunk("fmt ", extensible_format(1, 2, 8000, 16, 0x72)), data}),
       "Invlalid wave format extensible GUID tag from test.wav\n"},
      {"ADPCM", riff({chunk("fmt ", format_of(2, 1, 8000, 4)), data}),
       "Wave file format (0002) from test.wav is not supported\n"},
      {"extensible ADPCM", riff({chunk("fmt ", extensible_format(2, 1, 8000, 4)), data}),
       "Wave file format (0002) from test.wav is not supported\n"},
      {"no channels", riff({chunk("fmt ", format_record(1, 0, 8000, 0, 8)), data}),
       "Wave file channel count (0000) from test.wav is not supported\n"},
      {"24 bits in 5 bytes", riff({chunk("fmt ", format_record(1, 2, 8000, 10, 24)), data}),
       "Wave file test.wav is not supported:  24 bits/sample, 10 bytes/sample, 2 channels\n"},
      {"12 bits", riff({chunk("fmt ", format_of(1, 1, 8000, 12)), data}),
       "Wave file test.wav is not supported:  12 bits/sample\n"},
      {"no data chunk", riff({fmt8}), "Error reading wave file chunk header from test.wav while searching for data\n"},
      {"data before the format", riff({data, fmt8}),
       "Error reading wave file chunk header from test.wav while searching for data\n"},
      {"chunk past the end before the data", riff({fmt8, chunk("LIST", {1}, 1000), data}),
       "Error reading wave file chunk header data from test.wav while searching for data\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReadResult result = read_bytes(c.file);
    EXPECT_FALSE(result.reached);
    // A refused file must not leave sample bytes behind in the sound.
    EXPECT_TRUE(result.sound.data.empty());
    EXPECT_EQ(result.lines, Lines{c.line});
  }
}

TEST(WaveFileTest, ALongOrShortDataChunkKeepsWhatFitsAndWasRead) {
  struct Case {
    const char* what;
    Bytes file;
    uint32_t data_size;
    std::size_t data_length;
    Lines lines;
  };
  const Bytes fmt8 = chunk("fmt ", format_of(1, 1, 8000, 8));
  // The limit is 2097152 bytes, or 2 MiB. data_size is the declared size after the limit, while
  // the vector holds only what was read: a chunk that declares 10 bytes and has 4 gives 10 and 4.
  // A declared 0x7FFFFFF0 with 4 bytes is first limited and then found short, which logs two
  // lines.
  const Case cases[] = {
      {"too long",
       riff({fmt8, chunk("data", Bytes(3000000, 0x11))}),
       2097152,
       2097152,
       {"Wave file test.wav is too long (3000000 bytes), limiting to 2097152 bytes\n"}},
      {"ended early",
       riff({fmt8, chunk("data", {1, 2, 3, 4}, 10)}),
       10,
       4,
       {"Wave file test.wav ended early (4 bytes, expected 10)\n"}},
      {"no data at all", riff({fmt8, chunk("data", {}, 10)}), 10, 0, {"Error reading data from test.wav\n"}},
      {"huge size, few bytes",
       riff({fmt8, chunk("data", {1, 2, 3, 4}, 0x7FFFFFF0)}),
       2097152,
       4,
       {"Wave file test.wav is too long (2147483632 bytes), limiting to 2097152 bytes\n",
        "Wave file test.wav ended early (4 bytes, expected 2097152)\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReadResult result = read_bytes(c.file);
    // Short data is no refusal; even a data chunk without any bytes counts as reached.
    EXPECT_TRUE(result.reached);
    EXPECT_EQ(result.sound.data_size, c.data_size);
    ASSERT_EQ(result.sound.data.size(), c.data_length);
    if (c.data_length > 0) {
      // The data begin at byte 44: 12 of the file header, 24 of the format chunk and 8 of the data
      // chunk's header. The case without data ends there, hence the condition above.
      EXPECT_EQ(result.sound.data.front(), c.file[44]);
    }
    EXPECT_EQ(result.lines, c.lines);
  }
}

TEST(WaveFileTest, DeclaredSizesAreNeverAllocated) {
  // The chunks declare 2 to 4 GiB but carry a few bytes at most, placed before the format, as the
  // data and between the two.
  const Bytes files[] = {
      riff({chunk("LIST", {}, 0xFFFFFFF0), chunk("fmt ", format_of(1, 1, 8000, 8))}),
      riff({chunk("fmt ", format_of(1, 1, 8000, 8)), chunk("data", {1, 2, 3, 4}, 0x7FFFFFF0)}),
      riff({chunk("fmt ", format_of(1, 1, 8000, 8)), chunk("LIST", {}, 0x7FFFFFF0), chunk("data", {1, 2})}),
  };
  for (const Bytes& file : files) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    std::fwrite(file.data(), 1, file.size(), stream);
    std::rewind(stream);
    WaveSound sound;
    {
      // The inner block limits the probe to the read and its check.
      const AllocationProbe probe;
      read_wave(stream, "test.wav", &sound);
      // The bound is 64 KiB, far below the 2 MiB limit for data, so it is not enough to cap the
      // declared size and reserve that much: memory has to follow the bytes really read.
      EXPECT_LT(probe.largest(), 65536u);
    }
    std::fclose(stream);
  }
  // These reads log errors that are not compared here; they are dropped so they do not remain for
  // a later test.
  take_log_lines();
}

TEST(WaveFileTest, EveryCutOfAGoodFileKeepsAtMostItsBytes) {
  const Bytes samples = {1, 2, 3, 4, 5, 6, 7, 8};
  // The 62 bytes are 12 of file header, 10 of the LIST chunk with its pad byte, 24 of the format
  // chunk, 8 of the data header and 8 samples.
  const Bytes file = riff({chunk("LIST", {'x'}), chunk("fmt ", format_of(1, 2, 8000, 16)), chunk("data", samples)});
  const std::size_t data_start = file.size() - samples.size();
  // Stops one byte before the full size, since the complete file would log nothing and break the
  // check for one line.
  for (std::size_t size = 0; size < file.size(); ++size) {
    SCOPED_TRACE(size);
    const ReadResult result = read_bytes(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size)));
    EXPECT_EQ(result.reached, size >= data_start);
    // Before the data start both ends of the range are equal and it is empty. A cut at 57 gives
    // bytes 54 to 56, the samples 1, 2 and 3.
    EXPECT_EQ(result.sound.data, Bytes(file.begin() + static_cast<std::ptrdiff_t>(std::min(size, data_start)),
                                       file.begin() + static_cast<std::ptrdiff_t>(size)));
    EXPECT_EQ(result.lines.size(), 1u);
  }
}

TEST(WaveFileTest, TheRecordingHeaderDescribesItsFormat) {
  // The RIFF size 42 is the 36 header bytes after that field plus 6 of data. 0x1F40 is the rate
  // 8000 and 0x3E80 the 16000 bytes per second of 2-byte mono samples.
  const Bytes pcm_header = {'R', 'I', 'F', 'F', 42, 0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
                            ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x40, 0x1F, 0,   0,   0x80, 0x3E,
                            0,   0,   2,   0,   16, 0, 'd', 'a', 't', 'a',  6,    0,   0,   0};
  EXPECT_EQ(wave_header({kSampleFormatS16, 1, 8000}, 16, 6), pcm_header);

  struct Case {
    const char* what;
    PcmFormat format;
    int32_t bits;
    uint16_t tag;
    uint32_t byte_rate;
    uint16_t block_align;
  };
  // The byte rate is the rate times the stored block size. With 40000 channels of 2 bytes the
  // block would be 80000, which leaves 14464 in 16 bits, and the byte rate uses this reduced
  // value.
  const Case cases[] = {
      {"float: tag 3", {kSampleFormatFloat, 2, 48000}, 32, 3, 384000, 8},
      {"24 bits in 3 bytes", {kSampleFormatS24In3, 2, 44100}, 24, 1, 264600, 6},
      {"block align truncated to 16 bits", {kSampleFormatS16, 40000, 8000}, 16, 1, 8000u * 14464, 14464},
  };
  // Reads the fields byte by byte, low byte first, so the check does not depend on the byte order
  // of the machine.
  const auto u16 = [](const Bytes& bytes, std::size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
  };
  const auto u32 = [&u16](const Bytes& bytes, std::size_t at) {
    return static_cast<uint32_t>(u16(bytes, at)) | static_cast<uint32_t>(u16(bytes, at + 2)) << 16;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes header = wave_header(c.format, c.bits, 0);
    ASSERT_EQ(header.size(), kWaveHeaderBytes);
    // With no data the size is the 44 header bytes less the 8 of the RIFF id and the size field
    // itself.
    EXPECT_EQ(u32(header, 4), 36u);
    EXPECT_EQ(u16(header, 20), c.tag);
    EXPECT_EQ(u16(header, 22), static_cast<uint16_t>(c.format.channels));
    EXPECT_EQ(u32(header, 24), static_cast<uint32_t>(c.format.rate));
    EXPECT_EQ(u32(header, 28), c.byte_rate);
    EXPECT_EQ(u16(header, 32), c.block_align);
    EXPECT_EQ(u16(header, 34), c.bits);
    EXPECT_EQ(u32(header, 40), 0u);
  }
}

}  // namespace
