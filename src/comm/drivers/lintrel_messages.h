// The Lintrel module driver's messages: LintrelModuleData from the 50 Hz
// data message (data1) or the control-and-VR data message (data2), and the
// AccelAndGyroData of the first module's accelerometer and gyro message.
// Values sent with an offset are stored with it removed; a value equal to
// its offset (or a plain 0) leaves its field absent.
#pragma once

#include <cstdint>
#include <span>

namespace veltrin::protobuf {
class AccelAndGyroData;
class LintrelModuleData;
}  // namespace veltrin::protobuf

inline constexpr std::size_t kLintrelDataBytes = 48;
inline constexpr std::size_t kLintrelAccelGyroBytes = 10;

// From the 50 Hz data message. False (nothing built) below 48 bytes.
bool build_lintrel_data1(int lnm_index, uint64_t now_usec, std::span<const uint8_t> payload,
                         veltrin::protobuf::LintrelModuleData& out);

// From the control-and-VR data message. False (nothing built) below 48 bytes.
bool build_lintrel_data2(int lnm_index, uint64_t now_usec, std::span<const uint8_t> payload,
                         veltrin::protobuf::LintrelModuleData& out);

// Only module index 0 yields a sample. False (nothing built) for another
// module or below 10 bytes.
bool build_lintrel_accel_gyro(int lnm_index, uint64_t now_usec, std::span<const uint8_t> payload,
                              veltrin::protobuf::AccelAndGyroData& out);
