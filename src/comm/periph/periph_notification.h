// The notification a driver posts to the data processing thread when a
// module reports an event: lost gateway, over temperature, reset, ...
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/clock_source.h"

namespace Comm {

inline constexpr std::size_t kNotificationBodySize = 28;

// The body: type at 0, time at 8, periph index at 16, code at 20, value at 24.
std::array<uint8_t, kNotificationBodySize> periph_notification_body(int64_t time_us, int index, int code, int value);

class DcPoster;

// Posts the notification, stamped with the program clock, through poster;
// false when it was refused.
bool post_periph_notification(DcPoster& poster, ClockSource& clock, int index, int code, int value);

}  // namespace Comm
