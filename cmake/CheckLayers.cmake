# Checks the #include lines of a source tree against its layer map:
#   cmake -DROOT=<folder holding src/ and tests/> -P cmake/CheckLayers.cmake
# Fails, naming each fault, when a folder of ROOT/src/layers.txt does not exist, when a source
# file of src/ lies in no listed folder, or when a file of src/<folder>, tests/<folder> or of a
# folder beside src/ that the map lists ("/server") includes a header of a layer that <folder>
# does not build on. Includes that are not headers
# of src/ (the standard library, other libraries, a test's own helpers) are not checked.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

if(NOT ROOT)
    message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P CheckLayers.cmake")
endif()
set(map ${ROOT}/src/layers.txt)
twofold_read_layers(${map} layers)

set(faults)
foreach(folder IN LISTS layers)
    if(NOT IS_DIRECTORY ${ROOT}/src/${folder})
        list(APPEND faults "src/layers.txt: src/${folder} does not exist")
    endif()
endforeach()

foreach(folder IN LISTS layers_BESIDE)
    if(NOT IS_DIRECTORY ${ROOT}/${folder})
        list(APPEND faults "src/layers.txt: ${folder} (beside src/) does not exist")
    endif()
endforeach()

file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp)
foreach(folder IN LISTS layers_BESIDE)
    file(GLOB_RECURSE beside_sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    list(APPEND sources ${beside_sources})
endforeach()
list(SORT sources)
foreach(source IN LISTS sources)
    string(REGEX REPLACE "^(src|tests)/" "" path ${source})
    twofold_layer_of(${path} "${layers}" layer)
    foreach(folder IN LISTS layers_BESIDE)
        if(source MATCHES "^${folder}/")
            set(layer ${folder})
        endif()
    endforeach()
    if(layer STREQUAL "")
        if(source MATCHES "^src/")
            list(APPEND faults "${source} lies in no folder of src/layers.txt")
        endif()
        continue()  # a test helper outside the mirrored folders, such as tests/support
    endif()
    string(REPLACE "/" "_" id ${layer})
    file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
        if(NOT EXISTS ${ROOT}/src/${header})
            continue()
        endif()
        twofold_layer_of(${header} "${layers}" target)
        if(NOT target IN_LIST layers_MAY_${id})
            list(APPEND faults "${source}: ${layer} may not include \"${header}\" (layer ${target})")
        endif()
    endforeach()
endforeach()

if(faults)
    foreach(fault IN LISTS faults)
        message(NOTICE "${fault}")  # one line each, as written
    endforeach()
    list(LENGTH faults count)
    message(FATAL_ERROR "The lines above break the layer map src/layers.txt (${count} in all)")
endif()
list(LENGTH sources count)
message(STATUS "${count} files follow the layer map")
