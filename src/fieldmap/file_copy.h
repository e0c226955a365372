// The program's file copy: one copy at a time in the whole process, under a
// lock taken without waiting, with the user's texts for each failure.
#pragma once

#include <cstdint>
#include <string>

#include "util/file_utils.h"

// Copies source to destination (appended when append is 1, else emptied
// first), at most limit bytes when limit is not negative, asking go_on (when
// given) before each block. Returns 1 on success; 0 on failure with a
// translated text in *error (may be null) unless it already held one, and 0
// without a text when go_on stopped it. A second copy while one runs fails
// at once.
int copy_file_locked(const std::string& source, const std::string& destination, int append, std::string* error,
                     int64_t limit, const FileCopyGoOn& go_on = {});

// Waits for a running copy; every later copy fails as while one runs. For
// the shut-down; no lock stays held.
void close_file_copy();
// Allows copies again after close_file_copy().
void open_file_copy();

// The user's text for a copy that failed with the GLib file error (a
// GFileError) into destination: on the USB drive when it begins "./usb".
// Not translated.
const char* file_copy_error_text(int file_error, const std::string& destination);
