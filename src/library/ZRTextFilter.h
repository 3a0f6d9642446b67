#pragma once

#include <JuceHeader.h>

//==============================================================================
/**
    A text-editor input filter with one rule: typed or pasted text keeps its
    letters and digits of every script (by Unicode, see ZRUnicodeLetters, so
    the process's locale plays no part) and the characters of
    allowedCharacters, in their order; everything else is dropped. There is no
    length limit.
*/
class ZRTextFilter : public juce::TextEditor::InputFilter
{
public:
    explicit ZRTextFilter (const juce::String& allowedCharacters);
    ~ZRTextFilter() override;

    juce::String filterNewText (juce::TextEditor&, const juce::String& newInput) override;

    /** The rule itself, for any text. */
    static juce::String keepAllowed (const juce::String& input, const juce::String& allowedCharacters);

    /** The characters kept besides letters and digits; fixed at construction. */
    const juce::String allowedCharacters;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRTextFilter)
};
