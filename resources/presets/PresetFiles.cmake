# The built-in presets, written by our own engine: the expansion presets, then the
# factory presets, in the order the resource list keeps them.
set(LUMENFOLD_PRESET_RESOURCE_FILES
)
