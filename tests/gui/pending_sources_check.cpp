// Every GUI test fails when it leaves a GLib source on the main loop.
#include "support/pending_sources.h"
#include "support/test_listeners.h"

namespace {

const TestListenerRegistration kPendingSourceCheck{
    []() -> testing::TestEventListener* { return new PendingSourceCheck; }};

}  // namespace
