# Compiler flags of a fuzz build (BUILD_FUZZ=ON): every library is built with libFuzzer's
# coverage and with AddressSanitizer and UndefinedBehaviorSanitizer, whose findings stop
# the run. The fuzz programs add -fsanitize=fuzzer when they link.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "BUILD_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
if(SANITIZE)
    message(FATAL_ERROR "BUILD_FUZZ brings its own sanitizers: leave SANITIZE empty")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer -g)
add_link_options(-fsanitize=address,undefined)
