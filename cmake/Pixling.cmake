# Helpers shared by every folder's CMakeLists.txt.

set(PIXLING_CONTENT_DIR "${PROJECT_SOURCE_DIR}/content")

function(pixling_add_leaf_dirs top)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${top}/*/CMakeLists.txt")
    list(SORT lists)
    foreach(list_file IN LISTS lists)
        get_filename_component(dir "${list_file}" DIRECTORY)
        file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${dir}")
        add_subdirectory("${dir}" "${CMAKE_BINARY_DIR}/${rel}")
    endforeach()
endfunction()

function(pixling_target_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    # Line tables are all that profiles and stack traces of the release tree need; full debug
    # information makes its compiles a fifth slower and its objects and links five times larger.
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
    if(PIXLING_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(PIXLING_SANITIZE)
        # The sanitizers' reports need only the line tables as well (-g1), and the sanitizer
        # tree compiles a tenth faster without the rest.
        target_compile_options(${target} PRIVATE
            -fsanitize=address,undefined -fno-omit-frame-pointer -g1)
        # A position-independent program relocates the sanitizer's records of its globals at
        # every start, which doubles the start of a test program or the game (there are
        # thousands in a test run); the sanitizer tree's programs are fixed in place.
        target_link_options(${target} PRIVATE -fsanitize=address,undefined -no-pie)
    endif()
    if(PIXLING_LIBFUZZER)
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
    target_compile_definitions(${target} PRIVATE PIXLING_CONTENT_DIR="${PIXLING_PROGRAM_CONTENT_DIR}")
endfunction()

# Sets ARG_SOURCES (the given ones, else the folder's *.cpp files) and ARG_DEPS
# in the calling function.
macro(pixling_target_arguments)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    endif()
endmacro()

# pixling_library(NAME [SOURCES ...] [DEPS ...]): a static library of the
# folder's *.cpp files (or the given ones), included as "folder/header.h".
function(pixling_library name)
    pixling_target_arguments(${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    pixling_target_options(${name})
    if(PIXLING_SANITIZE)
        target_link_options(${name} INTERFACE -fsanitize=address,undefined)
    endif()
endfunction()

# pixling_program(NAME [SOURCES ...] [DEPS ...])
function(pixling_program name)
    pixling_target_arguments(${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    pixling_target_options(${name})
endfunction()

# pixling_test(NAME [SOURCES ...] [DEPS ...]): one GoogleTest program of the
# folder's *.cpp files; each test case becomes its own CTest test.
function(pixling_test name)
    pixling_target_arguments(${ARGN})
    # Each test program gets settings and data folders of its own (tests/common/isolated_home.cpp).
    add_executable(${name} ${ARG_SOURCES} $<TARGET_OBJECTS:pixling_isolated_home>)
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    pixling_target_options(${name})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
        PROPERTIES ENVIRONMENT "PIXLING_CONTENT_DIR=${PIXLING_CONTENT_DIR}")
endfunction()

# pixling_bench(NAME [SOURCES ...] [DEPS ...]): a Google Benchmark program;
# not part of the test run, started by hand or by scripts/bench.sh.
function(pixling_bench name)
    pixling_target_arguments(${ARGN})
    find_package(benchmark REQUIRED)
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
    pixling_target_options(${name})
endfunction()
