# Helpers that every program, test and benchmark of the tree uses.
#
# All targets link pelmora_qt, so every translation unit sees the same Qt module
# definitions and the one precompiled header built for pelmora_shared can be
# reused everywhere.

add_library(pelmora_qt INTERFACE)
target_link_libraries(pelmora_qt INTERFACE
    Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Concurrent Qt5::Multimedia Qt5::MultimediaWidgets Qt5::SerialPort)

set(PELMORA_PCH_HEADER ${CMAKE_SOURCE_DIR}/cmake/pch.h)

function(pelmora_use_pch target)
    if(TARGET pelmora_shared AND NOT target STREQUAL "pelmora_shared")
        target_precompile_headers(${target} REUSE_FROM pelmora_shared)
    else()
        target_precompile_headers(${target} PRIVATE ${PELMORA_PCH_HEADER})
    endif()
endfunction()

# pelmora_add_program_library(<target> <dir> [LIBS ...])
# A static library of every source below <dir> except main.cpp.
function(pelmora_add_program_library target dir)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    set_target_properties(${target} PROPERTIES AUTOUIC_SEARCH_PATHS "${dir}/forms")
    target_link_libraries(${target} PUBLIC pelmora_qt ${ARG_LIBS})
    pelmora_use_pch(${target})
endfunction()

# pelmora_add_program(<name> <library> <main.cpp>)
function(pelmora_add_program name library main)
    add_executable(${name} ${main})
    target_link_libraries(${name} PRIVATE ${library})
    pelmora_use_pch(${name})
endfunction()

# pelmora_add_test(<name> SOURCES ... [LIBS ...] [LABELS unit|gui ...])
# A QtTest executable registered with CTest; runs headless in its own build folder.
function(pelmora_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    if(NOT ARG_LABELS)
        set(ARG_LABELS unit)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE pelmora_testsupport ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    pelmora_use_pch(${name})
    add_test(NAME ${name} COMMAND ${name})
    set(environment "QT_QPA_PLATFORM=offscreen;PELMORA_SOURCE_DIR=${CMAKE_SOURCE_DIR};PELMORA_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
    if(SANITIZE STREQUAL "address")
        list(APPEND environment "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
    endif()
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "${environment}" TIMEOUT 300)
endfunction()

# pelmora_add_bench(<name> SOURCES ... [LIBS ...])
function(pelmora_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    pelmora_use_pch(${name})
endfunction()

# Adds every sub-folder of the calling folder that holds a CMakeLists.txt, in name order.
function(pelmora_add_subfolders)
    file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    list(SORT lists)
    foreach(list_file IN LISTS lists)
        get_filename_component(folder ${list_file} DIRECTORY)
        add_subdirectory(${folder})
    endforeach()
endfunction()
