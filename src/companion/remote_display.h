// Display sharing between display units: its server and client threads,
// their common stop flag, whether this display is a client or serves
// others, and the hand-off of data packets to the sharing link, all
// guarded by the display-sharing mutex.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

// Starts the display-sharing service when its settings enable it. No
// sharing service is built yet, so nothing starts: returns false.
bool start_remote_display();

// Sets the display-sharing stop flag when a server or client thread exists.
void remote_display_request_stop();

// This display is a remote display client: its data comes from the display it watches.
bool remote_display_is_enabled();
void remote_display_set_enabled(bool on);

// This display serves others.
bool remote_display_serving();
void remote_display_set_serving(bool on);

// The sharing link asks that no live planting data be sent; off until it sets it.
bool remote_display_suppress_live_data();
void remote_display_set_suppress_live_data(bool on);

// Hands a data packet body to the sharing link, which copies it before returning.
void remote_display_send(std::span<const uint8_t> body);

// What remote_display_send calls: the sharing link installs it; none by default.
using RemoteDisplaySendHook = std::function<void(std::span<const uint8_t> body)>;
void remote_display_set_send_hook(RemoteDisplaySendHook hook);
