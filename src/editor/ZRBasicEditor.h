#pragma once

#include <JuceHeader.h>

class ZRProcessor;

//==============================================================================
/**
    A plain editor that shows the product's name. The processor hands it out
    until the full editor with its panels is available.
*/
class ZRBasicEditor : public juce::AudioProcessorEditor
{
public:
    /** Builds the editor for the processor, at the size kept by its manager. */
    explicit ZRBasicEditor (ZRProcessor& owner);

    ~ZRBasicEditor() override;

    //==============================================================================
    void paint (juce::Graphics& g) override;

    /** The text shown in the middle of the editor. */
    juce::String getProductName() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRBasicEditor)
};
