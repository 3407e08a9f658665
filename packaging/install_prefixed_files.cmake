# Run by `cmake --install` and by CPack: writes the files that name installed
# paths, the desktop entry and the manual page of `quorvel`, with the prefix
# they are installed under. That prefix is known only now: `cmake --install
# --prefix DIR` can give another one than the build was configured with.
#
# Set by the install rule that includes this file: QUORVEL_APP_ID,
# QUORVEL_PACKAGING_DIR (this folder), QUORVEL_STAGE_DIR, QUORVEL_HELP_URL,
# PROJECT_VERSION, and the GNUInstallDirs folders QUORVEL_LIBEXECDIR,
# QUORVEL_DATADIR and QUORVEL_MANDIR.

# A GNUInstallDirs folder as an absolute path under the install prefix.
function(quorvel_installed_path variable folder)
  if(IS_ABSOLUTE "${folder}")
    set(${variable} "${folder}" PARENT_SCOPE)
  else()
    set(${variable} "${CMAKE_INSTALL_PREFIX}/${folder}" PARENT_SCOPE)
  endif()
endfunction()

quorvel_installed_path(libexecdir "${QUORVEL_LIBEXECDIR}")
quorvel_installed_path(datadir "${QUORVEL_DATADIR}")
quorvel_installed_path(mandir "${QUORVEL_MANDIR}")
set(QUORVEL_LAUNCHER "${libexecdir}/quorvel/quorvel-launcher")
set(QUORVEL_HELP_DOCUMENT "${datadir}/quorvel/indexquorvel.html")
set(QUORVEL_ENGLISH_HELP_DOCUMENT "${datadir}/quorvel/indexquorvel.en.html")

# One staging folder per destination, so that installs into two places
# from the same build do not write each other's files.
string(MD5 destination "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
set(stage "${QUORVEL_STAGE_DIR}/${destination}")
configure_file("${QUORVEL_PACKAGING_DIR}/quorvel.desktop.in" "${stage}/${QUORVEL_APP_ID}.desktop" @ONLY)
# The display window's own entry: the program started with --display.
configure_file("${QUORVEL_PACKAGING_DIR}/quorvel-display.desktop.in" "${stage}/${QUORVEL_APP_ID}.display.desktop" @ONLY)
configure_file("${QUORVEL_PACKAGING_DIR}/man/quorvel.1.in" "${stage}/quorvel.1" @ONLY)
execute_process(COMMAND gzip -9nf quorvel.1 WORKING_DIRECTORY "${stage}" COMMAND_ERROR_IS_FATAL ANY)

set(mode FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(INSTALL "${stage}/${QUORVEL_APP_ID}.desktop" "${stage}/${QUORVEL_APP_ID}.display.desktop"
     DESTINATION "${datadir}/applications" ${mode})
file(INSTALL "${stage}/quorvel.1.gz" DESTINATION "${mandir}/man1" ${mode})
