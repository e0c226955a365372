// The states of the network thread and their names.
#pragma once

enum NetworkState {
  NETWORK_STATE_DISCONNECTED = 0,     // no route
  NETWORK_STATE_CONNECTING_MODEM = 1, // a modem is present; dialling
  NETWORK_STATE_CONNECTED_IDLE = 2,   // a route exists; ready for a transfer
  NETWORK_STATE_UPLOADING = 3,
  NETWORK_STATE_DOWNLOADING = 4,
  NETWORK_STATE_UPLOADED = 5,         // an upload finished successfully
  NETWORK_STATE_DOWNLOADED = 6,       // a download finished successfully
  NETWORK_STATE_ERROR_TRANSFER = 7,   // the last transfer failed
  NETWORK_STATE_COUNT = 8
};

// One name per state, in the order of the values.
extern const char* const network_state_desc[NETWORK_STATE_COUNT];
