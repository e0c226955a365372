// The network thread and the calls other threads make of it: take the
// network for exclusive use, request a transfer, poll its status once a
// second, give the network back. All calls may come from any thread.
#pragma once

#include <glib.h>

#include <chrono>
#include <string>

#include "network/network_machine.h"
#include "thread_comm/stop_flag.h"

// The process's one state machine, over the machine's network.
NetworkMachine& network_machine();

bool lockNetwork(int lock);
bool startNetworkUpload(const std::string& path);
bool startNetworkDownload(const std::string& source, const std::string& destination);
bool abortNetworkTransfer();
// State, progress and status text, read together.
NetworkStatus getNetworkStatus();

// A route exists and option disable_network is off.
bool network_available();

StopFlag& network_stop_flag();
void network_thread_request_stop();
bool network_thread_stop_requested();

// Runs a turn of machine each period until asked to stop; a stop asked for
// between turns ends the thread at once, not at the next turn.
void run_network_thread(NetworkMachine& machine, StopFlag& stop, std::chrono::microseconds period);
// run_network_thread over network_machine() and network_stop_flag(), a turn a second.
gpointer network_thread(gpointer);
