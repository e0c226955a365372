// The row-module side's firmware images, each loaded once and shared while
// anything holds it, the ready-made programmer sets of the row-module and
// test-stand drivers, and the firmware-versions record that tells a row
// module the versions the display carries.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "comm/firmware/firmware.h"

namespace Comm {

class FirmwareProgrammer;

// Each getter gives the image of its file, loading it again only when no
// holder of the last one is left.
std::shared_ptr<Firmware> trm_image();
std::shared_ptr<Firmware> srm_image();
std::shared_ptr<Firmware> srm2_image();
// The same file as srm2_image, loaded into an object of its own.
std::shared_ptr<Firmware> srm2_image_b();
std::shared_ptr<Firmware> edm_image();
std::shared_ptr<Firmware> etm_image();
std::shared_ptr<Firmware> vdm_image();
std::shared_ptr<Firmware> stm_image();
std::shared_ptr<Firmware> lm_image();
std::shared_ptr<Firmware> hd_image();
std::shared_ptr<Firmware> wprism_image();
std::shared_ptr<Firmware> tessikfirmer_image();
std::shared_ptr<Firmware> retrovel_image();
std::shared_ptr<Firmware> sdrm_image();
std::shared_ptr<Firmware> sdrm2_image();
std::shared_ptr<Firmware> aim_image();
std::shared_ptr<Firmware> gm3_srm_image();
// The control module's image.
std::shared_ptr<Firmware> cpm_image();

// The firmware-versions record: the versions of the retrovel, vdm, etm,
// stm, sdrm, sdrm2, gm3-srm, aim, lm, hd, wprism and tessikfirmer images,
// five bytes each, then a byte of the hardware kinds the modules must
// ignore (bit 0 Kalvorn; bits 1 and 2 kRotor; bits 3 and 5 EDM; bit 4 SDRM).
inline constexpr std::size_t kFirmwareVersionsLength = 61;
std::array<uint8_t, kFirmwareVersionsLength> build_firmware_versions();

// The programmer sets: each registers its types and images in owner.
void add_srm_programmers(FirmwareProgrammer& owner);
void add_edm_vdm_programmers(FirmwareProgrammer& owner);
void add_wprism_programmers(FirmwareProgrammer& owner);
void add_etm_stm_programmers(FirmwareProgrammer& owner);
void add_sdrm_programmers(FirmwareProgrammer& owner);
void add_gm3_programmers(FirmwareProgrammer& owner);
void add_aim_programmers(FirmwareProgrammer& owner);
void add_lm_programmers(FirmwareProgrammer& owner);
void add_hd_programmers(FirmwareProgrammer& owner);
void add_tessikfirmer_programmers(FirmwareProgrammer& owner);
void add_retrovel_programmers(FirmwareProgrammer& owner);

}  // namespace Comm
