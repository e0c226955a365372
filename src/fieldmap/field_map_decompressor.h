// The field-map decompressor: one pass that unpacks every packed field-map
// file L (name matching "^field_map.*\.dat.lz$") found below each of its
// folders into the output folder, through a temporary renamed over the
// unpacked file. L itself is never changed; a failure skips to the next file.
#pragma once

#include <string>
#include <vector>

class FieldMapDecompressor {
public:
  std::vector<std::string> folders;
  std::string output_folder;

  void run();
};

// Starts one pass over folders into output_folder on a thread of its own.
void start_field_map_decompressor(std::vector<std::string> folders,
                                  std::string output_folder);
