# What text adds to td_engine. Its fonts are copied by content/CMakeLists.txt.

td_packages(raqm freetype2 libutf8proc)
target_link_libraries(td_engine PRIVATE PkgConfig::raqm PkgConfig::freetype2 PkgConfig::libutf8proc)
