// Listing the update images of the drive and the worker that puts a signed,
// checked image in place.
#include "dataproc/software_update/software_update.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "config/display/display_config.h"
#include "dataproc/software_update/software_update_link.h"
#include "dataproc/software_update/software_update_shared.h"
#include "dataproc/software_update/update_image_signer.h"
#include "software_update_fixture.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

TEST_F(SoftwareUpdateTest, TheDrivesImagesAreListedInNaturalOrderTheLastPreselected) {
  struct Case {
    std::vector<std::string> files;
    std::vector<std::string> listed;
  };
  // The return value is the index of the last entry, which is the one preselected. In the first
  // case six files give three images and the answer 2: the beta, the signature file and the text
  // file are left out, and 1.2.10 follows 1.2.9 because numbers are compared as numbers.
  const Case cases[] = {
      {{"Orvane_update_1.2.9_full.img", "Orvane_update_1.2.10_full.img", " Orvane_update_1.2.3_full (1).img ",
        "Orvane_update_1.2.3_beta.img", "Orvane_update_1.2.10_full.img.sig", "notes.txt"},
       {"1.2.3 Full", "1.2.9 Full", "1.2.10 Full"}},
      {{"Dadizor_1.0.0_gen1.img", "Orvane_update_9.9.9_full.img"}, {"9.9.9 Full", "Kestrion - 1.0.0 "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listed.back());
    for (const std::string& file : c.files) touch_on_drive(file);
    std::string message;
    std::vector<UpdateImage> list;
    EXPECT_EQ(find_software_updates(&message, &list), static_cast<int>(c.listed.size()) - 1);
    EXPECT_EQ(display_names(list), c.listed);
    EXPECT_TRUE(message.empty());
    // The last case's files stay on the drive for the checks after the loop; the first case's must
    // go, or they would show up in the second list.
    if (&c != &cases[1]) {
      for (const std::string& file : c.files) g_remove(("usb/" + file).c_str());
    }
  }
  std::string message;
  std::vector<UpdateImage> list;
  ASSERT_EQ(find_software_updates(&message, &list), 1);
  EXPECT_EQ(list[1].file_name, "Dadizor_1.0.0_gen1.img");
  EXPECT_TRUE(list[1].harvest);
}

TEST_F(SoftwareUpdateTest, TheListKeepsTrimmedNames) {
  // The spaces around the name exist only on the drive. The entry carries the trimmed name, and a
  // start takes that form only: a name with a leading space is refused.
  touch_on_drive(" Orvane_update_1.2.3_full (1).img ");
  std::string message;
  std::vector<UpdateImage> list;
  ASSERT_EQ(find_software_updates(&message, &list), 0);
  EXPECT_EQ(list[0].file_name, "Orvane_update_1.2.3_full (1).img");
}

TEST_F(SoftwareUpdateTest, AnEmptyOrMissingDriveAndABusyUpdateAnswerAsTheySay) {
  std::string message;
  // The list starts with an entry in it, so that the check for an empty list shows that the call
  // clears it.
  std::vector<UpdateImage> list{UpdateImage{}};
  EXPECT_EQ(find_software_updates(&message, &list), -1);
  EXPECT_TRUE(list.empty());

  ASSERT_EQ(g_rmdir("usb"), 0);
  // A plain file where the folder should be cannot be listed, which is answered with -2 and a
  // message, whereas the empty folder above gave -1.
  write_file_text("usb", "not a folder");
  EXPECT_EQ(find_software_updates(&message, &list), -2);
  EXPECT_EQ(message, "Please insert a USB drive or wireless modem.");
  ASSERT_EQ(g_remove("usb"), 0);

  // An image in place still counts as busy: until the state is reset, neither a new list nor a new
  // start is accepted.
  const int busy_phases[] = {1, kUpdatePhaseCopying, kUpdatePhaseDownloading, kUpdatePhaseInPlace};
  for (const int phase : busy_phases) {
    SCOPED_TRACE(phase);
    {
      SoftwareUpdateShared& shared = software_update_shared();
      std::lock_guard lock(shared.mutex);
      // The phase is written straight into the shared state and no worker runs, so the refusals
      // depend on the phase alone.
      shared.state.phase = phase;
    }
    // Empties the log, so that the comparison below sees only what this call writes.
    take_log_line_texts();
    message.clear();
    EXPECT_EQ(find_software_updates(&message, &list), -2);
    EXPECT_EQ(message, "Update process is already running.");
    EXPECT_EQ(take_log_line_texts(),
              std::vector<std::string>{"SoftwareUpdate: Error, trying to get file list while update is in progress"});
    UpdateImage entry;
    ASSERT_TRUE(parse_update_image_name(kImageName, &entry));
    // Without it the start would be refused for being on the desktop, with a different message.
    ScopedOption desktop(opt::x86, 0);
    EXPECT_FALSE(start_software_update(entry, &message));
    EXPECT_EQ(message, "Update process is already running.");
  }
  reset_software_update();
  EXPECT_EQ(find_software_updates(&message, &list), -1);
}

TEST_F(SoftwareUpdateTest, TheDesktopRefusesEveryUpdateAndStartsNothing) {
  // The image is complete and properly signed, so only the desktop option can be the reason for
  // the refusal.
  put_signed_image(kImageName, check_line_for(kSignedMember, kSignedMemberBytes));
  ScopedOption desktop(opt::x86, 1);
  UpdateImage entry;
  ASSERT_TRUE(parse_update_image_name(kImageName, &entry));
  std::string message;
  EXPECT_FALSE(start_software_update(entry, &message));
  EXPECT_EQ(message, "Software Updates are not supported on the Windows application.");
  const SoftwareUpdateState state = software_update_state();
  EXPECT_EQ(state.phase, kUpdatePhaseIdle);
  EXPECT_TRUE(state.file_name.empty());
  // The refusal comes before the update's folder is created.
  EXPECT_FALSE(exists(kUpdateFolder));
}

TEST_F(SoftwareUpdateTest, AStartTakesOnlyANameThatTheListWouldTake) {
  ScopedOption desktop(opt::x86, 0);
  // Entries normally come from the list, but these are filled by hand, so the start has to check
  // the name itself. The names lead out of the drive, into a subfolder, hold a slash where the
  // pattern's "." stands, are of no known kind, or would change when trimmed.
  const std::string names[] = {"../Orvane_update_1.2.3_full.img", "sub/Orvane_update_1.2.3_full.img",
                               "Orvane_update_1.2.3_full/img", "Orvane_update_1.2.3_beta.img",
                               " Orvane_update_1.2.3_full.img"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    UpdateImage entry;
    entry.file_name = name;
    std::string message;
    EXPECT_FALSE(start_software_update(entry, &message));
    EXPECT_EQ(message, "Update file does not exist.");
    EXPECT_EQ(software_update_state().phase, kUpdatePhaseIdle);
  }
}

TEST_F(SoftwareUpdateTest, ASignedImageWithItsMemberIsPutInPlace) {
  put_signed_image(kImageName, check_line_for(kSignedMember, kSignedMemberBytes));
  // An old temporary file must not stop the copy, and it has to be gone once the image is in
  // place.
  write_file_text(kUpdateTemporaryPath, "");  // left by an earlier run
  const SoftwareUpdateState state = run_update_of(kImageName);
  EXPECT_TRUE(state.done);
  EXPECT_EQ(state.phase, kUpdatePhaseInPlace);
  EXPECT_EQ(state.message, "");
  EXPECT_FALSE(state.usb_in_use);
  // The image in place must equal the one on the drive byte for byte.
  EXPECT_EQ(read_file_text(kUpdateImagePath), read_file_text(std::string("usb/") + kImageName));
  EXPECT_FALSE(exists(kUpdateTemporaryPath));
}

TEST_F(SoftwareUpdateTest, AnImageNotSignedByTheKeyOrNotMatchingItsLineNeverComesInPlace) {
  struct Case {
    const char* what;
    void (*prepare)(SoftwareUpdateTest& test);
    const char* message;
  };
  // The first five cases break the signature, so the update stops with kNotSigned. The last two
  // sign an image together with a line that does not fit it: the signature holds, and the digest
  // check reports the damage.
  const Case cases[] = {
      {"no signature file", [](SoftwareUpdateTest&) { g_remove((std::string("usb/") + kImageName + ".sig").c_str()); },
       kNotSigned},
      {"signed by another key",
       [](SoftwareUpdateTest&) {
         const UpdateImageSigner other;
         write_file_text(std::string("usb/") + kImageName + ".sig",
                         other.signature_file_text(std::string("usb/") + kImageName,
                                                   check_line_for(kSignedMember, kSignedMemberBytes)));
       },
       kNotSigned},
      {"no key set", [](SoftwareUpdateTest&) { set_public_key(""); }, kNotSigned},
      {"damaged signature file",
       [](SoftwareUpdateTest&) { write_file_text(std::string("usb/") + kImageName + ".sig", "00\nline\n"); },
       kNotSigned},
      {"image changed after signing",
       [](SoftwareUpdateTest&) {
         // The image gets one more byte after it was signed, while its signature file stays as it
         // was.
         write_tar_image(std::string("usb/") + kImageName, kSignedMember, std::string(kSignedMemberBytes) + "!");
       },
       kNotSigned},
      {"member digest differs",
       [](SoftwareUpdateTest& test) {
         // The line's digest belongs to the bytes with "?" added, but it is signed along with the
         // image as it is.
         test.put_signed_image(kImageName, check_line_for(kSignedMember, std::string(kSignedMemberBytes) + "?"));
       },
       "The update image is damaged."},
      {"member missing",
       [](SoftwareUpdateTest& test) { test.put_signed_image(kImageName, check_line_for("other.bin", "")); },
       "The update image is damaged."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_software_update();
    // Set anew for each case, because the case without a key takes it away.
    set_public_key(signer_.public_key_hex());
    put_signed_image(kImageName, check_line_for(kSignedMember, kSignedMemberBytes));
    c.prepare(*this);
    const SoftwareUpdateState state = run_update_of(kImageName);
    EXPECT_TRUE(state.done);
    EXPECT_EQ(state.phase, kUpdatePhaseFailed);
    EXPECT_EQ(state.message, c.message);
    EXPECT_FALSE(exists(kUpdateImagePath));
    EXPECT_FALSE(exists(kUpdateTemporaryPath));
    g_remove((std::string("usb/") + kImageName).c_str());
  }
}

namespace {

// Holds the worker's copy at its nth ask to go on (the first comes before the
// first block) until a cancel joins the worker through this link, so the
// cancel lands there; records the asks and the threads joined.
class CopyHeldUntilCancel : public SoftwareUpdateLink {
 public:
  // Bounds both waits, so that a worker or a cancel that does not come makes the test fail after a
  // minute and does not hang it.
  static constexpr auto kDeadline = std::chrono::seconds(60);

  // Installs the hook in the shared state under its mutex. The object must therefore exist before
  // the update starts, or the first asks would be missed.
  explicit CopyHeldUntilCancel(std::size_t held_ask) : hold_(std::make_shared<Hold>()) {
    SoftwareUpdateShared& shared = software_update_shared();
    std::lock_guard lock(shared.mutex);
    // The worker may outlive a failed test; the hook keeps what it uses.
    shared.copy_observer = [hold = hold_, held_ask, released = hold_->released](int64_t copied) {
      hold->asked.push_back(copied);
      // Only the nth ask is held. Others return at once but are still recorded, so a copy that
      // went on after the cancel shows up as a longer list. The exact comparison also keeps
      // held.set_value to one call; a second would throw.
      if (hold->asked.size() != held_ask) return;
      hold->held.set_value();
      released.wait_for(kDeadline);
    };
  }

  void join_worker(GThread* thread) override {
    joined.push_back(thread);
    // The release must come before the join: the worker is waiting in the hook, and joining it
    // first would block until the deadline passes.
    hold_->release.set_value();
    g_thread_join(thread);
  }

  // False means that the worker did not reach the held ask within the deadline.
  bool wait_until_held() { return hold_->held_future.wait_for(kDeadline) == std::future_status::ready; }
  // The bytes copied at each ask; read once the worker is joined.
  const std::vector<int64_t>& asked() const { return hold_->asked; }

  std::vector<GThread*> joined;

 private:
  // Shared by the link and the hook. Each future is taken from the promise declared above it, so
  // the order of the members matters. The release is a shared future because the hook keeps a copy
  // of its own.
  struct Hold {
    std::promise<void> held;
    std::future<void> held_future = held.get_future();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<int64_t> asked;
  };
  std::shared_ptr<Hold> hold_;
};

}  // namespace

// A signed image that would be put in place, cancelled before the copy's
// first block and after it in an image of 64 MiB: the copy stops at the
// cancel, the canceller waits for the worker through the link, and neither
// the image nor its temporary file is left.
TEST_F(SoftwareUpdateTest, ACancelDuringTheCopyStopsItAndLeavesNoImage) {
  // The first case holds ask 1, before a byte is copied; subtracting 1 leaves out the literal's
  // closing null. The second holds ask 2, after one block of an image of more than 67,108,864
  // bytes, so plenty is left to copy if the cancel does not stop it.
  const struct {
    const char* what;
    std::size_t member_bytes;
    std::size_t held_ask;
  } cases[] = {{"before the first block", sizeof(kSignedMemberBytes) - 1, 1},
               {"after the first block of 64 MiB", std::size_t{64} << 20, 2}};
  const std::string image = std::string("usb/") + kImageName;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset_software_update();
    const std::string member(c.member_bytes, 'r');
    write_tar_image(image, kSignedMember, member);
    write_file_text(image + ".sig", signer_.signature_file_text(image, check_line_for(kSignedMember, member)));
    CopyHeldUntilCancel link(c.held_ask);
    ASSERT_TRUE(start_update_of(kImageName));
    ASSERT_TRUE(link.wait_until_held());
    // Read before the cancel, because a joined worker is no longer in the shared state. It is
    // compared below with the thread that the link was given.
    GThread* worker = nullptr;
    {
      SoftwareUpdateShared& shared = software_update_shared();
      std::lock_guard lock(shared.mutex);
      worker = shared.worker;
    }
    set_software_update_link(&link);
    cancel_software_update();
    // The link is a local of this loop, so the pointer to it must be gone before the round ends.
    set_software_update_link(nullptr);
    EXPECT_EQ(link.joined, std::vector<GThread*>{worker});
    // The held ask must be the last one: on its release the worker sees the cancel and copies no
    // further block.
    EXPECT_EQ(link.asked().size(), c.held_ask) << "the copy went on after the cancel";
    const SoftwareUpdateState state = software_update_state();
    EXPECT_TRUE(state.done);
    EXPECT_EQ(state.phase, kUpdatePhaseFailed);
    EXPECT_EQ(state.message, "Download canceled.");
    EXPECT_FALSE(state.usb_in_use);
    EXPECT_FALSE(exists(kUpdateImagePath));
    EXPECT_FALSE(exists(kUpdateTemporaryPath));
    cancel_software_update();  // no worker left: nothing to join
    EXPECT_EQ(link.joined.size(), 1u);
  }
}

// The installer may already be taking the image: its state stays.
TEST_F(SoftwareUpdateTest, ACancelAfterTheImageIsInPlaceChangesNothing) {
  put_signed_image(kImageName, check_line_for(kSignedMember, kSignedMemberBytes));
  ASSERT_EQ(run_update_of(kImageName).phase, kUpdatePhaseInPlace);
  // During a copy a cancel ends in the failed phase with "Download canceled."; here phase, message
  // and file must all stay as they are.
  cancel_software_update();
  const SoftwareUpdateState state = software_update_state();
  EXPECT_EQ(state.phase, kUpdatePhaseInPlace);
  EXPECT_EQ(state.message, "");
  EXPECT_EQ(read_file_text(kUpdateImagePath), read_file_text(std::string("usb/") + kImageName));
}

TEST_F(SoftwareUpdateTest, RemovingTheImageDeletesOnlyIt) {
  // Neither the image nor its folder needs to exist for this call.
  remove_update_image();  // nothing there
  ASSERT_EQ(g_mkdir_with_parents(kUpdateFolder, 0777), 0);
  write_file_text(kUpdateImagePath, "image");
  // A neighbour in the same folder, to show that the folder is not emptied or removed.
  write_file_text("update/keep.txt", "other");
  remove_update_image();
  EXPECT_FALSE(exists(kUpdateImagePath));
  EXPECT_TRUE(exists("update/keep.txt"));
}
