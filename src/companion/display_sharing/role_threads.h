// The threads of the two display-sharing roles. Each runs until a stop is
// requested (or its role fails) and ends with remote_display_thread_closed.
#pragma once

#include <string>

// The sharer: accepts viewers and runs the sender thread.
void remote_display_server_thread();
// The viewer: connects to the sharer, reads the stream, reconnects after a loss.
void remote_display_client_thread();

// The sharer's own address, noted by the server thread at its start.
void remote_display_set_local_address(const std::string& address);
