#pragma once

#include <JuceHeader.h>

/**
    The number and text conversions shared by the host parameters.

    Rounding is part of what the host sees and of what saved automation recalls,
    so each rule here is kept exactly, single-precision quirks included.
*/
namespace ZRParameterConversions
{
/** Limits a normalised value to 0..1. */
float clampNormalised (float normalisedValue) noexcept;

/** Nearest whole number with halves going up, in single precision: adds the
    largest float below one half to the magnitude and truncates. The addition
    itself rounds in single precision, which is what makes 28.5 give 29. */
int roundHalfUp (float value) noexcept;

/** Nearest whole number with halves going to the even neighbour, computed in
    double precision (the rule used for every value text). */
int roundHalfEven (float value) noexcept;

/** A switch is on only strictly above one half. */
bool isSwitchOn (float normalisedValue) noexcept;

/** "ON" strictly above one half, else "OFF"; the value is not clamped. */
juce::String switchText (float normalisedValue);

/** The value in general notation with six significant digits and a point
    as the decimal separator whatever the user's locale: "0.25", "120",
    "0.333333", "1e-05". */
juce::String decimalText (double value);

/** The nearest whole number (halves to even) in decimal digits. */
juce::String wholeNumberText (float value);

/** The entry at index, or an empty text outside the list. */
juce::String entryOrEmpty (const juce::StringArray& entries, int index);

/** The host's name for a control identifier: underscores become blanks and
    everything is upper case, so "triggerBar_1" reads "TRIGGERBAR 1". */
juce::String displayName (const juce::String& identifier);

/** Typed values are not supported: every text gives 0. */
float valueForAnyText (const juce::String& text) noexcept;
} // namespace ZRParameterConversions
