// The WAV reader on good and damaged bytes, and the header the recorder writes.
#include "audio/wave_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "wave_bytes.h"

namespace {

std::string as_text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(WaveFileTest, ReadsPcmFilesAndSkipsOtherChunks) {
  struct Case {
    const char* what;
    Bytes file;
    WaveFormat format;
    Bytes samples;
  };
  const Bytes mono8 = {0x80, 0x7F, 0x00};
  const Bytes stereo16 = {1, 2, 3, 4, 5, 6, 7, 8};
  Bytes extended_format = pcm_format(2, 44100, 16);
  extended_format.insert(extended_format.end(), {0, 0});  // the size of an empty extension
  Bytes with_trailer = riff({chunk("fmt ", pcm_format(1, 8000, 8)), chunk("data", mono8)});
  with_trailer.insert(with_trailer.end(), {'j', 'u', 'n', 'k'});  // past the RIFF size: ignored
  Bytes no_pad = riff({chunk("fmt ", pcm_format(1, 8000, 8)), chunk("data", mono8)});
  no_pad.pop_back();
  no_pad[4] -= 1;  // the RIFF size without the pad byte

  const Case cases[] = {
      {"8-bit mono", riff({chunk("fmt ", pcm_format(1, 8000, 8)), chunk("data", mono8)}), {1, 8000, 8}, mono8},
      {"16-bit stereo",
       riff({chunk("fmt ", pcm_format(2, 44100, 16)), chunk("data", stereo16)}),
       {2, 44100, 16},
       stereo16},
      {"odd chunk and its pad byte before the data",
       riff({chunk("fmt ", pcm_format(1, 8000, 8)), chunk("LIST", {'a', 'b', 'c'}), chunk("data", mono8)}),
       {1, 8000, 8},
       mono8},
      {"odd data chunk last without its pad byte", no_pad, {1, 8000, 8}, mono8},
      {"format chunk with an extension",
       riff({chunk("fmt ", extended_format), chunk("data", stereo16)}),
       {2, 44100, 16},
       stereo16},
      {"no samples", riff({chunk("fmt ", pcm_format(1, 8000, 16)), chunk("data", {})}), {1, 8000, 16}, {}},
      {"chunks after the data",
       riff({chunk("fmt ", pcm_format(1, 8000, 8)), chunk("data", mono8), chunk("junk", {1})}),
       {1, 8000, 8},
       mono8},
      {"bytes after the RIFF size", with_trailer, {1, 8000, 8}, mono8},
      {"highest rate", riff({chunk("fmt ", pcm_format(1, 192000, 8)), chunk("data", mono8)}), {1, 192000, 8}, mono8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    const std::optional<WaveSound> sound = parse_wave(c.file, &error);
    ASSERT_TRUE(sound.has_value()) << error;
    EXPECT_EQ(sound->format, c.format);
    EXPECT_EQ(sound->samples, c.samples);
  }
}

TEST(WaveFileTest, RefusesDamagedFiles) {
  struct Case {
    const char* what;
    Bytes file;
    const char* error;
  };
  const Bytes fmt8 = chunk("fmt ", pcm_format(1, 8000, 8));
  const Bytes data = chunk("data", {1, 2});
  Bytes short_format = pcm_format(1, 8000, 8);
  short_format.resize(14);
  const Case cases[] = {
      {"empty", {}, "not a RIFF/WAVE file"},
      {"other magic", chunk("RIFX", {'W', 'A', 'V', 'E'}), "not a RIFF/WAVE file"},
      {"not WAVE", chunk("RIFF", {'A', 'V', 'I', ' '}), "not a RIFF/WAVE file"},
      {"RIFF size past the end", riff({fmt8, data}, 1000), "RIFF size 1000 does not fit the file"},
      {"RIFF size below WAVE", riff({fmt8, data}, 3), "RIFF size 3 does not fit the file"},
      {"huge RIFF size", riff({fmt8, data}, 0xFFFFFFFF), "RIFF size 4294967295 does not fit the file"},
      {"chunk size past the end", riff({fmt8, chunk("data", {1, 2}, 3)}), "chunk \"data\" runs past the end"},
      {"huge chunk size", riff({chunk("LIST", {}, 0xFFFFFFF8), data}), "chunk \"LIST\" runs past the end"},
      {"short format chunk", riff({chunk("fmt ", short_format), data}), "format chunk too short"},
      {"not PCM", riff({chunk("fmt ", format_body(3, 1, 8000, 32000, 4, 32)), data}), "not PCM (format 3)"},
      {"no channels", riff({chunk("fmt ", format_body(1, 0, 8000, 0, 0, 8)), data}),
       "unsupported channels, rate or sample size"},
      {"three channels", riff({chunk("fmt ", pcm_format(3, 8000, 8)), data}),
       "unsupported channels, rate or sample size"},
      {"24-bit samples", riff({chunk("fmt ", pcm_format(1, 8000, 24)), data}),
       "unsupported channels, rate or sample size"},
      {"rate 0", riff({chunk("fmt ", pcm_format(1, 0, 8)), data}), "unsupported channels, rate or sample size"},
      {"rate above the highest", riff({chunk("fmt ", pcm_format(1, 192001, 8)), data}),
       "unsupported channels, rate or sample size"},
      {"wrong block size", riff({chunk("fmt ", format_body(1, 2, 8000, 32000, 2, 16)), data}),
       "block size or byte rate does not match the format"},
      {"wrong byte rate", riff({chunk("fmt ", format_body(1, 1, 8000, 8001, 1, 8)), data}),
       "block size or byte rate does not match the format"},
      {"data before format", riff({data, fmt8}), "data chunk before the format chunk"},
      {"second format chunk", riff({fmt8, fmt8, data}), "second format chunk"},
      {"data ends inside a frame", riff({chunk("fmt ", pcm_format(2, 8000, 16)), chunk("data", {1, 2, 3, 4, 5, 6})}),
       "data chunk ends inside a frame"},
      {"no data chunk", riff({fmt8}), "no data chunk"},
      {"no format chunk", riff({chunk("LIST", {})}), "no format chunk"},
      {"chunk header cut short", riff({fmt8, Bytes{'d', 'a', 't', 'a', 2}}), "no data chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(parse_wave(c.file, &error).has_value());
    EXPECT_EQ(error, c.error);
  }
}

TEST(WaveFileTest, EveryCutOfAGoodFileIsRefused) {
  const Bytes file = riff({chunk("fmt ", pcm_format(2, 8000, 16)), chunk("LIST", {'x'}), chunk("data", Bytes(8, 7))});
  ASSERT_TRUE(parse_wave(file, nullptr).has_value());
  for (std::size_t size = 0; size < file.size(); ++size) {
    SCOPED_TRACE(size);
    std::string error;
    EXPECT_FALSE(parse_wave(std::span<const uint8_t>(file.data(), size), &error).has_value());
    EXPECT_FALSE(error.empty());
  }
}

TEST(WaveFileTest, HeaderDescribesTheSamplesAndReadsBack) {
  const WaveFormat format{1, 8000, 16};
  const Bytes header = wave_header(format, 6);
  Bytes expected = {'R', 'I', 'F', 'F', 42, 0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
                    ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x40, 0x1F, 0,   0,   0x80, 0x3E,
                    0,   0,   2,   0,   16, 0, 'd', 'a', 't', 'a',  6,    0,   0,   0};
  EXPECT_EQ(header, expected);

  const WaveFormat formats[] = {{1, 8000, 16}, {2, 44100, 16}, {1, 11025, 8}, {2, 192000, 8}};
  for (const WaveFormat& f : formats) {
    SCOPED_TRACE(f.sample_rate);
    const Bytes samples(f.block_align() * 5, 0x5A);
    const std::optional<WaveSound> sound = parse_wave(wave_file_bytes(f, samples), nullptr);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->format, f);
    EXPECT_EQ(sound->samples, samples);
    EXPECT_EQ(sound->frame_count(), 5u);
  }
}

TEST(WaveFileTest, ReadsFilesUpToTheLimit) {
  TempDir dir;
  const Bytes good = riff({chunk("fmt ", pcm_format(1, 8000, 8)), chunk("data", {1, 2, 3})});
  write_file_text(dir.file("good.wav"), as_text(good));
  std::string error;
  const std::optional<WaveSound> sound = read_wave_file(dir.file("good.wav"), &error);
  ASSERT_TRUE(sound.has_value()) << error;
  EXPECT_EQ(sound->source, dir.file("good.wav"));
  EXPECT_EQ(sound->samples, (Bytes{1, 2, 3}));

  // Files of silence, well formed, at the limit and one byte over it.
  const auto write_silence = [&dir](const std::string& name, std::size_t file_size) {
    const Bytes header = wave_header({1, 8000, 8}, static_cast<uint32_t>(file_size - kWaveHeaderBytes));
    write_file_text(dir.file(name), as_text(header));
    std::filesystem::resize_file(dir.file(name), file_size);
  };
  write_silence("limit.wav", kMaxWaveFileBytes);
  write_silence("large.wav", kMaxWaveFileBytes + 1);
  EXPECT_TRUE(read_wave_file(dir.file("limit.wav"), &error).has_value()) << error;
  EXPECT_FALSE(read_wave_file(dir.file("large.wav"), &error).has_value());
  EXPECT_EQ(error, "file larger than 16777216 bytes");

  EXPECT_FALSE(read_wave_file(dir.file("missing.wav"), &error).has_value());
  EXPECT_EQ(error, "cannot open: No such file or directory");
}

}  // namespace
