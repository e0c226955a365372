/*
 * Keeps one process-wide table of viewer sockets, touched only under its mutex. A socket put in
 * with remote_clients_add is closed by remote_clients_drop or remote_clients_close_all, while
 * remote_clients_reset closes nothing. The count changes under the same lock as the slots, so it
 * matches the number of slots in use.
 */
#include "companion/display_sharing/client_table.h"

#include <unistd.h>

#include <mutex>

namespace {

struct ClientTable {
  std::mutex mutex;
  RemoteClients clients;
};

ClientTable& client_table() {
  static ClientTable* table = new ClientTable;
  return *table;
}

}  // namespace

void remote_clients_reset() {
  ClientTable& table = client_table();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.clients = RemoteClients{};
}

bool remote_clients_add(int socket) {
  ClientTable& table = client_table();
  std::lock_guard<std::mutex> lock(table.mutex);
  if (table.clients.count >= kRemoteDisplayMaxClients) return false;
  for (int& slot : table.clients.slots) {
    if (slot != -1) continue;
    slot = socket;
    ++table.clients.count;
    return true;
  }
  return false;
}

RemoteClients remote_clients_snapshot() {
  ClientTable& table = client_table();
  std::lock_guard<std::mutex> lock(table.mutex);
  return table.clients;
}

void remote_clients_drop(int slot, int socket) {
  ClientTable& table = client_table();
  std::lock_guard<std::mutex> lock(table.mutex);
  int& held = table.clients.slots[static_cast<std::size_t>(slot)];
  // The caller's slot number may come from an older snapshot; if the slot has since been refilled,
  // the new viewer's socket must stay open.
  if (held != socket) return;
  ::close(socket);
  held = -1;
  --table.clients.count;
}

void remote_clients_close_all() {
  ClientTable& table = client_table();
  std::lock_guard<std::mutex> lock(table.mutex);
  for (int& slot : table.clients.slots) {
    if (slot == -1) continue;
    ::close(slot);
    slot = -1;
  }
  table.clients.count = 0;
}
