# Fails when a file of the tree has a name outside printable ASCII. Qt's resource compiler
# and the programs look file names up through the locale's codec, which on a machine
# without a locale is 7-bit: such a name cannot be found there.
#
#   cmake -DSOURCE_DIR=<tree> -P cmake/CheckFileNames.cmake

cmake_minimum_required(VERSION 3.16)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "Usage: cmake -DSOURCE_DIR=<tree> -P CheckFileNames.cmake")
endif()

# The files of the checkout when it is one (build folders are not), else every file but build output.
execute_process(COMMAND git -c core.quotePath=false ls-files
    WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE listed RESULT_VARIABLE git_result ERROR_QUIET)
if(git_result EQUAL 0 AND listed)
    string(REPLACE "\n" ";" files "${listed}")
else()
    file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
    list(FILTER files EXCLUDE REGEX "^(build[^/]*|\\.git)/")
endif()

set(bad "")
foreach(file IN LISTS files)
    if(file MATCHES "[^ -~]")
        list(APPEND bad "${file}")
    endif()
endforeach()
list(LENGTH files count)
if(bad)
    list(JOIN bad "\n  " text)
    message(FATAL_ERROR "File names outside ASCII:\n  ${text}")
endif()
message(STATUS "${count} file names, all ASCII")
