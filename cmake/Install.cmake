# What `cmake --install` puts under the prefix: the library and its header, the jars, the schemas, the baked content,
# and the files through which a host project finds them, a CMake package and a pkg-config file.
include(CMakePackageConfigHelpers)

set(TD_PACKAGE_FOLDER ${CMAKE_INSTALL_LIBDIR}/cmake/Tandemere)
set(TD_DATA_FOLDER ${CMAKE_INSTALL_DATADIR}/tandemere)
set(TD_JAVA_FOLDER ${CMAKE_INSTALL_DATADIR}/java)

install(TARGETS td_shared_library EXPORT TandemereTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES apps/library/tandemere.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
get_target_property(jar td_jar JAR_FILE)
get_target_property(runtime_jar td_flatbuffers_java JAR_FILE)
install(FILES ${jar} ${runtime_jar} DESTINATION ${TD_JAVA_FOLDER})
file(GLOB schemas CONFIGURE_DEPENDS schemas/*.fbs)
install(FILES ${schemas} DESTINATION ${TD_DATA_FOLDER}/schemas)
install(DIRECTORY ${CMAKE_BINARY_DIR}/content/ DESTINATION ${TD_DATA_FOLDER}/content)

install(EXPORT TandemereTargets NAMESPACE Tandemere:: DESTINATION ${TD_PACKAGE_FOLDER})
cmake_path(GET jar FILENAME TD_JAR_NAME)
cmake_path(GET runtime_jar FILENAME TD_RUNTIME_JAR_NAME)
configure_package_config_file(cmake/package/TandemereConfig.cmake.in TandemereConfig.cmake
                              INSTALL_DESTINATION ${TD_PACKAGE_FOLDER}
                              PATH_VARS CMAKE_INSTALL_INCLUDEDIR TD_DATA_FOLDER TD_JAVA_FOLDER)
write_basic_package_version_file(TandemereConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/TandemereConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/TandemereConfigVersion.cmake
        DESTINATION ${TD_PACKAGE_FOLDER})

# Relative to its own folder, so that the tree may be installed under any prefix.
file(RELATIVE_PATH TD_PC_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
configure_file(cmake/package/tandemere.pc.in tandemere.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tandemere.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
