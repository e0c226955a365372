// Swath coverage export and import on a worker thread of their own; each
// answers with a GUI data packet carrying 1 on success, 0 on failure.
#pragma once

#include "mapping/import/swath_coverage.h"
#include "util/threading/runner.h"

namespace Mapping {

class SwathImportRunnable : public threading::Runnable {
 public:
  explicit SwathImportRunnable(veltrin::mapping::SwathImport import) : import_(std::move(import)) {}
  // Posts GUI_DATA_IN_SWATH_IMPORT_DONE.
  void run() override;

 private:
  veltrin::mapping::SwathImport import_;
};

class SwathExportRunnable : public threading::Runnable {
 public:
  explicit SwathExportRunnable(veltrin::mapping::SwathExport exporter) : export_(std::move(exporter)) {}
  // Posts GUI_DATA_IN_SWATH_EXPORT_DONE.
  void run() override;

 private:
  veltrin::mapping::SwathExport export_;
};

}  // namespace Mapping
