// The process's one setup of libgcrypt, done on first use by any caller.
#pragma once

// True once the library is checked and its setup finished.
bool crypto_library_ready();
