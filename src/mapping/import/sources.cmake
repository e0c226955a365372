# Bringing files in from USB drives and deliveries: configuration packages
# with their enciphered prescription members and the settings of their key,
# the sorting of an import folder into what the import takes, and swath
# coverage archives with the runnables that export and import them, and the
# harvest data runnables; the prescription import that ties what it copies
# to fields; the companion's archive reader made of them.
list(APPEND ORV_MAPPING_SOURCES import/package_cipher.cpp import/package_manifest.cpp import/config_package.cpp
  import/package_key_setting.cpp import/import_folder_scan.cpp import/swath_coverage.cpp import/swath_runnables.cpp
  import/harvest_data_runnables.cpp import/mapping_archive_reader.cpp import/rx_import_runnable.cpp
  import/rx_import_association.cpp)
