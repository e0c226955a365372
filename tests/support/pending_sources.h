// The GLib sources a test leaves on the default main context: a timeout,
// idle or other source attached while the test ran and still attached at
// its end would run in a later test, or break that test's "nothing pending"
// check, so the test that left it fails instead, by its own name.
#pragma once

#include <glib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// A source still attached to the default main context.
struct AttachedSource {
  guint id = 0;
  // "timeout", "idle" or "source", its name when it has one, its priority,
  // the code it calls and, for a timeout, when it is due.
  std::string description;
};

// The id the default main context gives its next source: every source
// attached from now on has this id or a higher one.
guint next_source_id();

// The sources of the default main context attached since next_source_id()
// returned `first` and not removed since, the toolkit's own event sources
// left out (they last as long as the display).
std::vector<AttachedSource> sources_attached_since(guint first);

// Fails each test that ends with a source attached since its start, naming
// the test and each source. The sources stay: removing one of the toolkit's
// own (a queued redraw) would stop that work for the rest of the process.
class PendingSourceCheck final : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override { first_ = next_source_id(); }
  void OnTestEnd(const testing::TestInfo& test) override;

 private:
  guint first_ = 0;
};
