#include "ZRParameterConversions.h"

#include <charconv>

namespace ZRParameterConversions
{
float clampNormalised (float normalisedValue) noexcept
{
    return juce::jlimit (0.0f, 1.0f, normalisedValue);
}

int roundHalfUp (float value) noexcept
{
    // The largest single-precision value below 0.5; the sum is stored in a
    // float on purpose so that it rounds the way the stored automation expects.
    constexpr float almostHalf = 0.49999997f;
    const float magnitude = std::abs (value) + almostHalf;
    const auto whole = (int) magnitude;
    return value < 0.0f ? -whole : whole;
}

int roundHalfEven (float value) noexcept
{
    return juce::roundToInt ((double) value);
}

bool isSwitchOn (float normalisedValue) noexcept
{
    return normalisedValue > 0.5f;
}

juce::String switchText (float normalisedValue)
{
    return isSwitchOn (normalisedValue) ? "ON" : "OFF";
}

juce::String decimalText (double value)
{
    // std::to_chars follows printf's %g but never the C locale, so a comma
    // locale cannot turn "0.25" into "0,25".
    char buffer[64];
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::general, 6);

    if (result.ec != std::errc())
        return {};

    return juce::String (buffer, (size_t) (result.ptr - buffer));
}

juce::String wholeNumberText (float value)
{
    return juce::String (roundHalfEven (value));
}

juce::String entryOrEmpty (const juce::StringArray& entries, int index)
{
    return juce::isPositiveAndBelow (index, entries.size()) ? entries[index] : juce::String();
}

juce::String displayName (const juce::String& identifier)
{
    return identifier.replaceCharacter ('_', ' ').toUpperCase();
}

float valueForAnyText (const juce::String&) noexcept
{
    return 0.0f;
}
} // namespace ZRParameterConversions
