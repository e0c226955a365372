# Configuration packages (padding, manifest, enciphered members), the
# sorting of import folders, swath coverage archives and the jobs of the
# data screens, the prescription import with its questions, and the
# companion's archive reader made of them.
list(APPEND ORV_MAPPING_TESTS import/package_format_test.cpp import/config_package_test.cpp
  import/import_folder_scan_test.cpp import/swath_coverage_test.cpp import/import_runnables_test.cpp
  import/mapping_archive_reader_test.cpp import/rx_import_runnable_test.cpp)
