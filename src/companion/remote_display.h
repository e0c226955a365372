// Display sharing between display units: its server and client threads and
// their common stop flag, all guarded by the display-sharing mutex.
#pragma once

// Sets the display-sharing stop flag when a server or client thread exists.
void remote_display_request_stop();
