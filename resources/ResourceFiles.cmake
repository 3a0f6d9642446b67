# The embedded resources, in the order BinaryData::namedResourceList keeps them.
# A resource's name is its file name with the dot written as an underscore, so
# two files of one name in different folders get "2" after the second.
include("${CMAKE_CURRENT_LIST_DIR}/presets/PresetFiles.cmake")

set(LUMENFOLD_RESOURCE_FILES
    ${LUMENFOLD_PRESET_RESOURCE_FILES}
    "${CMAKE_CURRENT_LIST_DIR}/samples/Acustic_Guitar_C3.wav"
    "${CMAKE_CURRENT_LIST_DIR}/samples/Glass_C3.wav"
    "${CMAKE_CURRENT_LIST_DIR}/samples/kalimba_C3.wav"
    "${CMAKE_CURRENT_LIST_DIR}/samples/Piano_C3.wav"
    "${CMAKE_CURRENT_LIST_DIR}/samples/Marimba_C3.wav"
    "${CMAKE_CURRENT_LIST_DIR}/fonts/fonts_note.rtf"
    "${CMAKE_CURRENT_LIST_DIR}/fonts/MontserratBold.ttf"
    "${CMAKE_CURRENT_LIST_DIR}/fonts/MontserratItalic.ttf"
    "${CMAKE_CURRENT_LIST_DIR}/fonts/MontserratLight.ttf"
    "${CMAKE_CURRENT_LIST_DIR}/fonts/MontserratMedium.ttf"
    "${CMAKE_CURRENT_LIST_DIR}/fonts/MontserratMediumItalic.ttf"
    "${CMAKE_CURRENT_LIST_DIR}/fonts/MontserratRegular.ttf"
    "${CMAKE_CURRENT_LIST_DIR}/fonts/MontserratSemiBold.ttf"
    "${CMAKE_CURRENT_LIST_DIR}/fonts/MontserratSemiBoldItalic.ttf"
)
