// The DC packet types of the display-sharing stream: their fixed sizes,
// which of them the DC path shares, and the bound on the variable ones.
#pragma once

#include <cstddef>
#include <cstdint>

// The largest variable record (types 95, 96, 97 and 100), type word included.
inline constexpr uint32_t kRemoteVariableRecordLimit = 1024 * 1024;

// The fixed size of a type, type word included; 0 for a variable type
// (95, 96, 97, 100) and for a type without a size, which is logged as
// "recv packet DEFAULT".
uint32_t remote_display_packet_size(int32_t type);

// Types 95, 96, 97 and 100, whose size is the payload's.
bool remote_display_is_variable_type(int32_t type);

// A viewer accepts a record of this type and size: the type's fixed size,
// or a variable type of 4 bytes up to the bound. Never logs.
bool remote_display_record_is_sizable(int32_t type, std::size_t size);

// The DC path shares this type: 1 to 113 less the display's own (snapshots,
// test-stand and CAN data, raw GPS, remote data and the like), and only
// when a viewer can size it.
bool dc_packet_is_shared(int32_t type);
