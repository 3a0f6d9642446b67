/*
 * Paints the processor's name centred on a plain background, opening at the manager's stored size.
 */
#include "ZRBasicEditor.h"

#include "core/ZRProcessor.h"
#include "look/ZRColours.h"

ZRBasicEditor::ZRBasicEditor (ZRProcessor& owner)
    : juce::AudioProcessorEditor (owner)
{
    // Each side has its own floor: a stored 120 by 400 opens at 200 by 400.
    setSize (juce::jmax (200, owner.manager.editorWidth.load()), juce::jmax (150, owner.manager.editorHeight.load()));
}

ZRBasicEditor::~ZRBasicEditor() = default;

juce::String ZRBasicEditor::getProductName() const
{
    return processor.getName();
}

void ZRBasicEditor::paint (juce::Graphics& g)
{
    g.fillAll (ZRColours::background);
    g.setColour (ZRColours::mainColour);
    g.setFont (juce::Font (28.0f, juce::Font::bold));
    // A name too wide for one line is squeezed, then shortened.
    g.drawFittedText (getProductName(), getLocalBounds(), juce::Justification::centred, 1);
}
