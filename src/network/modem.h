// The modems the network thread knows, how it detects one and how it dials
// one with the point-to-point daemon.
#pragma once

#include <string>
#include <vector>

#include "network/network_system.h"

// One known modem: the device that shows it is plugged in and the peer
// name given to the daemon. The row index is the modem type.
struct ModemRow {
  const char* device;
  const char* peer;
};

inline constexpr int kModemTypeCount = 3;
inline constexpr int kNoModem = kModemTypeCount;  // the type of "no modem"
extern const ModemRow modem_table[kModemTypeCount];

// The type of the first row whose device exists, or kNoModem; always
// kNoModem on a desktop machine (option x86) or with disable_network.
int detect_modem(NetworkSystem& system);

// The daemon's argument vector for a modem type; empty for kNoModem or any
// other type outside the table.
std::vector<std::string> pppd_arguments(int modem_type);

// Starts the daemon for the modem, then waits, a second at a time, until a
// route exists, the modem is gone or 60 s have passed. True when a route
// exists at the end.
bool dial_modem(NetworkSystem& system, int modem_type);
