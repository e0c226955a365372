// The files that audio requests may name: configured sounds are bare file
// names of the sound folder, and recorded or replayed notes lie inside the
// field folders of the data folder "./data".
#pragma once

#include <string_view>

// One file name of the sound folder: no "/", "\\", "..", control character
// (NUL included), and not beginning with ".".
bool is_sound_file_name(std::string_view name);

// A relative path of a file inside a folder of "./data" (such as
// "./data/<field>/note.wav"): no NUL, "\\" or "..", not beginning with "/".
bool is_note_path(std::string_view path);
