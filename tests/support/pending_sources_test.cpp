// The check that fails a test which leaves a GLib source on the default main
// context: what a test attached and left fails it, by the test's name and
// each source's kind, priority, code and due time; what it removed, or what
// was attached before it began, does not.
#include "support/pending_sources.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

gboolean never_runs(gpointer) { return G_SOURCE_REMOVE; }

gboolean never_ready(GSource*, gint* timeout) {
  *timeout = -1;
  return FALSE;
}

GSourceFuncs own_kind_funcs = {never_ready, nullptr, nullptr, nullptr, nullptr, nullptr};

guint attach_own_kind(const char* name) {
  GSource* source = g_source_new(&own_kind_funcs, sizeof(GSource));
  g_source_set_name(source, name);
  const guint id = g_source_attach(source, nullptr);
  g_source_unref(source);
  return id;
}

std::string current_test_name() {
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  return std::string(test.test_suite_name()) + "." + test.name();
}

// The failures the check adds at the end of the current test, through whose
// start and end it is run around `during`; the sources planted are removed
// after.
template <class During>
std::vector<std::string> check_failures(During during) {
  PendingSourceCheck check;
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  check.OnTestStart(test);
  const std::vector<guint> planted = during();
  testing::TestPartResultArray results;
  {
    const testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    check.OnTestEnd(test);
  }
  for (const guint id : planted) {
    if (GSource* source = g_main_context_find_source_by_id(nullptr, id)) g_source_destroy(source);
  }
  std::vector<std::string> messages;
  for (int i = 0; i < results.size(); ++i) messages.emplace_back(results.GetTestPartResult(i).message());
  return messages;
}

TEST(PendingSourceCheckTest, WhatTheTestLeftFailsItByItsNameAndEachSourceIsDescribed) {
  using testing::ContainsRegex;
  const struct {
    const char* what;
    guint (*plant)();
    const char* described;
  } cases[] = {
      {"a timeout", [] { return g_timeout_add(10000, never_runs, nullptr); },
       "\n  #[0-9]+ timeout.* of priority 0 calling \\(anonymous namespace\\)::never_runs\\(void\\*\\) "
       "\\(.*test_support\\+0x[0-9a-f]+\\) due in [0-9]+ ms(\n|$)"},
      {"an idle", [] { return g_idle_add(never_runs, nullptr); },
       "\n  #[0-9]+ idle.* of priority 200 calling \\(anonymous namespace\\)::never_runs\\(void\\*\\) "
       "\\(.*test_support\\+0x[0-9a-f]+\\)(\n|$)"},
      {"a source of its own kind", [] { return attach_own_kind("planted"); },
       "\n  #[0-9]+ source \"planted\" of priority 0(\n|$)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> failures = check_failures([&] { return std::vector<guint>{c.plant()}; });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], testing::HasSubstr(current_test_name() + " left 1 GLib source(s) attached"));
    EXPECT_THAT(failures[0], ContainsRegex(c.described));
  }
}

TEST(PendingSourceCheckTest, EverySourceLeftIsListed) {
  const std::vector<std::string> failures = check_failures([] {
    return std::vector<guint>{g_timeout_add(10000, never_runs, nullptr), g_idle_add(never_runs, nullptr)};
  });
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_THAT(failures[0], testing::HasSubstr(" left 2 GLib source(s)"));
  EXPECT_THAT(failures[0], testing::ContainsRegex("timeout.*\n.*idle"));
}

TEST(PendingSourceCheckTest, ASourceRemovedOrRunOutBeforeTheEndIsNotBlamed) {
  EXPECT_TRUE(check_failures([] {
                g_source_remove(g_timeout_add(10000, never_runs, nullptr));
                g_idle_add(never_runs, nullptr);
                while (g_main_context_iteration(nullptr, FALSE)) {
                }
                return std::vector<guint>{};
              }).empty());
}

TEST(PendingSourceCheckTest, ASourceAttachedBeforeTheTestIsNotItsOwn) {
  const guint earlier = g_timeout_add(10000, never_runs, nullptr);
  EXPECT_TRUE(check_failures([] { return std::vector<guint>{}; }).empty());
  g_source_remove(earlier);
}

}  // namespace
