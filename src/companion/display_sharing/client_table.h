// The sharer's viewers: up to 20 socket slots, -1 marking an empty slot,
// guarded by the client-table mutex. The server thread fills slots, the
// sender drops viewers whose sends fail and works on its own copy.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kRemoteDisplayMaxClients = 20;

struct RemoteClients {
  int count = 0;
  std::array<int, kRemoteDisplayMaxClients> slots;
  RemoteClients() { slots.fill(-1); }
};

// Empties the shared table (count 0, every slot -1).
void remote_clients_reset();
// Puts a socket into the first empty slot; false when 20 viewers are connected.
bool remote_clients_add(int socket);
// A copy of the shared table.
RemoteClients remote_clients_snapshot();
// Closes the socket of a failed viewer and empties its slot, when the slot
// still holds it.
void remote_clients_drop(int slot, int socket);
// Closes every viewer's socket and empties the table.
void remote_clients_close_all();
