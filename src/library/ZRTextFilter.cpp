/*
 * Filters text one Unicode character at a time, with the editor's callback passing its input to
 * the static keepAllowed.
 */
#include "library/ZRTextFilter.h"

#include "shared/ZRUnicodeLetters.h"

ZRTextFilter::ZRTextFilter (const juce::String& allowed)
    : allowedCharacters (allowed)
{
}

ZRTextFilter::~ZRTextFilter() = default;

juce::String ZRTextFilter::filterNewText (juce::TextEditor&, const juce::String& newInput)
{
    return keepAllowed (newInput, allowedCharacters);
}

juce::String ZRTextFilter::keepAllowed (const juce::String& input, const juce::String& allowed)
{
    juce::String kept;
    kept.preallocateBytes (input.getNumBytesAsUTF8());

    for (auto p = input.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        // With " -_()" allowed, "Pad #1 (A)" becomes "Pad 1 (A)"; an empty allowed string leaves
        // just letters and digits.
        if (ZRUnicodeLetters::isLetterOrDigit (c) || allowed.containsChar (c))
            kept += c;
    }

    return kept;
}
