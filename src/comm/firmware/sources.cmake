# Intel HEX readers, image layouts and image checks.
list(APPEND ORV_COMM_SOURCES
  firmware/intel_hex_reader.cpp firmware/hex_file.cpp firmware/firmware_image_file.cpp
  firmware/fixed_image_checks.cpp)
# The firmware image interface and its family table.
list(APPEND ORV_COMM_SOURCES firmware/firmware.cpp)
