# Helpers that every program, test and benchmark of the tree uses.
#
# The tree is built in layers (docs/architecture.md). Each layer is a static library
# of the sources below its folders and names with USES the layers below it that it may
# include and links. A layer links its Qt modules privately, so nothing above it gets
# QtWidgets through it: in a layer without WIDGETS a widget header is not even found.
# cmake/CheckLayers.cmake reads the table the layers leave in build/layers.cmake and
# fails the build (and the test "layers") on an include that runs against the arrows.

# Qt for a layer without windows; pelmora_qt is everything, for window layers,
# programs, tests and benchmarks.
add_library(pelmora_qt_core INTERFACE)
target_link_libraries(pelmora_qt_core INTERFACE Qt5::Core Qt5::Gui Qt5::Concurrent)
add_library(pelmora_qt INTERFACE)
target_link_libraries(pelmora_qt INTERFACE
    Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Concurrent Qt5::Multimedia Qt5::MultimediaWidgets Qt5::SerialPort)

# Two precompiled headers: the core one, built by pelmora_shared, and the one with
# QtWidgets, built by pelmora_shared_widgets; every other target reuses one of them.
set(PELMORA_PCH_CORE_HEADER ${CMAKE_SOURCE_DIR}/cmake/pch_core.h)
set(PELMORA_PCH_HEADER ${CMAKE_SOURCE_DIR}/cmake/pch.h)

# pelmora_use_pch(<target> [CORE])
function(pelmora_use_pch target)
    cmake_parse_arguments(ARG "CORE" "" "" ${ARGN})
    if(ARG_CORE)
        set(host pelmora_shared)
        set(header ${PELMORA_PCH_CORE_HEADER})
    else()
        set(host pelmora_shared_widgets)
        set(header ${PELMORA_PCH_HEADER})
    endif()
    if(TARGET ${host} AND NOT target STREQUAL host)
        target_precompile_headers(${target} REUSE_FROM ${host})
    else()
        target_precompile_headers(${target} PRIVATE ${header})
    endif()
endfunction()

# The libraries to link for the given layers: each layer itself or, for a layer without
# sources yet, what it uses.
function(pelmora_layer_link_targets out)
    set(result "")
    foreach(layer IN LISTS ARGN)
        get_property(known GLOBAL PROPERTY PELMORA_LAYER_${layer}_DECLARED)
        if(NOT known)
            message(FATAL_ERROR "Layer ${layer} is used before it is declared")
        endif()
        get_property(link GLOBAL PROPERTY PELMORA_LAYER_${layer}_LINK)
        list(APPEND result ${link})
    endforeach()
    list(REMOVE_DUPLICATES result)
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

