// Copies of exported files on the USB drive, in the folder of this display
// unit: "DisplayUnit_" and its serial number as seven digits.
#pragma once

#include <cstdint>
#include <string>

// Copies source into this display unit's folder on the drive, made with
// its parents when missing, under target_name. Returns 1 when the whole
// file was copied, else 0 with a text for the user in *error (may be null).
int export_to_usb(const std::string& source, const std::string& target_name, uint32_t serial_number,
                  std::string* error);

// Copies the system log's CSV export from the working folder to the drive;
// the caller has had it written by syslog_request_export.
int syslog_copy_export_to_usb(uint32_t serial_number, std::string* error = nullptr);
