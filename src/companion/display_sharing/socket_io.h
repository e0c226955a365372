// The socket side of display sharing: non-blocking IPv4 TCP sockets whose
// every wait is a select of at most 1 s followed by a look at the stop flag.
#pragma once

#include <netinet/in.h>

#include <cstddef>
#include <cstdint>

#include "companion/display_sharing/client_table.h"

// The largest piece the stream is sent and received in.
inline constexpr std::size_t kRemoteDisplayChunkSize = 1500;

// Sends one chunk to every viewer of the working copy, in slot order. A
// viewer whose socket fails, or stays blocked for 100 retries of 1 ms, is
// logged, closed, dropped from the shared table and emptied in clients.
void remote_display_send_chunk(RemoteClients& clients, const uint8_t* bytes, std::size_t length);

// Waits in 1 s steps until the socket is readable, then receives up to
// kRemoteDisplayChunkSize bytes. Answers the bytes received; 0 when a stop
// was requested or the peer closed or failed.
int remote_display_recv_chunk(int socket, uint8_t* buffer);

// A non-blocking connect, waited for in 1 s steps; answers 0 when
// connected, else the socket's error (-1 when a stop was requested).
int remote_display_connect(int socket, const sockaddr_in& address);

// Makes a socket non-blocking; false when it cannot.
bool remote_display_set_nonblocking(int socket);
bool remote_display_set_nodelay(int socket);
