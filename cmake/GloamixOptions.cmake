# Compiler flags shared by every target of the project, through one interface target.
add_library(gloamix_options INTERFACE)
target_compile_options(gloamix_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Wunused
  -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough
  -ffp-contract=off)
# g++ 12 at -O3 reports overlapping copies inside std::string that cannot
# happen (its own bug 105329); the check stays on for clang.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(gloamix_options INTERFACE -Wno-restrict)
endif()
if(GLOAMIX_WERROR)
  target_compile_options(gloamix_options INTERFACE -Werror)
endif()
target_compile_definitions(gloamix_options INTERFACE
  GLOAMIX_LEVELS_DIR="${GLOAMIX_LEVELS_DIR}"
  GLOAMIX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_include_directories(gloamix_options INTERFACE "${PROJECT_SOURCE_DIR}/src")

if(GLOAMIX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(GLOAMIX_FUZZERS AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(WARNING "libFuzzer targets need clang; GLOAMIX_FUZZERS is ignored")
  set(GLOAMIX_FUZZERS OFF)
endif()

# Debug information as line tables only: what sanitizer reports, stack traces
# and profilers read, at a fraction of the compile and link time of full
# debug information (-g gives variables and types back for a debugger).
option(GLOAMIX_LINE_TABLES "Line tables only in place of full debug information" ON)
if(GLOAMIX_LINE_TABLES AND CMAKE_BUILD_TYPE MATCHES "^(Debug|RelWithDebInfo)$")
  add_compile_options(-g1)
endif()

# LLVM's linker links the large test programs several times faster than the
# default one; used where it is installed.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" GLOAMIX_HAS_LLD)
if(GLOAMIX_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()
