#pragma once

#include <JuceHeader.h>

/**
    The note editor's selection mode, held in one byte. The engine only stores,
    announces and saves it; 0 is the start value and no value has a name yet.
*/
enum ZRNoteEditorType : juce::uint8
{
};
