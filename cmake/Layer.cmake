# One shared library per layer, made of every source below the layer's folder. Shared, because views
# and objects register their templates through static registration objects that nothing else
# references: a static archive would let the linker drop those files, templates and all.
# A layer with no sources yet is an interface library, so the layers above can already link it.
#
# A layer sees only the folders it may use: USES names them (its own folder included), and its
# include folder holds links to those folders alone, so an include that points up a layer does not
# compile. What it links is DEPS.
function(minigames_layer name)
    cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE;USES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(pattern IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
    minigames_visible_folders(${name} includes ${ARG_USES})
    if(sources)
        add_library(${name} SHARED ${sources})
        target_include_directories(${name} PUBLIC ${includes})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${includes})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# An include folder for `name` that holds a link to each of the tree's `folders` ("engine",
# "sdk/core") and nothing else; its path goes to `out`.
function(minigames_visible_folders name out)
    set(root ${CMAKE_BINARY_DIR}/visible/${name})
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root})
    foreach(folder IN LISTS ARGN)
        get_filename_component(parent ${root}/${folder} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endforeach()
    set(${out} ${root} PARENT_SCOPE)
endfunction()

# One test program per folder of tests/, every test in its own process under ctest. Its main is the
# shared one that resets shared state around each test; RESETS names the layers above the engine
# whose resets (tests/support/<layer>/) the program needs: those it links.
function(minigames_tests name folder)
    cmake_parse_arguments(ARG "" "" "DEPS;RESETS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    foreach(layer IN LISTS ARG_RESETS)
        file(GLOB layer_resets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/${layer}/*.cpp)
        list(APPEND sources ${layer_resets})
    endforeach()
    add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
