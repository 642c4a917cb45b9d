# The version of the build, set once by project(pixling VERSION ...): the programs, their
# manual pages and the Debian packages all take it from here.

configure_file("${PROJECT_SOURCE_DIR}/cmake/pixling_version.h.in"
    "${PROJECT_BINARY_DIR}/generated/pixling_version.h" @ONLY)
add_library(pixling_version INTERFACE)
target_include_directories(pixling_version INTERFACE "${PROJECT_BINARY_DIR}/generated")

# The day this version was released, for the AppStream metainfo and the manual pages; set it
# with the version.
set(PIXLING_RELEASE_DATE "2027-01-03")
