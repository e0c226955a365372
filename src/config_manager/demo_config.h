// The configuration of demo mode: while it is on, the configuration that
// belongs to the demonstration data of the selected field, taken from the
// simulation folder; when it goes off, the working configuration again.
#pragma once

#include <string>

namespace ThreadComm {

// The first of "./simdata/sim_<number>.dat", "./simdata/sim_<number>_config.txt"
// and "./simdata/sim_data_config.txt" that exists: 1 with it in *path, else
// 0 with *path emptied. A number of other than 1 to 32 letters, digits, '_'
// or '-' names no file of its own; null arguments give 0.
int demo_config_path(const char* number, std::string* path);

// With demo on: the selected field's demo configuration, or, when it has
// none, the working set and then the factory sets until one loads. With
// demo off: the working set, then the selected field is announced and the
// sound and backlight settings are applied. Clients, farms and fields are
// never reloaded. The load's result.
bool load_demo_config(bool demo);

}  // namespace ThreadComm
