list(APPEND ORV_GUI_SOURCES widgets/text_box.cpp widgets/hybrid_label_colors.cpp)