# pelmora_add_layer(<target>
#     [FOLDERS <dir>...]   every .cpp .h .ui .qrc below each folder; main.cpp is left out
#     [FILES <file>...]    single files
#     [EXCLUDE <regex>...] sources to leave out
#     [USES <layer>...]    the layers below that it may include; it links them
#     [LIBS <library>...]  other libraries
#     [FORMS <dir>]        where AUTOUIC finds the .ui files
#     [WIDGETS])           may use QtWidgets and the other window modules
# Paths are relative to the calling folder. A layer whose folders hold no source yet
# makes no target; layers above it link what it uses instead, and its sources are
# picked up as soon as they appear.
function(pelmora_add_layer target)
    cmake_parse_arguments(ARG "WIDGETS" "FORMS" "FOLDERS;FILES;EXCLUDE;USES;LIBS" ${ARGN})
    set(sources "")
    foreach(folder IN LISTS ARG_FOLDERS)
        get_filename_component(folder ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            ${folder}/*.cpp ${folder}/*.h ${folder}/*.ui ${folder}/*.qrc)
        list(APPEND sources ${found})
    endforeach()
    foreach(file IN LISTS ARG_FILES)
        get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        list(APPEND sources ${file})
    endforeach()
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    foreach(regex IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${regex}")
    endforeach()
    list(REMOVE_DUPLICATES sources)
    list(SORT sources)

    pelmora_layer_link_targets(uses ${ARG_USES})
    set(code_sources ${sources})
    list(FILTER code_sources INCLUDE REGEX "\\.cpp$")
    if(code_sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
        if(ARG_FORMS)
            get_filename_component(forms ${ARG_FORMS} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
            set_target_properties(${target} PROPERTIES AUTOUIC_SEARCH_PATHS ${forms})
        endif()
        if(ARG_WIDGETS)
            target_link_libraries(${target} PRIVATE pelmora_qt)
            pelmora_use_pch(${target})
        else()
            target_link_libraries(${target} PRIVATE pelmora_qt_core)
            pelmora_use_pch(${target} CORE)
        endif()
        target_link_libraries(${target} PUBLIC ${uses} ${ARG_LIBS})
        set(link ${target})
    else()
        set(link ${uses})
    endif()

    set(relative "")
    foreach(file IN LISTS sources)
        file(RELATIVE_PATH file ${CMAKE_SOURCE_DIR} ${file})
        list(APPEND relative ${file})
    endforeach()
    set_property(GLOBAL PROPERTY PELMORA_LAYER_${target}_DECLARED TRUE)
    set_property(GLOBAL PROPERTY PELMORA_LAYER_${target}_LINK "${link}")
    set_property(GLOBAL APPEND PROPERTY PELMORA_LAYERS ${target})
    set_property(GLOBAL APPEND PROPERTY PELMORA_LAYER_SOURCES ${sources})
    set(table "set(LAYER_${target}_FILES \"${relative}\")\n")
    string(APPEND table "set(LAYER_${target}_USES \"${ARG_USES}\")\n")
    if(ARG_WIDGETS)
        string(APPEND table "set(LAYER_${target}_WIDGETS TRUE)\n")
    else()
        string(APPEND table "set(LAYER_${target}_WIDGETS FALSE)\n")
    endif()
    set_property(GLOBAL APPEND_STRING PROPERTY PELMORA_LAYER_TABLE "${table}")
endfunction()

# pelmora_add_umbrella(<target> <layer>...)
# The program library that the program, its tests and benchmarks link: all its layers.
function(pelmora_add_umbrella target)
    pelmora_layer_link_targets(layers ${ARGN})
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${layers} pelmora_qt)
endfunction()

# pelmora_check_layers()
# Called once every layer is declared: writes build/layers.cmake, the table of every
# layer's files and uses, and makes checking the includes against it a step that every
# layer waits for.
function(pelmora_check_layers)
    get_property(layers GLOBAL PROPERTY PELMORA_LAYERS)
    get_property(table GLOBAL PROPERTY PELMORA_LAYER_TABLE)
    get_property(sources GLOBAL PROPERTY PELMORA_LAYER_SOURCES)
    set(window_dirs "")
    foreach(module Widgets MultimediaWidgets PrintSupport)
        foreach(dir IN LISTS Qt5${module}_INCLUDE_DIRS)
            if(dir MATCHES "/Qt${module}$")
                list(APPEND window_dirs ${dir})
            endif()
        endforeach()
    endforeach()
    set(PELMORA_WINDOW_HEADER_DIRS "${window_dirs}" CACHE INTERNAL "")
    set(PELMORA_LAYER_TABLE ${CMAKE_BINARY_DIR}/layers.cmake CACHE INTERNAL "")
    file(WRITE ${PELMORA_LAYER_TABLE}.new
        "set(LAYERS \"${layers}\")\nset(WINDOW_HEADER_DIRS \"${window_dirs}\")\n${table}")
    configure_file(${PELMORA_LAYER_TABLE}.new ${PELMORA_LAYER_TABLE} COPYONLY)
    set(stamp ${CMAKE_BINARY_DIR}/layers.checked)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DLAYER_TABLE=${PELMORA_LAYER_TABLE}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${sources} ${PELMORA_LAYER_TABLE} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
        COMMENT "Checking the includes against the layers"
        VERBATIM)
    add_custom_target(pelmora_check_layers ALL DEPENDS ${stamp})
    foreach(layer IN LISTS layers)
        if(TARGET ${layer})
            add_dependencies(${layer} pelmora_check_layers)
        endif()
    endforeach()
endfunction()

# pelmora_add_program(<name> <library> <main.cpp>)
function(pelmora_add_program name library main)
    add_executable(${name} ${main})
    target_link_libraries(${name} PRIVATE ${library} pelmora_qt)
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
    target_link_libraries(${name} PRIVATE pelmora_testsupport pelmora_qt Qt5::Test ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    pelmora_use_pch(${name})
    add_test(NAME ${name} COMMAND ${name})
    set(environment "QT_QPA_PLATFORM=offscreen;PELMORA_SOURCE_DIR=${CMAKE_SOURCE_DIR};PELMORA_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
    if(SANITIZE STREQUAL "address")
        list(APPEND environment "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
    elseif(SANITIZE STREQUAL "thread")
        # tsan.supp covers races inside uninstrumented libraries, Qt's test watchdog thread among them.
        list(APPEND environment "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/tsan.supp")
    endif()
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "${environment}" TIMEOUT 300)
endfunction()

# pelmora_add_bench(<name> SOURCES ... [LIBS ...])
function(pelmora_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} pelmora_qt)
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
