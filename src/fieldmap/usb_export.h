// Copies of exported files on the USB drive, in the folder of this display
// unit: "DisplayUnit_" and its serial number as seven digits. Also the
// joined-path copy and the file names made from the user's texts.
#pragma once

#include <cstdint>
#include <string>

// Copies source into this display unit's folder on the drive, made with
// its parents when missing, under target_name, appended to what is there
// when append is 1. Returns 1 when the whole file was copied, else 0 with a
// text for the user in *error (may be null).
int export_to_usb(const std::string& source, const std::string& target_name, int append, uint32_t serial_number,
                  std::string* error);

// Copies the system log's CSV export from the working folder to the drive;
// the caller has had it written by syslog_request_export.
int syslog_copy_export_to_usb(uint32_t serial_number, std::string* error = nullptr);

// Copies source_folder followed by source_name to destination_folder
// followed by destination_name (no separator added; a null name adds
// nothing), overwriting it. 0 when a folder is null or the copy fails.
int copy_file_joined(const char* source_folder, const char* source_name, const char* destination_folder,
                     const char* destination_name);

// A new text (free it with g_free) with every character other than ASCII
// letters and digits made a blank, leading and trailing blanks removed and
// the blanks left made "_". Null for null.
char* sanitize_file_name(const char* text);
