# The embedded resources, in the order BinaryData::namedResourceList keeps them.
# A resource's name is its file name with the dot written as an underscore, so
# two files of one name in different folders get "2" after the second.
include("${CMAKE_CURRENT_LIST_DIR}/presets/PresetFiles.cmake")

set(LUMENFOLD_RESOURCE_FILES
    ${LUMENFOLD_PRESET_RESOURCE_FILES}
    "${CMAKE_CURRENT_LIST_DIR}/fonts/fonts_note.rtf"
)
