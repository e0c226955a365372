// The fixture of the data screens that work on files: a working folder of
// the test's own, whose "./usb" stands for the drive, and the data jobs run
// at once on the calling thread.
#pragma once

#include <optional>

#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/window/data_jobs.h"
#include "support/temp_dir.h"

namespace Gui::test {

inline void run_data_jobs_at_once() {
  set_data_job_runner([](DataJob job) {
    if (DataJobFinish finish = job()) finish();
  });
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
