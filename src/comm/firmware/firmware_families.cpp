// The registration of the four image families.
#include "comm/firmware/firmware_families.h"

namespace Comm {

void install_firmware_families() {
  set_firmware_family(kFirmwareKindC2000, load_c2000_firmware);
  set_firmware_family(kFirmwareKindPic32, load_pic32_firmware);
  set_firmware_family(kFirmwareKindDsPic33, load_dspic33_firmware);
  set_firmware_family(kFirmwareKindPic8, load_pic8_firmware);
}

}  // namespace Comm
