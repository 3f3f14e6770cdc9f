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

# The JDK: jni.h for the game's Java bridge, libjvm and javac for the bridge's test against a real JVM.
# JAVA_HOME (a CMake or environment variable) picks one; without it, the JDK whose javac is on the path
# (Debian installs no default-java link that the JNI lookup would find on its own).
find_package(Java 11 COMPONENTS Development)
if(NOT Java_FOUND)
  message(FATAL_ERROR "No JDK found: scripts/setup installs one (openjdk-17-jdk-headless), or set JAVA_HOME")
endif()
if(NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  file(REAL_PATH "${Java_JAVAC_EXECUTABLE}" _javac)
  cmake_path(GET _javac PARENT_PATH _jdk_bin)
  cmake_path(GET _jdk_bin PARENT_PATH JAVA_HOME)
endif()
find_package(JNI REQUIRED COMPONENTS JVM)
