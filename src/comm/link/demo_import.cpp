/*
 * Mounts the USB drive, unpacks one archive from it into the simulation folder and reports the
 * result as text. Once the drive is mounted, a missing archive and a finished unpacking both run
 * on to the same unmount.
 */
#include "comm/link/demo_import.h"

#include <filesystem>
#include <system_error>

#include "comm/link/data_comm.h"
#include "fieldmap/usb_drive.h"
#include "i18n/language.h"
#include "io/zip_file.h"

namespace Comm {

bool data_comm_import_demo_files(std::string& message) {
  std::string error;
  if (mount_usb(&error) == 0) {
    message = error;
    return false;
  }
  const std::string archive = std::string(usb_root()) + "/Orvane_demofiles.zip";
  bool unpacked = false;
  std::error_code missing;
  if (!std::filesystem::is_regular_file(archive, missing)) {
    message = translate("The demo zip file was not found on the USB drive.");
  } else {
    // Declared in this inner scope so that the archive object is destroyed before the drive is
    // unmounted.
    veltrin::io::ZipFile zip(archive, 0);
    unpacked = zip.unzip(kSimulationFolder);
    message = translate(unpacked ? "Demo files unzipped successfully." : "Failed to unzip demo files from USB drive.");
  }
  unmount_usb();
  return unpacked;
}

}  // namespace Comm
