// The fixture of the software update tests: a working folder of its own
// with the drive "./usb", a key pair of the test's own set as the update
// key, and the update state and display settings put back after each test.
#pragma once

#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/display/display_config.h"
#include "dataproc/software_update/software_update.h"
#include "dataproc/software_update/software_update_link.h"
#include "dataproc/software_update/software_update_shared.h"
#include "dataproc/software_update/update_image_signer.h"
#include "support/clean_options_test.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

class SoftwareUpdateTest : public CleanOptionsTest {
 public:
  static constexpr char kImageName[] = "Orvane_update_1.2.3_full.img";
  static constexpr char kSignedMember[] = "rootfs.bin";
  static constexpr char kNotSigned[] = "The update image is not signed or its signature is not valid.";
  static constexpr char kSignedMemberBytes[] = "the new root file system";

  // Joins on the calling thread and keeps the threads it was handed.
  class RecordingUpdateLink : public SoftwareUpdateLink {
   public:
    void join_worker(GThread* thread) override {
      joined.push_back(thread);
      g_thread_join(thread);
    }
    std::vector<GThread*> joined;
  };

  static bool exists(const std::string& path) { return g_file_test(path.c_str(), G_FILE_TEST_EXISTS) != 0; }

  SoftwareUpdateTest() : working_(dir_.path()) {}

  void SetUp() override {
    CleanOptionsTest::SetUp();
    reset_software_update();
    get_display_config(&saved_display_);
    set_public_key(signer_.public_key_hex());
    ASSERT_EQ(g_mkdir_with_parents("usb", 0777), 0);
  }

  void TearDown() override {
    reset_software_update();
    {
      std::lock_guard lock(display_config_mutex);
      display_config = saved_display_;
    }
    CleanOptionsTest::TearDown();
  }

  static void set_public_key(const std::string& key) {
    std::lock_guard lock(display_config_mutex);
    display_config.software_update_public_key = key;
  }

  static void touch_on_drive(const std::string& name) { write_file_text("usb/" + name, "x"); }

  // A tar image on the drive with its member, and its signature file.
  void put_signed_image(const std::string& name, const std::string& check_line) {
    write_tar_image("usb/" + name, kSignedMember, kSignedMemberBytes);
    write_file_text("usb/" + name + ".sig", signer_.signature_file_text("usb/" + name, check_line));
  }

  static std::vector<std::string> display_names(const std::vector<UpdateImage>& list) {
    std::vector<std::string> names;
    for (const UpdateImage& image : list) names.push_back(image.display_name);
    return names;
  }

  // Starts the update of the named image off the desktop; false when refused.
  static bool start_update_of(const std::string& name) {
    ScopedOption desktop(opt::x86, 0);
    UpdateImage entry;
    EXPECT_TRUE(parse_update_image_name(name, &entry));
    std::string message;
    const bool started = start_software_update(entry, &message);
    EXPECT_TRUE(started) << message;
    return started;
  }

  // Starts the update of the named image and waits for the worker's end.
  static SoftwareUpdateState run_update_of(const std::string& name) {
    start_update_of(name);
    GThread* worker = nullptr;
    {
      SoftwareUpdateShared& shared = software_update_shared();
      std::lock_guard lock(shared.mutex);
      worker = std::exchange(shared.worker, nullptr);
    }
    if (worker != nullptr) g_thread_join(worker);
    return software_update_state();
  }

  TempDir dir_;
  ScopedWorkingDir working_;
  UpdateImageSigner signer_;
  DisplayConfig saved_display_;
};
