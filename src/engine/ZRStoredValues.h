#pragma once

#include <juce_core/juce_core.h>

/**
    Reads numbers and switches from the texts of stored XML attributes, in the
    forms that saved states, presets and pattern slots have always used.

    Stored files come from other people and other machines, so every reader here
    is total: any text gives a defined value, and no reader can overflow.
*/
class ZRStoredValues
{
public:
    /** The leading whole number of text, read like the C function atoi: leading
        white space, an optional "+" or "-" and the digits that follow; text that
        does not start with a number gives 0. A number in exponent form ("1e5",
        "2.5E-3") gives the number it stands for, truncated toward zero, not its
        leading digits. Numbers beyond the range of int are held at its nearest end
        instead of overflowing. */
    static int toWholeNumber (juce::StringRef text) noexcept;

    /** The attribute read as a whole number (toWholeNumber), or fallback when the
        element has no such attribute. */
    static int getWholeNumber (const juce::XmlElement& element, juce::StringRef name, int fallback) noexcept;

    /** The attribute read as a double with JUCE's own reader, or fallback when it
        is missing. The result may be infinite or not a number; callers that need
        a finite value must check. */
    static double getDouble (const juce::XmlElement& element, juce::StringRef name, double fallback) noexcept;

    /** The attribute read as a switch: on when its first character other than
        white space is "1", "t", "T", "y" or "Y"; fallback when it is missing. */
    static bool getSwitch (const juce::XmlElement& element, juce::StringRef name, bool fallback) noexcept;

private:
    ZRStoredValues() = delete;
};
