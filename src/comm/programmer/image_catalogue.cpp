// The image descriptors, their shared images, the versions record and the
// programmer sets.
#include "comm/programmer/image_catalogue.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "comm/programmer/firmware_programmer.h"
#include "options/options.h"

namespace Comm {
namespace {

constexpr int64_t kCatalogueLocalBusTimeoutUs = 500'000;
constexpr int64_t kCatalogueGm3TimeoutUs = 10'000'000;

constexpr uint32_t kCatalogueC2000Major = 0x11;
constexpr uint32_t kCatalogueC2000Minor = 0x15;
constexpr uint32_t kCatalogueC2000Build = 0x19;

// path, kind, start, end; major, minor, build; check low, check high, zero.
constexpr FirmwareDescriptor kTrmImage = {"./firmware/trm.hex", kFirmwareKindC2000, 0x320002, 0x33BFFF,
                                     kCatalogueC2000Major, kCatalogueC2000Minor, kCatalogueC2000Build, 0, 0, 0};
constexpr FirmwareDescriptor kSrmImage = {"./firmware/srm.hex", kFirmwareKindC2000, 0x3E8002, 0x3F5FFF,
                                     kCatalogueC2000Major, kCatalogueC2000Minor, kCatalogueC2000Build, 0, 0, 0};
constexpr FirmwareDescriptor kSrm2Image = {"./firmware/srm2.hex", kFirmwareKindC2000, 0x3D8002, 0x3F3FFF,
                                      kCatalogueC2000Major, kCatalogueC2000Minor, kCatalogueC2000Build, 0, 0, 0};
// The same file as kSrm2Image, cached apart.
constexpr FirmwareDescriptor kSrm2BImage = kSrm2Image;
constexpr FirmwareDescriptor kEdmImage = {"./firmware/edm.hex", kFirmwareKindDsPic33, 0x4000, 0x15800,
                                     0xD1F2, 0xD1F4, 0xD1F5, 0xD1FD, 0xD1FE, 0xD1FF};
constexpr FirmwareDescriptor kEtmImage = {"./firmware/etm.hex", kFirmwareKindDsPic33, 0x4000, 0x15800,
                                     0xD1F2, 0xD1F4, 0xD1F5, 0xD1FD, 0xD1FE, 0xD1FF};

// The images that share the vdm layout.
constexpr FirmwareDescriptor catalogue_vdm_layout(std::string_view path) {
  return {path, kFirmwareKindDsPic33, 0x6000, 0x55000, 0x3B3EC, 0x3B3EE, 0x3B3EF, 0x3B3FD, 0x3B3FE, 0x3B3FF};
}

constexpr FirmwareDescriptor kVdmImage = catalogue_vdm_layout("./firmware/vdm.hex");
constexpr FirmwareDescriptor kStmImage = catalogue_vdm_layout("./firmware/stm.hex");
constexpr FirmwareDescriptor kLmImage = catalogue_vdm_layout("./firmware/lm.hex");
constexpr FirmwareDescriptor kHdImage = catalogue_vdm_layout("./firmware/hd.hex");
constexpr FirmwareDescriptor kWprismImage = catalogue_vdm_layout("./firmware/wprism.hex");
constexpr FirmwareDescriptor kTessikFirmerImage = catalogue_vdm_layout("./firmware/tessikfirmer.hex");
constexpr FirmwareDescriptor kRetrovelImage = catalogue_vdm_layout("./firmware/retrovel.hex");
constexpr FirmwareDescriptor kSdrmImage = {"./firmware/sdrm.hex", kFirmwareKindDsPic33, 0x6000, 0x2B000,
                                      0x1BBE9, 0x1BBEB, 0x1BBEC, 0x1BBFD, 0x1BBFE, 0x1BBFF};
constexpr FirmwareDescriptor kSdrm2Image = {"./firmware/sdrm2.hex", kFirmwareKindDsPic33, 0x6000, 0x55800,
                                       0x3B9EC, 0x3B9EE, 0x3B9EF, 0x3B9FD, 0x3B9FE, 0x3B9FF};
// Its zero byte lies a page past its check value.
constexpr FirmwareDescriptor kAimImage = {"./firmware/aim.hex", kFirmwareKindDsPic33, 0x6000, 0xAB000,
                                     0x7BBEC, 0x7BBEE, 0x7BBEF, 0x7BBFD, 0x7BBFE, 0x7BCFF};
constexpr FirmwareDescriptor kGm3SrmImage = {"./firmware/gm3-srm.hex", kFirmwareKindPic8, 0x1000, 0x8000,
                                        0x6FFB, 0x6FFC, 0x6FFD, 0x6FFE, 0x6FFF, 0x7000};
constexpr FirmwareDescriptor kCpmImage = {
    "./firmware/cpm.hex", kFirmwareKindC2000,   0x320002, 0x33BFFF, kCatalogueC2000Major,
    kCatalogueC2000Minor, kCatalogueC2000Build, 0,        0,        0};

// The image of a descriptor while anything holds it; otherwise a new one.
// Each descriptor object has a cache of its own.
template <const FirmwareDescriptor& descriptor>
std::shared_ptr<Firmware> catalogue_cached_image() {
  static std::weak_ptr<Firmware> cache;
  std::shared_ptr<Firmware> image = cache.lock();
  if (!image) {
    image = Firmware::create(descriptor);
    cache = image;
  }
  return image;
}

using CatalogueImageGetter = std::shared_ptr<Firmware> (*)();

void add_local_bus_programmers(FirmwareProgrammer& owner, std::initializer_list<std::pair<int, CatalogueImageGetter>> types,
                               int64_t program_timeout_us) {
  for (const auto& [type, image] : types) owner.add_programmer(true, type, image());
  owner.set_program_timeout(program_timeout_us);
}

}  // namespace

std::shared_ptr<Firmware> trm_image() { return catalogue_cached_image<kTrmImage>(); }
std::shared_ptr<Firmware> srm_image() { return catalogue_cached_image<kSrmImage>(); }
std::shared_ptr<Firmware> srm2_image() { return catalogue_cached_image<kSrm2Image>(); }
std::shared_ptr<Firmware> srm2_image_b() { return catalogue_cached_image<kSrm2BImage>(); }
std::shared_ptr<Firmware> edm_image() { return catalogue_cached_image<kEdmImage>(); }
std::shared_ptr<Firmware> etm_image() { return catalogue_cached_image<kEtmImage>(); }
std::shared_ptr<Firmware> vdm_image() { return catalogue_cached_image<kVdmImage>(); }
std::shared_ptr<Firmware> stm_image() { return catalogue_cached_image<kStmImage>(); }
std::shared_ptr<Firmware> lm_image() { return catalogue_cached_image<kLmImage>(); }
std::shared_ptr<Firmware> hd_image() { return catalogue_cached_image<kHdImage>(); }
std::shared_ptr<Firmware> wprism_image() { return catalogue_cached_image<kWprismImage>(); }
std::shared_ptr<Firmware> tessikfirmer_image() { return catalogue_cached_image<kTessikFirmerImage>(); }
std::shared_ptr<Firmware> retrovel_image() { return catalogue_cached_image<kRetrovelImage>(); }
std::shared_ptr<Firmware> sdrm_image() { return catalogue_cached_image<kSdrmImage>(); }
std::shared_ptr<Firmware> sdrm2_image() { return catalogue_cached_image<kSdrm2Image>(); }
std::shared_ptr<Firmware> aim_image() { return catalogue_cached_image<kAimImage>(); }
std::shared_ptr<Firmware> gm3_srm_image() { return catalogue_cached_image<kGm3SrmImage>(); }
std::shared_ptr<Firmware> cpm_image() { return catalogue_cached_image<kCpmImage>(); }

std::array<uint8_t, kFirmwareVersionsLength> build_firmware_versions() {
  constexpr std::array<CatalogueImageGetter, 12> kRecordImages = {
      retrovel_image, vdm_image, etm_image,     stm_image, sdrm_image,   sdrm2_image,
      gm3_srm_image,  aim_image, lm_image,      hd_image,  wprism_image, tessikfirmer_image};
  std::array<uint8_t, kFirmwareVersionsLength> record{};
  auto out = record.begin();
  for (const CatalogueImageGetter getter : kRecordImages) out = std::ranges::copy(getter()->version().bytes(), out).out;
  const bool krotor = opt::disable_krotor != 0;
  const bool edm = opt::disable_edm != 0;
  *out = static_cast<uint8_t>((opt::disable_kalvorn != 0 ? 0x01 : 0) | (krotor ? 0x06 : 0) | (edm ? 0x28 : 0) |
                              (opt::disable_sdrm != 0 ? 0x10 : 0));
  return record;
}

void add_srm_programmers(FirmwareProgrammer& owner) {
  owner.add_programmer(false, 0x20, trm_image());
  owner.add_programmer(false, 0x25, srm_image());
  owner.add_programmer(false, 0x26, srm2_image());
  owner.add_programmer(false, 0x27, srm2_image_b());
}

void add_edm_vdm_programmers(FirmwareProgrammer& owner) {
  add_local_bus_programmers(owner, {{0x40, edm_image}, {0x41, vdm_image}}, kCatalogueLocalBusTimeoutUs);
}

void add_wprism_programmers(FirmwareProgrammer& owner) {
  add_local_bus_programmers(owner, {{0xB0, wprism_image}}, kCatalogueLocalBusTimeoutUs);
}

void add_etm_stm_programmers(FirmwareProgrammer& owner) {
  add_local_bus_programmers(owner, {{0x60, etm_image}, {0x61, stm_image}}, kCatalogueLocalBusTimeoutUs);
}

void add_sdrm_programmers(FirmwareProgrammer& owner) {
  add_local_bus_programmers(owner, {{0x80, sdrm_image}, {0x81, sdrm2_image}}, kCatalogueLocalBusTimeoutUs);
}

void add_gm3_programmers(FirmwareProgrammer& owner) {
  add_local_bus_programmers(owner, {{0x90, gm3_srm_image}}, kCatalogueGm3TimeoutUs);
}

void add_aim_programmers(FirmwareProgrammer& owner) {
  add_local_bus_programmers(owner, {{0x50, aim_image}}, kCatalogueLocalBusTimeoutUs);
}

void add_lm_programmers(FirmwareProgrammer& owner) {
  add_local_bus_programmers(owner, {{0xA0, lm_image}}, kCatalogueLocalBusTimeoutUs);
}

void add_hd_programmers(FirmwareProgrammer& owner) {
  add_local_bus_programmers(owner, {{0xA1, hd_image}}, kCatalogueLocalBusTimeoutUs);
}

void add_tessikfirmer_programmers(FirmwareProgrammer& owner) {
  add_local_bus_programmers(owner, {{0x98, tessikfirmer_image}}, kCatalogueLocalBusTimeoutUs);
}

void add_retrovel_programmers(FirmwareProgrammer& owner) {
  add_local_bus_programmers(owner, {{0xB5, retrovel_image}}, kCatalogueLocalBusTimeoutUs);
}

}  // namespace Comm
