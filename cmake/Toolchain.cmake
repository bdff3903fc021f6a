# Compiler, linker and cache settings that hold for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Everything ends up in libtandemere.so, and programs share its precompiled headers, so all code is position-independent.
add_compile_options(-fPIC -fno-semantic-interposition -pthread -ffp-contract=off)
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
add_link_options(-pthread)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 raises these inside the standard library for correct code.
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow -Wno-psabi)
  # g++ 12's interprocedural mod/ref analysis can decide that a function never reads a `const FPVector3&` whose fields
  # it only passes on by value to another function of the same file, and then deletes the caller's stores into the
  # temporary it hands over: the callee reads stale stack. Every other build reads the values, so without this the
  # simulation could come out otherwise than on other compilers, depending only on how its sources are split into files.
  add_compile_options(-fno-ipa-modref)
else()
  # Systems overload Update on purpose, and a timestamp would keep precompiled headers out of the cache.
  add_compile_options(-Wno-overloaded-virtual "SHELL:-Xclang -fno-pch-timestamp")
endif()
include_directories(${PROJECT_SOURCE_DIR})

# Per-tick and per-frame layers are built for speed; code that only reacts to events is built to be small and quick to
# compile, and test bodies aren't optimised at all.
set(TD_OPTIMISE_HOT -O2 CACHE STRING "How the per-tick and per-frame layers are optimised")
set(TD_OPTIMISE_COLD -O1)
if(TD_SANITIZERS)
  set(TD_OPTIMISE_HOT -O1)
  set(TD_OPTIMISE_COLD -O0)
  add_compile_options(-fsanitize=${TD_SANITIZERS} -fno-sanitize=vptr -fno-sanitize-recover=all -fno-omit-frame-pointer -g1)
  add_link_options(-fsanitize=${TD_SANITIZERS} LINKER:--export-dynamic-symbol=dlclose)
  add_library(td_sanitizer_support OBJECT ${CMAKE_CURRENT_LIST_DIR}/SanitizerSupport.cpp)
endif()

# Thin archives only list their objects, which makes relinking after a small change much quicker.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcsT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

find_program(TD_MOLD mold)
if(TD_MOLD AND NOT CMAKE_CROSSCOMPILING)
  add_link_options(-fuse-ld=mold)
endif()

find_program(TD_CCACHE ccache)
if(TD_CCACHE)
  # Relative paths let every checkout on the machine share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${TD_CCACHE})
endif()

find_package(PkgConfig REQUIRED)
