# Logging categories, one declaration and one definition each, in the shape of ECM's
# ecm_qt_declare_logging_category:
#   rivo_logging_category(<target> HEADER <room>/<Name>Log.h IDENTIFIER lcName
#                         CATEGORY_NAME rivo.x.y)
# writes <build>/generated/<room>/<Name>Log.h (Q_DECLARE_LOGGING_CATEGORY) and its .cpp
# (Q_LOGGING_CATEGORY) and adds both to `target`; the files that log include the header by its
# room ("feeds/FeedLog.h"), and the targets that link `target` find it too.
function(rivo_logging_category target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "HEADER;IDENTIFIER;CATEGORY_NAME" "")
    if(NOT arg_HEADER OR NOT arg_IDENTIFIER OR NOT arg_CATEGORY_NAME)
        message(FATAL_ERROR "rivo_logging_category(${target}) needs HEADER, IDENTIFIER and "
                            "CATEGORY_NAME")
    endif()
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/generated)
    cmake_path(REPLACE_EXTENSION arg_HEADER LAST_ONLY .cpp OUTPUT_VARIABLE source)
    set(declaration "Q_DECLARE_LOGGING_CATEGORY(${arg_IDENTIFIER})")
    set(definition "Q_LOGGING_CATEGORY(${arg_IDENTIFIER}, \"${arg_CATEGORY_NAME}\")")
    file(CONFIGURE OUTPUT ${dir}/${arg_HEADER}
         CONTENT "#pragma once\n\n#include <QLoggingCategory>\n\n${declaration}\n")
    file(CONFIGURE OUTPUT ${dir}/${source}
         CONTENT "#include \"${arg_HEADER}\"\n\n${definition}\n")
    target_sources(${target} PRIVATE ${dir}/${arg_HEADER} ${dir}/${source})
    target_include_directories(${target} PUBLIC ${dir})
endfunction()
