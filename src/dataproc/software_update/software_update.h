// Software update from the images of the USB drive or the download server:
// listing the drive's, starting the worker that puts the chosen image in
// place as "./update/Orvane_update.img" for the installer, cancelling it,
// and the result of the last update at start-up. The update state is guarded by one mutex; the listing and the
// start run on the GUI thread, the worker on its own.
//
// Phases: 0 idle; 2 copying and checking from the drive; 3 downloading;
// 4 the checked image is in place; 6 failed. Listing and starting are
// refused while the phase is 1 to 4.
#pragma once

#include <glib.h>

#include <string>
#include <vector>

#include "dataproc/software_update/update_image_name.h"

inline constexpr char kUpdateFolder[] = "./update";
inline constexpr char kUpdateImagePath[] = "./update/Orvane_update.img";
inline constexpr char kUpdateTemporaryPath[] = "./update/Orvane_update.img.temp";
inline constexpr char kUpdateSignatureTemporaryPath[] = "./update/Orvane_update.img.sig.temp";

enum SoftwareUpdatePhase : int {
  kUpdatePhaseIdle = 0,
  kUpdatePhaseCopying = 2,
  kUpdatePhaseDownloading = 3,
  kUpdatePhaseInPlace = 4,
  kUpdatePhaseFailed = 6,
};

enum SoftwareUpdateSource : int {
  kUpdateFromNetwork = 0,
  kUpdateFromUsb = 1,
};

struct SoftwareUpdateState {
  bool done = false;  // the worker has ended
  int phase = kUpdatePhaseIdle;
  int progress = -1;  // download percent, -1 when none
  std::string file_name;
  int source = kUpdateFromUsb;
  bool usb_in_use = false;
  bool development_server = false;  // download from the development server
  std::string message;              // for the operator
};

// Fills *list with the images of the drive in natural order and returns the
// index to preselect (the last); -1 when none was found, -2 with *message
// when an update runs or the drive cannot be reached.
int find_software_updates(std::string* message, std::vector<UpdateImage>* list);

// Starts the worker for an entry of the list: from the drive when it holds
// the image, else from the chosen download server (development or
// production, by the setting) when its address is set and the network can
// be reached. False with *message when refused (always on the desktop
// platform, option x86), when neither source has it, or when the worker
// cannot start.
bool start_software_update(const UpdateImage& entry, std::string* message);

// The worker's thread body; the file name and source come from the state.
gpointer software_update_thread(gpointer);

// Asks the worker to stop (its download, its copy, or at its next step) and
// waits for it through the installed link, then sets the message
// "Download canceled." unless the update had already ended with its image in
// place. A cancelled update leaves no image in place and no temporary file.
void cancel_software_update();

// At the data processing thread's shut-down: asks a download to stop and
// joins the worker, so that it does not outlive the thread.
void finish_software_update();

// Deletes "./update/Orvane_update.img" when it exists.
void remove_update_image();

// A copy of the update state, for the screen's polling.
SoftwareUpdateState software_update_state();

// Joins a worker left and puts the state back to idle, as at the
// program's start; tests begin each case from it.
void reset_software_update();
