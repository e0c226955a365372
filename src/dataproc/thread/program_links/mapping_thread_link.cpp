// The installed mapping control thread.
#include "dataproc/thread/program_links/mapping_thread_link.h"

#include <atomic>

namespace {

// Atomic, so one thread can install the link while another reads it; nothing here deletes it.
std::atomic<MappingThreadLink*> installed{nullptr};

}  // namespace

void set_mapping_thread_link(MappingThreadLink* link) { installed.store(link); }

MappingThreadLink* mapping_thread_link() { return installed.load(); }
