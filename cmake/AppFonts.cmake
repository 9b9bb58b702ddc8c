# The board's fonts: the weights the views use of three families from the npm font packages
# (assets/fonts). Where HarfBuzz's hb-subset is installed, the build keeps of each file only what
# the board can show: the letters of Turkish and the other Latin languages, punctuation, currency
# signs and the symbols the views draw, with the layout features text uses by default. The
# packages also carry Cyrillic, Greek, Vietnamese and stylistic alternates, which the board never
# shows but which the program would map with each file (Cormorant Garamond: 667 KB a weight,
# 143 KB cut). Text in other scripts (a news headline) falls back to the system's fonts, as it
# would with the full files for scripts they lack. Without hb-subset the files are used whole.
#
# Sets RIVO_FONT_PACKAGES_DIR (the npm packages' folder), RIVO_FONTS_DIR (where the program of a
# development build and the package take the fonts from), RIVO_FONT_FILES (every file the program
# loads, relative to the fonts folder; RIVO_FONT_FILES_CXX is the same as a C++ list for
# rivo_config.h) and the target rivo-fonts that makes them. The weights are listed here only.

set(RIVO_FONT_PACKAGES outfit cormorant-garamond jetbrains-mono)
# Per package: the file prefix, then the weight folders.
set(RIVO_FONT_outfit Outfit 400Regular 500Medium 600SemiBold 700Bold 800ExtraBold)
set(RIVO_FONT_cormorant-garamond CormorantGaramond 500Medium 600SemiBold 700Bold)
set(RIVO_FONT_jetbrains-mono JetBrainsMono 400Regular 500Medium 600SemiBold 700Bold 800ExtraBold)
# Latin (Basic to Extended-A), spacing and combining accents, general punctuation, currency,
# letterlike signs, arrows, mathematical operators, geometric shapes, miscellaneous symbols.
set(RIVO_FONT_UNICODES
    "U+0000-017F,U+02B0-036F,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-22FF,U+25A0-26FF")

set(RIVO_FONT_FILES)
foreach(family ${RIVO_FONT_PACKAGES})
    set(weights ${RIVO_FONT_${family}})
    list(POP_FRONT weights prefix)
    foreach(weight ${weights})
        list(APPEND RIVO_FONT_FILES ${family}/${weight}/${prefix}_${weight}.ttf)
    endforeach()
endforeach()
list(JOIN RIVO_FONT_FILES "\", \"" _rivo_font_files)
set(RIVO_FONT_FILES_CXX "\"${_rivo_font_files}\"")

set(RIVO_FONT_PACKAGES_DIR ${CMAKE_SOURCE_DIR}/assets/fonts/node_modules/@expo-google-fonts)
find_program(RIVO_HB_SUBSET hb-subset)

if(RIVO_HB_SUBSET AND EXISTS ${RIVO_FONT_PACKAGES_DIR})
    set(RIVO_FONTS_DIR ${CMAKE_BINARY_DIR}/fonts)
    set(_rivo_font_outputs)
    foreach(file ${RIVO_FONT_FILES})
        get_filename_component(folder ${file} DIRECTORY)
        get_filename_component(name ${file} NAME)
        add_custom_command(
            OUTPUT ${RIVO_FONTS_DIR}/${file}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${RIVO_FONTS_DIR}/${folder}
            COMMAND ${RIVO_HB_SUBSET} ${RIVO_FONT_PACKAGES_DIR}/${file}
                    --output-file=${RIVO_FONTS_DIR}/${file} --unicodes=${RIVO_FONT_UNICODES}
                    --name-IDs=* --name-languages=*
            DEPENDS ${RIVO_FONT_PACKAGES_DIR}/${file}
            COMMENT "Font ${name}: the board's letters"
            VERBATIM)
        list(APPEND _rivo_font_outputs ${RIVO_FONTS_DIR}/${file})
    endforeach()
    foreach(family ${RIVO_FONT_PACKAGES})
        add_custom_command(
            OUTPUT ${RIVO_FONTS_DIR}/${family}/LICENSE_FONT
            COMMAND ${CMAKE_COMMAND} -E copy ${RIVO_FONT_PACKAGES_DIR}/${family}/LICENSE_FONT
                    ${RIVO_FONTS_DIR}/${family}/LICENSE_FONT
            DEPENDS ${RIVO_FONT_PACKAGES_DIR}/${family}/LICENSE_FONT
            VERBATIM)
        list(APPEND _rivo_font_outputs ${RIVO_FONTS_DIR}/${family}/LICENSE_FONT)
    endforeach()
    add_custom_target(rivo-fonts ALL DEPENDS ${_rivo_font_outputs})
else()
    message(STATUS "hb-subset not found: the board uses the font packages' files whole")
    set(RIVO_FONTS_DIR ${RIVO_FONT_PACKAGES_DIR})
    add_custom_target(rivo-fonts)
endif()
