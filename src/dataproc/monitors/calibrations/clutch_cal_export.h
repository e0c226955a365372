// The swath clutch calibration file's copy to the USB drive, named by the
// local date of the copy.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// "SwathClutchCal_<year>_<month>_<day>.csv" of the local date.
std::string clutch_cal_export_name(const std::tm& local);

// Copies the file at path, when it exists, into the drive's folder of the
// display with that serial number under today's name. True without a
// file; false with the copy's text in *error (may be null).
bool archive_to_usb(const std::string& path, uint32_t serial_number, std::string* error);
