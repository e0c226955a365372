// The Ruzozed harvest data ("./dadizor/data") copied to the USB drive or
// deleted on a worker thread of its own, telling the operator through a
// popup that shows "Please wait..." until it shows the result, the missing
// drive's notice included.
#pragma once

#include <cstdint>

#include "util/threading/runner.h"

namespace Mapping {

inline constexpr char kHarvestDataFolder[] = "./dadizor/data";

class KSDExportRunnable : public threading::Runnable {
 public:
  // The data goes to the drive's folder "Dadizor_<export number>".
  explicit KSDExportRunnable(int32_t export_number) : export_number_(export_number) {}
  void run() override;

 private:
  int32_t export_number_;
};

class KSDDeleteRunnable : public threading::Runnable {
 public:
  void run() override;
};

}  // namespace Mapping
