# The three kinds of target. Sources are found by globbing, so adding a file never means editing a list.

set(TD_STANDARD_HEADERS
    <algorithm> <array> <chrono> <cmath> <coroutine> <cstdint> <cstring> <deque> <functional> <map> <memory> <mutex>
    <optional> <set> <span> <stdexcept> <string> <string_view> <typeindex> <unordered_map> <unordered_set> <utility>
    <variant> <vector> <fmt/core.h>)
set(TD_FLOAT_HEADERS <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
# What the libraries in these headers add to their users' flags; a precompiled header must have seen the same.
set(TD_PRECOMPILED_DEFINITIONS FMT_SHARED GTEST_HAS_PTHREAD=1)

# Each set of precompiled headers is built once and reused by all targets of its kind.
function(td_precompiled kind optimisation)
  set(source ${CMAKE_BINARY_DIR}/precompiled/${kind}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "")
  add_library(td_pch_${kind} OBJECT EXCLUDE_FROM_ALL ${source})
  target_compile_options(td_pch_${kind} PRIVATE ${optimisation})
  target_compile_definitions(td_pch_${kind} PRIVATE ${TD_PRECOMPILED_DEFINITIONS})
  target_precompile_headers(td_pch_${kind} PRIVATE ${TD_STANDARD_HEADERS} ${ARGN})
  set_target_properties(td_pch_${kind} PROPERTIES TD_OPTIMISATION ${optimisation})
endfunction()
td_precompiled(plain ${TD_OPTIMISE_HOT})
td_precompiled(engine ${TD_OPTIMISE_HOT} ${TD_FLOAT_HEADERS})
td_precompiled(client ${TD_OPTIMISE_COLD} ${TD_FLOAT_HEADERS})
td_precompiled(tests -O0 ${TD_FLOAT_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

function(td_use_precompiled target kind)
  get_target_property(optimisation td_pch_${kind} TD_OPTIMISATION)
  target_compile_options(${target} PRIVATE ${optimisation})
  target_compile_definitions(${target} PRIVATE ${TD_PRECOMPILED_DEFINITIONS})
  target_precompile_headers(${target} REUSE_FROM td_pch_${kind})
  get_target_property(type ${target} TYPE)
  if(TD_SANITIZERS AND type STREQUAL "EXECUTABLE")
    target_link_libraries(${target} PRIVATE td_sanitizer_support)
  endif()
endfunction()

# Makes the system library that pkg-config knows as `package` available as the target PkgConfig::<package>.
function(td_packages)
  foreach(package IN LISTS ARGN)
    if(NOT TARGET PkgConfig::${package})
      pkg_check_modules(${package} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
    endif()
  endforeach()
endfunction()

# td_tests(<name> <folder> <libraries>...): one GoogleTest program from the sources in a folder.
function(td_tests name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT TD_TESTS OR NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  td_use_precompiled(${name} tests)
  target_link_libraries(${name} PRIVATE ${ARGN} td_test_support)
  add_test(NAME ${name} COMMAND ${name})
endfunction()

# Sets up a library or program from the sources below its folders; see td_library.
function(td_populate name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "CONTENT" "KIND" "FOLDERS;PUBLIC;PRIVATE;TEST_LIBRARIES")
  if(NOT arg_FOLDERS)
    set(arg_FOLDERS .)
  endif()
  if(NOT arg_KIND)
    set(arg_KIND plain)
  endif()
  set(test_folders "")
  foreach(folder IN LISTS arg_FOLDERS)
    cmake_path(ABSOLUTE_PATH folder NORMALIZE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    foreach(source IN LISTS sources)
      if(source MATCHES "^(.*/Tests)/")
        list(APPEND test_folders ${CMAKE_MATCH_1})
      else()
        target_sources(${name} PRIVATE ${source})
      endif()
    endforeach()
  endforeach()
  td_use_precompiled(${name} ${arg_KIND})
  target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})

  get_target_property(type ${name} TYPE)
  set(users "")
  if(type STREQUAL "STATIC_LIBRARY")
    list(PREPEND arg_TEST_LIBRARIES ${name})
  else()
    list(APPEND users ${name})
  endif()
  list(REMOVE_DUPLICATES test_folders)
  foreach(folder IN LISTS test_folders)
    cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE path)
    string(MAKE_C_IDENTIFIER ${path} program)
    string(TOLOWER ${program} program)
    td_tests(${program} ${folder} ${arg_TEST_LIBRARIES})
    list(APPEND users ${program})
  endforeach()
  foreach(user IN LISTS users)
    if(arg_CONTENT AND TARGET ${user})
      add_dependencies(${user} content)
    endif()
  endforeach()
endfunction()

# td_library(<name> [FOLDERS <folder>...] [KIND plain|engine|client] [CONTENT]
#            [PUBLIC <library>...] [PRIVATE <library>...] [TEST_LIBRARIES <library>...])
#
# A static library of every source below the folders (by default, the current one). Each Tests/ folder among them becomes
# a test program named after its path, such as platform_core_tests. KIND picks the precompiled headers and the
# optimisation level. CONTENT says that the program, or the library's tests, read the baked content.
function(td_library name)
  add_library(${name} STATIC)
  td_populate(${name} ${ARGN})
endfunction()

# td_program(<name> ...): a program in bin/, with td_library's options.
function(td_program name)
  add_executable(${name})
  td_populate(${name} ${ARGN})
endfunction()
