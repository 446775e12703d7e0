# Shared build settings: warnings as errors, optional sanitizers, and helpers
# for the per-layer libraries and their test executables.

option(TWOFOLD_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TWOFOLD_TSAN "Build with ThreadSanitizer" OFF)
option(TWOFOLD_FUZZ "Build the fuzz targets (clang and libFuzzer)" OFF)

add_library(twofold_options INTERFACE)
target_compile_features(twofold_options INTERFACE cxx_std_20)
target_compile_options(twofold_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wold-style-cast
                                                 -Werror)
# At -O3 (a Release build) GCC 12 reports overlapping copies inside std::string's own code that
# cannot happen (GCC bugs 105329, 105651). The warning finds nothing of ours: off for GCC.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(twofold_options INTERFACE -Wno-restrict)
endif()
# Source paths in the program (a logged error's place, an assertion) are written from the
# repository's root: "src/core/…", never the builder's own folders.
target_compile_options(twofold_options INTERFACE -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
if(TWOFOLD_SANITIZE)
    target_compile_options(twofold_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=undefined
                           -fno-omit-frame-pointer)
    target_link_options(twofold_options INTERFACE -fsanitize=address,undefined)
endif()
# Fuzzing (clang only): every library is instrumented for libFuzzer's coverage and runs under
# AddressSanitizer and UndefinedBehaviorSanitizer; the targets in fuzz/ link libFuzzer itself.
if(TWOFOLD_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "TWOFOLD_FUZZ needs clang (libFuzzer): configure with CXX=clang++")
    endif()
    # Clang 14 cannot emit its function-type check beside the fuzzer's coverage in functions
    # with coroutines ("Cannot represent a difference across sections"): that one check is off.
    target_compile_options(twofold_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                           -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(twofold_options INTERFACE -fsanitize=address,undefined -fno-sanitize=function)
endif()
if(TWOFOLD_TSAN)
    target_compile_options(twofold_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(twofold_options INTERFACE -fsanitize=thread)
endif()

# twofold_layer_target(<folder> <out>): the library of a layer folder ("platform/sdl" builds
# platform_sdl; app builds app_lib beside its executables).
function(twofold_layer_target folder out)
    string(REPLACE "/" "_" target ${folder})
    if(target STREQUAL "app")
        set(target app_lib)
    endif()
    set(${out} ${target} PARENT_SCOPE)
endfunction()

# twofold_library(name SOURCES ... [DEPS ...]): the static library of the layer in the calling
# folder. It links the layers its line in src/layers.txt names (those this build has: the
# browser's layer only in the page's build), so the map is the one list of them; DEPS are the
# libraries from outside the project it needs.
function(twofold_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" id ${folder})
    if(NOT DEFINED TWOFOLD_LAYERS_MAY_${id})
        message(FATAL_ERROR "src/${folder} is not a layer of src/layers.txt")
    endif()
    set(layers)
    foreach(use IN LISTS TWOFOLD_LAYERS_USES_${id})
        if(use IN_LIST TWOFOLD_LAYERS)
            twofold_layer_target(${use} target)
            list(APPEND layers ${target})
        endif()
    endforeach()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC twofold_options ${layers} ${ARG_DEPS})
endfunction()

# twofold_test(name SOURCES ... DEPS ... [LABELS ...] [WHOLE]): a GoogleTest executable registered with
# CTest. Tests labelled "threads" also run in the ThreadSanitizer build. WHOLE registers the executable
# as one test, run in one process (for tests that share something costly to start, such as a
# database cluster).
function(twofold_test name)
    cmake_parse_arguments(ARG "WHOLE" "" "SOURCES;DEPS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE twofold_options ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE TWOFOLD_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
    if(TWOFOLD_TSAN AND NOT "threads" IN_LIST ARG_LABELS)
        set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
        return()
    endif()
    if(ARG_WHOLE)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT 600)
        return()
    endif()
    # Test names start with their executable's name, so one executable's tests run alone:
    # `ctest -R '^core_tests\.'`. A parameterised case is named by its label (support/CaseName.h),
    # never by the bytes of its parameter, so names are the same in every build.
    gtest_discover_tests(${name} TEST_PREFIX "${name}." NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS "${ARG_LABELS}")
endfunction()
