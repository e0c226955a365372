// The field-map compressor: one pass over "./data" that packs every
// finished field-map file F into F.lz (through F.lz.tmp, renamed over) and
// then deletes F. It skips the selected field's folder, the file the
// field-map writer claimed and the field-map index file; a failure at any
// step keeps F and moves on to the next file.
#pragma once

#include <cstdint>

class FieldMapCompressor {
public:
  // Does nothing unless enable_compression is set and enable_decompression
  // is not; begins 60 s after it is called unless x86 is set.
  void run();
};

// The pacing figure that the progress of a pass reads (0 at start).
void set_compression_load(float figure);

// Microseconds a progress call sleeps at this figure: (figure - 2.5) x
// 50,000 above 2.5, at most 1,000,000.
int64_t compression_pacing_delay_us(float figure);

// Starts one pass on a thread of its own.
void start_field_map_compressor();
