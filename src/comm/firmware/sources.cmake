# Intel HEX readers, image layouts and image checks.
list(APPEND ORV_COMM_SOURCES
  firmware/intel_hex_reader.cpp firmware/hex_file.cpp firmware/firmware_image_file.cpp
  firmware/fixed_image_checks.cpp)
list(APPEND ORV_COMM_SOURCES firmware/block_packer.cpp)
# The firmware image interface and its family table.
list(APPEND ORV_COMM_SOURCES firmware/firmware.cpp)
# The image families of the four processor kinds.
list(APPEND ORV_COMM_SOURCES
  firmware/buffered_image.cpp firmware/c2000_firmware.cpp firmware/pic32_firmware.cpp
  firmware/dspic33_firmware.cpp firmware/pic8_firmware.cpp firmware/firmware_families.cpp)
# The Tessik Connector update targets.
list(APPEND ORV_COMM_SOURCES firmware/tk_firmware_update.cpp)
# The image version load and the Nimbrel and Lintrel module updates.
list(APPEND ORV_COMM_SOURCES
  firmware/image_version_load.cpp firmware/nbm_firmware_update.cpp firmware/lnm_firmware_update.cpp)
# The meter test-stand controller's firmware update.
list(APPEND ORV_COMM_SOURCES firmware/cx_firmware_update.cpp)
