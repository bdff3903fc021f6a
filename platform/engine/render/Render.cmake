# What rendering adds to td_engine: its libraries, and its shaders as text inside the library.

td_packages(sdl2 egl glesv2 libpng libturbojpeg tinygltf)
target_link_libraries(td_engine PRIVATE PkgConfig::sdl2 PkgConfig::egl PkgConfig::glesv2 PkgConfig::libpng
                                        PkgConfig::libturbojpeg PkgConfig::tinygltf)

file(GLOB shaders CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/Shaders/*.glsl)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${shaders})
set(entries "")
foreach(shader IN LISTS shaders)
  cmake_path(GET shader FILENAME name)
  file(READ ${shader} text)
  string(APPEND entries "{\"${name}\", R\"glsl(${text})glsl\"},\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/EngineShaders.inc CONTENT "@entries@" @ONLY)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/Material.cpp PROPERTIES
                            INCLUDE_DIRECTORIES ${CMAKE_CURRENT_BINARY_DIR}/generated)
