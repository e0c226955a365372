/*
 * Copies an existing calibration file to the USB drive under a dated name, so a second copy on the
 * same day asks for the same name. Only an export result of exactly 1 counts as success.
 */
#include "dataproc/monitors/calibrations/clutch_cal_export.h"

#include <sys/stat.h>

#include "fieldmap/usb_export.h"
#include "platform/local_time.h"
#include "util/string_printf.h"

std::string clutch_cal_export_name(const std::tm& local) {
  std::string name;
  // tm counts years from 1900 and months from 0: 124 and 2 with day 5 give 2024_03_05.
  string_printf(&name, "SwathClutchCal_%04d_%02d_%02d.csv", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return name;
}

bool archive_to_usb(const std::string& path, uint32_t serial_number, std::string* error) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return true;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!local_time(now, &local)) return false;
  return export_to_usb(path, clutch_cal_export_name(local), 0, serial_number, error) == 1;
}
