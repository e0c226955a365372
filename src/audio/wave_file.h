// RIFF/WAVE files of PCM samples: the reader, which treats every byte as
// outside input, and the header of the files the recorder writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "audio/wave_sound.h"

// The largest file read: a 90 s voice note at 8000 samples per second takes
// 1.4 MB, sound effects far less.
inline constexpr std::size_t kMaxWaveFileBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kWaveHeaderBytes = 44;
// The most sample bytes a file can hold: its RIFF size is 32 bits.
inline constexpr uint32_t kMaxWaveDataBytes = UINT32_MAX - (kWaveHeaderBytes - 8);

// The formats read and written: PCM with one or two channels of 8 or 16
// bits, at 1 to 192000 frames per second.
bool is_supported_wave_format(const WaveFormat& format);

// The sound in the bytes of a whole file, or nullopt with the reason in
// *error. Chunks other than "fmt " and "data" are skipped; the "fmt " chunk
// must come before the "data" chunk, and every size must fit the bytes held.
std::optional<WaveSound> parse_wave(std::span<const uint8_t> bytes, std::string* error);

// Reads and parses the file at path (sound.source is path).
std::optional<WaveSound> read_wave_file(const std::string& path, std::string* error);

// The 44-byte header of a file whose data chunk holds data_bytes bytes
// (at most kMaxWaveDataBytes).
std::vector<uint8_t> wave_header(const WaveFormat& format, uint32_t data_bytes);
