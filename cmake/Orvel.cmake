# The compiler settings, and the few functions that every folder's CMakeLists.txt is written in.
#
# A folder's sources are whatever lies in it, so adding a tool, a command or a test touches no shared line.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# The build tree has the shape of an installation, so the host finds the libraries the same way in both.
set(ORVEL_PLUGIN_SUBDIR lib/orvel)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_INSTALL_RPATH "$ORIGIN/../lib" "$ORIGIN/.." "$ORIGIN")

# Several algorithms compare exactly or round to float on purpose, hence no contraction.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -ffp-contract=off -fPIC -fno-semantic-interposition)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports these falsely inside std::string, std::optional and std::vector.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow)
endif()
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)

if(ORVEL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()

if(ORVEL_FUZZ)
    # Every library is instrumented for the fuzzer's coverage; only the programs in fuzz/ link its driver. Clang
    # warns of other things than GCC, which the release build holds to.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
                        -Wno-error)
    # The shared libraries and the plug-ins share one runtime, which clang links only when asked to.
    set(runtime /usr/lib/llvm-16/lib/clang/16/lib/linux)
    add_link_options(-fsanitize=address,undefined -shared-libasan LINKER:-rpath,${runtime})
endif()

# The moc of Qt 6.4 cannot parse the standard <concepts>, and has no need to.
set(CMAKE_AUTOMOC_MOC_OPTIONS -D_GLIBCXX_CONCEPTS)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
endif()

# orvel_precompile(<target> <header> <libraries>...): a header compiled once, for other targets to reuse.
function(orvel_precompile target header)
    file(CONFIGURE OUTPUT ${target}.cpp CONTENT "")
    add_library(${target} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
    target_link_libraries(${target} PRIVATE ${ARGN})
    target_precompile_headers(${target} PRIVATE ${header})
endfunction()

orvel_precompile(precompiled ${CMAKE_CURRENT_LIST_DIR}/Precompiled.h Qt6::Widgets)

# orvel_add_folders([<folder>...]): enters the named folders, or without names every sub-folder.
function(orvel_add_folders)
    set(folders ${ARGN})
    if(NOT folders)
        file(GLOB lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} */CMakeLists.txt)
        list(TRANSFORM lists REPLACE "/CMakeLists.txt$" "" OUTPUT_VARIABLE folders)
    endif()
    foreach(folder IN LISTS folders)
        file(GLOB present CONFIGURE_DEPENDS ${folder}/CMakeLists.txt)
        if(present)
            add_subdirectory(${folder})
        endif()
    endforeach()
endfunction()

# orvel_add_sources(<target>): gives the target the sources of this folder, then enters the sub-folders.
function(orvel_add_sources target)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp *.h)
    target_sources(${target} PRIVATE ${sources})
    orvel_add_folders()
endfunction()

function(_orvel_set_up target precompiled)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    # Under Ninja, moc and uic run again only when a file they have seen changes, and would miss one that was added.
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    target_link_libraries(${target} PUBLIC ${ARGN})
    target_precompile_headers(${target} REUSE_FROM ${precompiled})
endfunction()

# orvel_add_library(<target> SHARED|STATIC <libraries>...): this folder as a library, included as "<folder>/File.h".
function(orvel_add_library target kind)
    add_library(${target} ${kind})
    _orvel_set_up(${target} precompiled ${ARGN})
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR PARENT_PATH parent)
    target_include_directories(${target} PUBLIC ${parent})
    if(kind STREQUAL "SHARED")
        target_link_options(${target} PRIVATE LINKER:--no-undefined)
        install(TARGETS ${target} LIBRARY DESTINATION lib)
    endif()
    orvel_add_sources(${target})
endfunction()

# orvel_add_plugin(<name> <libraries>...): the loadable library <name>, which exports only its entry function.
# Its code is the object library <name>_code: add sources to that, and link it to test the plug-in's insides.
function(orvel_add_plugin name)
    add_library(${name}_code OBJECT)
    _orvel_set_up(${name}_code precompiled ${ARGN})

    set(exports ${PROJECT_SOURCE_DIR}/cmake/PluginExports.map)
    add_library(${name} MODULE)
    target_link_libraries(${name} PRIVATE ${name}_code)
    target_link_options(${name} PRIVATE LINKER:--no-undefined LINKER:--version-script=${exports})
    set_target_properties(${name} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${ORVEL_PLUGIN_SUBDIR} LINK_DEPENDS ${exports})
    install(TARGETS ${name} LIBRARY DESTINATION ${ORVEL_PLUGIN_SUBDIR})
endfunction()

# orvel_add_test(<target> [LINK <libraries>...] [LOADS <targets>...]): this folder as one test program.
# LOADS names the plug-ins or programs that it opens at run time.
function(orvel_add_test target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK;LOADS")
    add_executable(${target})
    _orvel_set_up(${target} precompiled_for_tests test_support ${arg_LINK})
    if(arg_LOADS)
        add_dependencies(${target} ${arg_LOADS})
    endif()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
    orvel_add_sources(${target})
endfunction()

# orvel_add_benchmark(<target> [LINK <libraries>...] [LOADS <targets>...]): this folder as one benchmark program.
function(orvel_add_benchmark target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK;LOADS")
    add_executable(${target})
    _orvel_set_up(${target} precompiled Qt6::Widgets benchmark::benchmark ${arg_LINK})
    if(arg_LOADS)
        add_dependencies(${target} ${arg_LOADS})
    endif()
    orvel_add_sources(${target})
endfunction()
