// The fixture of the data screens that work on files: a working folder of
// the test's own, whose "./usb" stands for the drive, and the data jobs run
// at once on the calling thread; or refused, as without threads.
#pragma once

#include <optional>
#include <system_error>

#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/window/data_jobs.h"
#include "support/temp_dir.h"

namespace Gui::test {

inline void run_data_jobs_at_once() {
  set_data_job_runner([](DataJob job) {
    if (DataJobFinish finish = job()) finish();
  });
}

// As when no thread can be created: every job is refused unrun.
inline void refuse_data_job_threads() {
  set_data_job_runner(
      [](DataJob) { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); });
}

class DataScreenTest : public CropScreenTest {
 protected:
  void SetUp() override {
    CropScreenTest::SetUp();
    if (IsSkipped()) return;
    working_.emplace(folder_.path());
    run_data_jobs_at_once();
  }
  void TearDown() override {
    set_data_job_runner(nullptr);
    working_.reset();
    CropScreenTest::TearDown();
  }

  TempDir folder_;
  std::optional<ScopedWorkingDir> working_;
};

}  // namespace Gui::test
