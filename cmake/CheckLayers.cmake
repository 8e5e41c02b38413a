# Checks every include of every layer against the layer table that the configure step
# writes (build/layers.cmake: LAYERS, and per layer its FILES, the layers it USES and
# whether it may use WIDGETS). An include of the tree must name a file of the layer
# itself or of a layer it uses, directly or through the layers below; a layer without
# WIDGETS must include no QtWidgets header. Every wrong include is listed, and the
# script fails when there is one.
#
#   cmake -DSOURCE_DIR=<tree> -DLAYER_TABLE=<layers.cmake> -P cmake/CheckLayers.cmake

cmake_minimum_required(VERSION 3.16)

if(NOT SOURCE_DIR OR NOT LAYER_TABLE)
    message(FATAL_ERROR "Usage: cmake -DSOURCE_DIR=<tree> -DLAYER_TABLE=<layers.cmake> -P CheckLayers.cmake")
endif()
include(${LAYER_TABLE})
# Given on the command line, folders of window headers are separated by "|".
string(REPLACE "|" ";" WINDOW_HEADER_DIRS "${WINDOW_HEADER_DIRS}")

# Which layer holds each file.
foreach(layer IN LISTS LAYERS)
    foreach(file IN LISTS LAYER_${layer}_FILES)
        string(MAKE_C_IDENTIFIER "${file}" key)
        set(OWNER_${key} ${layer})
    endforeach()
endforeach()

# What each layer may include: itself and everything below what it uses.
foreach(layer IN LISTS LAYERS)
    set(reach ${layer})
    set(pending ${LAYER_${layer}_USES})
    while(pending)
        list(POP_FRONT pending next)
        if(NOT next IN_LIST reach)
            list(APPEND reach ${next})
            list(APPEND pending ${LAYER_${next}_USES})
        endif()
    endwhile()
    set(REACH_${layer} ${reach})
endforeach()

set(problems "")
foreach(layer IN LISTS LAYERS)
    foreach(file IN LISTS LAYER_${layer}_FILES)
        if(NOT file MATCHES "\\.(h|cpp)$")
            continue()
        endif()
        get_filename_component(folder ${file} DIRECTORY)
        file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line IN LISTS includes)
            if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
                set(target "${CMAKE_MATCH_1}")
                # From the tree's root, else beside the including file; anything else is
                # generated (ui_*.h, *.moc) and not looked at.
                if(EXISTS ${SOURCE_DIR}/${target})
                    set(path ${target})
                elseif(folder AND EXISTS ${SOURCE_DIR}/${folder}/${target})
                    set(path ${folder}/${target})
                else()
                    continue()
                endif()
                string(MAKE_C_IDENTIFIER "${path}" key)
                set(owner "${OWNER_${key}}")
                if(NOT owner)
                    list(APPEND problems "${file} (${layer}) includes ${path}, which belongs to no layer")
                elseif(NOT owner IN_LIST REACH_${layer})
                    string(REPLACE ";" ", " reach "${REACH_${layer}}")
                    list(APPEND problems
                        "${file} (${layer}) includes ${path} of ${owner}, out of reach (${layer} may include ${reach})")
                endif()
            elseif(NOT LAYER_${layer}_WIDGETS AND line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
                set(header "${CMAKE_MATCH_1}")
                set(window_header FALSE)
                if(header MATCHES "^Qt(Widgets|MultimediaWidgets|PrintSupport)(/|$)")
                    set(window_header TRUE)
                else()
                    foreach(dir IN LISTS WINDOW_HEADER_DIRS)
                        if(EXISTS ${dir}/${header} AND NOT IS_DIRECTORY ${dir}/${header})
                            set(window_header TRUE)
                        endif()
                    endforeach()
                endif()
                if(window_header)
                    list(APPEND problems "${file} (${layer}) includes the window header <${header}>, but ${layer} has no windows")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()

if(problems)
    list(LENGTH problems count)
    string(REPLACE ";" "\n  " listing "${problems}")
    message(FATAL_ERROR "${count} include(s) against the layers (docs/architecture.md):\n  ${listing}")
endif()
list(LENGTH LAYERS count)
message(STATUS "Includes of ${count} layers checked")
