# Where `cmake --install` puts things, laid out as the filesystem hierarchy and Debian's games
# policy expect (folders relative to the prefix unless given whole), and the manual pages made
# from each program's --help.
include(GNUInstallDirs)

set(TWOFOLD_INSTALL_GAMESDIR "games" CACHE STRING "Folder of the game's executable")
set(TWOFOLD_INSTALL_ASSETSDIR "${CMAKE_INSTALL_DATADIR}/twofold" CACHE STRING "Folder of the game's resources")
set(TWOFOLD_INSTALL_SERVERDATADIR "${CMAKE_INSTALL_DATADIR}/twofold-server" CACHE STRING
    "Folder of the server's packaged configuration document")
set(TWOFOLD_SYSTEMD_UNITDIR "lib/systemd/system" CACHE STRING "Folder of the server's systemd unit")
set(TWOFOLD_SYSUSERSDIR "lib/sysusers.d" CACHE STRING "Folder of the server's system user declaration")

# twofold_full_install_dir(<out> <dir>): dir as an absolute path under the prefix.
function(twofold_full_install_dir out dir)
    if(IS_ABSOLUTE "${dir}")
        set(${out} "${dir}" PARENT_SCOPE)
    else()
        set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
    endif()
endfunction()

# twofold_relative_install_path(<out> <from dir> <to dir>): the way from one installed folder to
# another. A program finds its files this way from its own folder, so a moved prefix still works.
function(twofold_relative_install_path out from to)
    twofold_full_install_dir(from_full "${from}")
    twofold_full_install_dir(to_full "${to}")
    file(RELATIVE_PATH relative "${from_full}" "${to_full}")
    set(${out} "${relative}" PARENT_SCOPE)
endfunction()

# twofold_manual_page(<target> <section> <component>): the manual page of an executable, made at
# build time by help2man from its --help and the sections in <target>.h2m beside the caller.
find_program(TWOFOLD_HELP2MAN help2man REQUIRED)
function(twofold_manual_page target section component)
    set(include ${CMAKE_CURRENT_SOURCE_DIR}/${target}.h2m)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/${target}.${section})
    add_custom_command(OUTPUT ${page}
        COMMAND ${TWOFOLD_HELP2MAN} --no-info --section=${section} --version-string=${PROJECT_VERSION}
                --include=${include} --output=${page} $<TARGET_FILE:${target}>
        DEPENDS ${target} ${include}
        COMMENT "Manual page ${target}(${section}) from ${target} --help"
        VERBATIM)
    add_custom_target(${target}_manual_page ALL DEPENDS ${page})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${component})
endfunction()
