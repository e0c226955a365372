// Routes the named loggers' messages and GLib's domain-less messages into
// the debug log.
#pragma once

// Attaches an ODebugAppender ("ODEBUG") to the root logger, sets the root
// level to fatal and installs the GLib log handler.
void init_debug_appender();
