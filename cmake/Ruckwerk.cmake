# Shared build settings and the helpers every layer uses.
include_guard(GLOBAL)

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Warnings and floating-point rules for all of our own code.
add_library(ruckwerk_options INTERFACE)
target_compile_options(ruckwerk_options INTERFACE
  -Wall -Wextra -Wformat=2 -Wno-unused-parameter -ffp-contract=off)
target_include_directories(ruckwerk_options INTERFACE ${PROJECT_SOURCE_DIR})

if(RUCKWERK_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(ruckwerk_options INTERFACE ${_san})
  target_link_options(ruckwerk_options INTERFACE ${_san})
endif()

# Undefined behaviour found while fuzzing stops the run like a crash does, so a finding cannot scroll by.
# The ignore list turns single checks off inside named third-party headers only (see the file).
if(RUCKWERK_FUZZ)
  set(_fuzz_san -fsanitize=address,undefined -fno-sanitize-recover=all)
  target_compile_options(ruckwerk_options INTERFACE -fsanitize=fuzzer-no-link ${_fuzz_san}
    -fsanitize-ignorelist=${PROJECT_SOURCE_DIR}/cmake/ubsan_ignorelist.txt)
  target_link_options(ruckwerk_options INTERFACE ${_fuzz_san})
endif()

# One static library per layer, made of every source file under the layer's folder.
# A layer without sources yet is an interface library, so the layers above can still link it.
function(ruckwerk_add_layer name dir)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER _sources EXCLUDE REGEX "/main\\.cpp$")
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_link_libraries(${name} PUBLIC ruckwerk_options ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ruckwerk_options ${ARGN})
  endif()
endfunction()
