# Where an installed tree puts the programs and the content (Debian's places for a game and a
# daemon). Included before the folders are added: an installed game finds its content relative
# to its own folder, so the tree may be moved to another prefix or root as a whole.

include(GNUInstallDirs)

option(PIXLING_INSTALLED_LAYOUT
    "The game reads its content where it is installed, not from the source tree" OFF)

set(PIXLING_INSTALL_GAMES_DIR "games")
set(PIXLING_INSTALL_CONTENT_DIR "${CMAKE_INSTALL_DATADIR}/games/pixling")

if(PIXLING_INSTALLED_LAYOUT)
    file(RELATIVE_PATH PIXLING_PROGRAM_CONTENT_DIR "/${PIXLING_INSTALL_GAMES_DIR}"
        "/${PIXLING_INSTALL_CONTENT_DIR}")
else()
    set(PIXLING_PROGRAM_CONTENT_DIR "${PIXLING_CONTENT_DIR}")
endif()
