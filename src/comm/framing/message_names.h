// The message keys and names of the gateway link: every id word maps to a
// key and, through one of four constant tables (in-cab module, Tessik
// Connector, Nimbrel module, CAN), to the name printed in logs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Comm {

enum class NameTable { kNone, kIncab, kTessikConnector, kNimbrel, kCan };

struct MessageKey {
  uint32_t value = 0;
  NameTable table = NameTable::kNone;
};

struct MessageName {
  uint32_t key;
  const char* name;
};

// The key of an id word: group 0 its low 28 bits (in-cab table), group 1
// sub 0 or 1 its pgn (Tessik Connector or Nimbrel table), group 15 and, with
// omap, every id its CAN key (CAN table); no table for any other id.
MessageKey message_key(uint32_t id, bool omap);

// The name of a key in its table; empty when absent or without a table.
std::string_view message_name(MessageKey key);

// One table's entries, ordered by key.
std::span<const MessageName> name_table(NameTable table);

struct PacketDescription {
  // "message_type = 0x%08x, <name> <second name>"; the second name is the
  // requested group's for a J1939 request, else empty.
  std::string text;
  MessageKey key;
};


// Describes an InCab packet, keyed as the option omap says.
PacketDescription describe_packet_id(std::span<const uint8_t> packet);

}  // namespace Comm
