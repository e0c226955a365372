# The field's maps that drive rate and swath control: the prescription and
# boundary files they are read from.
list(APPEND ORV_MAPPING_SOURCES maps/field_script_path.cpp maps/fendrix_map.cpp maps/check_strip_text.cpp)
