# Reads the layer map (src/layers.txt; its head says what a line means), for the build and for
# the include check (CheckLayers.cmake).
#
# twofold_read_layers(<file> <prefix>) sets, in the caller's scope:
#   <prefix>               the folders, bottom up
#   <prefix>_MAY_<folder>  the layers a folder may include: itself, the layers it names and
#                          theirs in turn (<folder> with "/" as "_")
#   <prefix>_USES_<folder> the layers its line names, the ones its library links
#   <prefix>_BESIDE        the folders beside src/ (written "/folder"), which build on layers
#                          but are none: their MAY and USES are set as a layer's
# and stops with an error on a line that is not "folder: layers", on a folder listed twice and
# on a layer that names one not listed above it.
function(twofold_read_layers file prefix)
    file(STRINGS ${file} lines)
    set(folders)
    set(beside)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "#.*" "" line "${line}")
        string(STRIP "${line}" line)
        if(line STREQUAL "")
            continue()
        endif()
        if(NOT line MATCHES "^(/?)([a-z0-9_]+(/[a-z0-9_]+)*):(.*)$")
            message(FATAL_ERROR "${file}: \"${line}\" is not \"folder: the layers it builds on\"")
        endif()
        set(outside "${CMAKE_MATCH_1}")
        set(folder ${CMAKE_MATCH_2})
        separate_arguments(uses UNIX_COMMAND "${CMAKE_MATCH_4}")
        if(folder IN_LIST folders OR folder IN_LIST beside)
            message(FATAL_ERROR "${file}: ${folder} is listed twice")
        endif()
        set(may ${folder})
        foreach(use IN LISTS uses)
            if(NOT use IN_LIST folders)
                message(FATAL_ERROR "${file}: ${folder} builds on ${use}, which is not listed above it")
            endif()
            string(REPLACE "/" "_" use_id ${use})
            list(APPEND may ${may_${use_id}})
        endforeach()
        list(REMOVE_DUPLICATES may)
        string(REPLACE "/" "_" id ${folder})
        set(may_${id} ${may})
        set(${prefix}_MAY_${id} ${may} PARENT_SCOPE)
        set(${prefix}_USES_${id} ${uses} PARENT_SCOPE)
        if(outside)
            list(APPEND beside ${folder})
        else()
            list(APPEND folders ${folder})
        endif()
    endforeach()
    set(${prefix} ${folders} PARENT_SCOPE)
    set(${prefix}_BESIDE ${beside} PARENT_SCOPE)
endfunction()

# twofold_layer_of(<path> <folders> <out>): the layer folder that holds path (relative to src/
# or tests/), the longest listed prefix of it; empty when none does.
function(twofold_layer_of path folders out)
    set(found "")
    foreach(folder IN LISTS folders)
        string(LENGTH "${folder}" length)
        string(LENGTH "${found}" found_length)
        if(path MATCHES "^${folder}/" AND length GREATER found_length)
            set(found ${folder})
        endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()
