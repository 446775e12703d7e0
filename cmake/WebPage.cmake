# twofold_web_page(name SOURCES ... DEPS ...): the game's page in ${CMAKE_BINARY_DIR}/play:
# index.html, twofold.js, twofold.wasm and twofold.data (the packaged resources and the font,
# preloaded before the game starts).
set(TWOFOLD_WEB_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH "The font the page packages")

function(twofold_web_page name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    set(play ${CMAKE_BINARY_DIR}/play)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    set_target_properties(${name} PROPERTIES OUTPUT_NAME twofold SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${play})
    target_link_options(${name} PRIVATE
        -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=0
        -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_htons,_ntohs
        # What SDL2's own sound code calls in the runtime (a file: the names start with '$').
        @${PROJECT_SOURCE_DIR}/src/platform/web/page/runtime.rsp
        "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
        "SHELL:--preload-file ${TWOFOLD_WEB_FONT}@/fonts/wqy-microhei.ttc"
        "SHELL:--exclude-file *.md")
    # The packaged files are part of the page: a changed one relinks it.
    file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${assets}
                 ${PROJECT_SOURCE_DIR}/src/platform/web/page/storage.js
                 ${PROJECT_SOURCE_DIR}/src/platform/web/page/audio.js)
    configure_file(${PROJECT_SOURCE_DIR}/src/platform/web/page/index.html ${play}/index.html COPYONLY)
endfunction()
