/*
 * Keeps the installed link in an atomic pointer, so threads can set and read it without a mutex;
 * the link is not owned here.
 */
#include "dataproc/software_update/software_update_link.h"

#include <atomic>

namespace {

std::atomic<SoftwareUpdateLink*> installed_update_link{nullptr};

}  // namespace

void set_software_update_link(SoftwareUpdateLink* link) { installed_update_link.store(link); }

SoftwareUpdateLink* software_update_link() { return installed_update_link.load(); }
