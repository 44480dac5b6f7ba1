# How every library, program and test of the project is compiled.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers -Werror)
add_compile_definitions(QT_NO_KEYWORDS)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    # These settings let checkouts share one cache although they use precompiled headers.
    set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime "${CCACHE_PROGRAM}")
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
endif()

# An optimised build is linked by GNU ld. mold 1.10, the one of Debian 12, writes the empty unwind entries that GCC
# gives the empty cold parts of functions into the table that an exception searches for the entry of a function, where
# they can hide the entries of others: an exception thrown there then finds no handler and ends the program. GNU ld
# leaves them out. An unoptimised build has no cold parts, and keeps mold, which links it twenty times as fast. The
# test of the programs' unwind entries tells either way.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    find_program(MOLD_PROGRAM mold)
    if(MOLD_PROGRAM)
        add_link_options(-fuse-ld=mold)
    endif()
else()
    add_link_options(-fuse-ld=bfd)
endif()

# A header that is compiled once and reused by all targets of one kind.
function(vittaram_precompile kind)
    set(source "${PROJECT_BINARY_DIR}/precompiled_${kind}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "")
    add_library(precompiled_${kind} OBJECT "${source}")
    target_link_libraries(precompiled_${kind} PRIVATE ${ARGN})
    target_precompile_headers(precompiled_${kind} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/precompiled_${kind}.h")
    # Only its preprocessed text is the same in every checkout.
    list(FILTER CMAKE_CXX_COMPILER_LAUNCHER EXCLUDE REGEX CCACHE_DEPEND)
    set_target_properties(precompiled_${kind} PROPERTIES CXX_COMPILER_LAUNCHER "${CMAKE_CXX_COMPILER_LAUNCHER}")
endfunction()

vittaram_precompile(core Qt6::Core)
vittaram_precompile(widgets Qt6::Widgets)

# vittaram_library(<name> [WIDGETS] SOURCES <files> USES <libraries>) makes vittaram_<name>.
# Only a WIDGETS library can see widget headers, which keeps rules and screens apart.
function(vittaram_library name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "WIDGETS" "" "SOURCES;USES")
    set(target vittaram_${name})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC Qt6::Core ${ARG_USES})
    if(ARG_WIDGETS)
        target_link_libraries(${target} PUBLIC Qt6::Widgets)
        set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOGEN_ORIGIN_DEPENDS OFF)
        target_precompile_headers(${target} REUSE_FROM precompiled_widgets)
    else()
        target_precompile_headers(${target} REUSE_FROM precompiled_core)
    endif()
endfunction()

# vittaram_test(<name> SOURCES <files> USES <libraries>) makes the test program <name>_test, labelled <name>.
function(vittaram_test name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;USES")
    set(target ${name}_test)
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE vittaram_test_main ${ARG_USES})
    target_precompile_headers(${target} REUSE_FROM precompiled_tests)
    gtest_discover_tests(${target} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS ${name})
endfunction()
