# The layers: a file may include headers of its own library and of the libraries below it, never
# of one above (the folder under src/ names the library: model, net, client, platform, presentation,
# app; the program's main.cpp sits above them all), and only the libraries that draw include Qt's
# GUI modules. rivo_check_layers(target allowed...) checks every source of `target` at build time
# and fails the build on an include that crosses, naming the file and the line; `allowed` lists
# the layer folders the target may include, and `gui` when it may include Qt's GUI modules.
# cmake/CheckLayers.cmake does the check; tests/layers/ proves that it fires.
# rivo_check_layers(target allowed... ROOT dir LAYERS folders...) checks against another tree
# of layer folders (the server's rooms under server/lib).
#
# RIVO_LAYERS_ROOT is the folder of the layer folders (default: src/ of the project) and
# RIVO_LAYERS the layer folders, lowest first.
set(RIVO_CHECK_LAYERS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake)
if(NOT DEFINED RIVO_LAYERS_ROOT)
    set(RIVO_LAYERS_ROOT ${PROJECT_SOURCE_DIR}/src)
endif()
if(NOT DEFINED RIVO_LAYERS)
    set(RIVO_LAYERS model net client platform state controls boards admin presentation app)
endif()
# The folder that holds Qt's module folders (QtCore, QtGui, ...): the parent of QtCore's.
set(RIVO_QT_INCLUDE_ROOT)
if(TARGET Qt6::Core)
    get_target_property(_rivo_core_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir ${_rivo_core_dirs})
        if(dir MATCHES "/QtCore$")
            cmake_path(GET dir PARENT_PATH RIVO_QT_INCLUDE_ROOT)
        endif()
    endforeach()
endif()

function(rivo_check_layers target)
    # ROOT and LAYERS (optional) check the target against another tree of layer folders, e.g. the
    # server's rooms; each call of one target with its own root is a check of its own.
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "ROOT" "LAYERS")
    set(root ${RIVO_LAYERS_ROOT})
    set(layer_list ${RIVO_LAYERS})
    set(suffix "")
    if(arg_ROOT)
        set(root ${arg_ROOT})
        set(layer_list ${arg_LAYERS})
        cmake_path(GET root FILENAME suffix)
        set(suffix "_${suffix}")
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(files)
    foreach(source ${sources})
        if(source MATCHES "\\.(h|cpp)$")
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
            list(APPEND files ${source})
        endif()
    endforeach()
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_layers${suffix}.stamp)
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_layers${suffix}.txt)
    string(REPLACE ";" "\n" lines "${files}")
    file(WRITE ${list_file} "${lines}\n")
    string(REPLACE ";" "," allowed "${arg_UNPARSED_ARGUMENTS}")
    string(REPLACE ";" "," layers "${layer_list}")
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DTARGET=${target} -DALLOWED=${allowed} -DFILES=${list_file}
                -DROOT=${root} -DLAYERS=${layers}
                -DQT_INCLUDE_ROOT=${RIVO_QT_INCLUDE_ROOT} -DSTAMP=${stamp}
                -P ${RIVO_CHECK_LAYERS_SCRIPT}
        DEPENDS ${files} ${RIVO_CHECK_LAYERS_SCRIPT}
        COMMENT "Checking the includes of ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE ${stamp})
endfunction()
