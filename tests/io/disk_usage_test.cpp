// The data storage's figures as df shows them, free bytes included: a
// folder of a file system that exists, one that does not, and a really full
// small file system.
#include "io/disk_usage.h"

#include <gtest/gtest.h>

#include "support/small_folder.h"
#include "support/temp_dir.h"

namespace {

TEST(DiskUsageTest, AFolderGivesItsFileSystemsShareInUseAndSize) {
  TempDir dir;
  const std::optional<DiskUsage> usage = measure_disk_usage(dir.path());
  ASSERT_TRUE(usage.has_value());
  EXPECT_GE(usage->used_fraction, 0.0);
  EXPECT_LE(usage->used_fraction, 1.0);
  EXPECT_GT(usage->size_bytes, 0u);
  EXPECT_LE(usage->available_bytes, usage->size_bytes);
  EXPECT_FALSE(measure_disk_usage(dir.file("missing")).has_value());
}

TEST(DiskUsageTest, AFullFileSystemIsWhollyInUse) {
  TempDir dir;
  constexpr std::size_t kBytes = 64 * 1024;
  const SmallFolderResult result = run_over_small_folder(dir.path(), kBytes, [&dir] {
    const std::optional<DiskUsage> empty = measure_disk_usage(dir.path());
    if (!empty || empty->size_bytes != kBytes || empty->used_fraction != 0.0) return 1;
    if (empty->available_bytes != kBytes) return 4;
    if (!fill_folder(dir.path())) return 2;
    const std::optional<DiskUsage> full = measure_disk_usage(dir.path());
    if (!full || full->used_fraction != 1.0 || full->available_bytes != 0) return 3;
    return 0;
  });
  if (result.run == SmallFolderRun::kUnavailable) GTEST_SKIP() << "no mount namespace for a small file system here";
  EXPECT_EQ(result.run, SmallFolderRun::kPassed) << "failed check " << result.code;
}

}  // namespace
