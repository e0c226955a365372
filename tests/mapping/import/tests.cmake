# Configuration packages: padding, manifest, enciphered members.
list(APPEND ORV_MAPPING_TESTS import/package_format_test.cpp import/config_package_test.cpp)
