# rivo_qml_library(<target> URI <uri> [DEPENDENCIES <module>...] [SOURCES <file>...]
#                  [QML_FILES <file>...])
# One of the program's QML libraries: a static library with its QML module <uri> (its plugin
# <target>plugin), built into qml/<uri as a path>. Each QML file is served under its bare file
# name; the library's folder's parent is its include root (includes by library folder,
# "boards/home/..."), and the folders of its registered headers are private include folders,
# since the generated type registrations include each header by its file name. The caller adds
# its links, precompiled headers and include check.
function(rivo_qml_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "URI" "DEPENDENCIES;SOURCES;QML_FILES")
    foreach(qml ${arg_QML_FILES})
        get_filename_component(alias ${qml} NAME)
        set_source_files_properties(${qml} PROPERTIES QT_RESOURCE_ALIAS ${alias})
    endforeach()
    string(REPLACE "." "/" uri_path ${arg_URI})
    set(module_args)
    if(arg_SOURCES)
        list(APPEND module_args SOURCES ${arg_SOURCES})
    endif()
    if(arg_QML_FILES)
        list(APPEND module_args QML_FILES ${arg_QML_FILES})
    endif()
    qt_add_library(${target} STATIC)
    qt_add_qml_module(${target}
        URI ${arg_URI}
        VERSION 1.0
        DEPENDENCIES ${arg_DEPENDENCIES}
        OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/${uri_path}
        ${module_args}
    )
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
    set(header_dirs)
    foreach(source ${arg_SOURCES})
        if(source MATCHES "\\.h$")
            get_filename_component(dir ${CMAKE_CURRENT_SOURCE_DIR}/${source} DIRECTORY)
            list(APPEND header_dirs ${dir})
        endif()
    endforeach()
    if(header_dirs)
        list(REMOVE_DUPLICATES header_dirs)
        target_include_directories(${target} PRIVATE ${header_dirs})
    endif()
    rivo_warnings(${target})
    rivo_unity_qml(${target})
endfunction()
