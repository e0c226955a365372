list(APPEND ORV_COMM_TESTS
  firmware/intel_hex_reader_test.cpp firmware/hex_file_test.cpp firmware/firmware_image_file_test.cpp)
list(APPEND ORV_COMM_TESTS firmware/block_packer_test.cpp)
list(APPEND ORV_COMM_TESTS firmware/firmware_test.cpp)
list(APPEND ORV_COMM_TESTS firmware/firmware_families_test.cpp firmware/firmware_family_failures_test.cpp)
list(APPEND ORV_COMM_TESTS firmware/tk_firmware_update_test.cpp)
list(APPEND ORV_COMM_TESTS firmware/nbm_firmware_update_test.cpp firmware/lnm_firmware_update_test.cpp)
# The meter test-stand controller's firmware update.
list(APPEND ORV_COMM_TESTS firmware/cx_firmware_update_test.cpp)
