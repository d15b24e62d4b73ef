# Sanitizer and fuzzing builds. Each lives in a build directory of its own:
#   -DLPJ2QDX_SANITIZE=address   AddressSanitizer + UndefinedBehaviorSanitizer
#   -DLPJ2QDX_SANITIZE=thread    ThreadSanitizer
#   -DLPJ2QDX_FUZZ=ON            libFuzzer targets in fuzz/ (clang only); every
#                                library is instrumented for coverage, ASan and UBSan
# Any report ends the program with a failure, so a test that provokes one fails.
set(LPJ2QDX_SANITIZE "" CACHE STRING "Sanitizers to build with: address (ASan+UBSan), thread (TSan) or empty")
set_property(CACHE LPJ2QDX_SANITIZE PROPERTY STRINGS "" address thread)
option(LPJ2QDX_FUZZ "Build the libFuzzer targets in fuzz/ (needs clang)" OFF)

set(_lpj_sanitize_flags "")
if(LPJ2QDX_SANITIZE STREQUAL "address")
  set(_lpj_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=all)
elseif(LPJ2QDX_SANITIZE STREQUAL "thread")
  set(_lpj_sanitize_flags -fsanitize=thread)
elseif(NOT LPJ2QDX_SANITIZE STREQUAL "")
  message(FATAL_ERROR "LPJ2QDX_SANITIZE must be address, thread or empty, not '${LPJ2QDX_SANITIZE}'")
endif()

if(LPJ2QDX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "LPJ2QDX_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  if(NOT LPJ2QDX_SANITIZE STREQUAL "")
    message(FATAL_ERROR "LPJ2QDX_FUZZ brings its own sanitizers; leave LPJ2QDX_SANITIZE empty")
  endif()
  # The libraries get coverage instrumentation; only the fuzz targets link
  # libFuzzer's main (fuzz/CMakeLists.txt).
  set(_lpj_sanitize_flags -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
endif()

if(_lpj_sanitize_flags)
  add_compile_options(${_lpj_sanitize_flags} -fno-omit-frame-pointer -g)
  add_link_options(${_lpj_sanitize_flags})
endif()
