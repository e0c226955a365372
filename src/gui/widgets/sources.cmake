list(APPEND ORV_GUI_SOURCES widgets/text_box.cpp widgets/text_box_values.cpp widgets/text_box_layout.cpp
     widgets/text_drawing.cpp widgets/palette.cpp widgets/button_painting.cpp widgets/widget_helpers.cpp
     widgets/hybrid_label_colors.cpp)
list(APPEND ORV_GUI_SOURCES widgets/rounded_button.cpp widgets/picture_cache.cpp)
