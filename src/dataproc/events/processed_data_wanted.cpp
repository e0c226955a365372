#include "dataproc/events/processed_data_wanted.h"

#include "options/options.h"

bool processed_data_wanted(bool processed_format) {
  return processed_format || opt::force_protobuf_field_map != 0 || opt::send_companion_data != 0;
}
