// What a viewer does with each record from the sharer: field-map and live
// planting data go to its own companion link, the rest to its data
// processing thread as if its own data communication thread had posted it.
#pragma once

#include "companion/display_sharing/stream_reader.h"

class ViewerRecords : public RemoteRecordSink {
 public:
  uint8_t* alloc(uint32_t size) override;
  void release(uint8_t* record) override;
  void deliver(uint8_t* record, uint32_t size) override;
};
