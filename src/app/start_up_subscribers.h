// The subscribers that are never created by name: one registration each,
// made in a fixed order that the initializer registry keeps. The registry's
// passes, run by data processing, create, start and finally delete them.
#pragma once

#include <memory>
#include <vector>

namespace veltrin::event {
class Initializer;
}

// Appends the registrations, in their order, to out; each one is in the
// initializer registry until it is destroyed.
void add_start_up_subscribers(std::vector<std::unique_ptr<veltrin::event::Initializer>>& out);
