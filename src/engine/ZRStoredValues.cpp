#include "ZRStoredValues.h"

#include <limits>

int ZRStoredValues::toWholeNumber (juce::StringRef text) noexcept
{
    auto p = text.text.findEndOfWhitespace();

    bool negative = false;

    if (*p == '-' || *p == '+')
    {
        negative = (*p == '-');
        ++p;
    }

    // Accumulate in 64 bits and stop growing once past the int range, so a run of
    // digits of any length saturates rather than wrapping round.
    constexpr juce::int64 limit = (juce::int64) std::numeric_limits<int>::max() + 1;
    juce::int64 value = 0;

    for (;;)
    {
        const auto c = *p;

        if (c < '0' || c > '9')
            break;

        if (value <= limit)
            value = value * 10 + (juce::int64) (c - '0');

        ++p;
    }

    if (negative)
        value = -value;

    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(),
                               value);
}

int ZRStoredValues::getWholeNumber (const juce::XmlElement& element, juce::StringRef name, int fallback) noexcept
{
    if (!element.hasAttribute (name))
        return fallback;

    return toWholeNumber (element.getStringAttribute (name));
}

double ZRStoredValues::getDouble (const juce::XmlElement& element, juce::StringRef name, double fallback) noexcept
{
    return element.getDoubleAttribute (name, fallback);
}

bool ZRStoredValues::getSwitch (const juce::XmlElement& element, juce::StringRef name, bool fallback) noexcept
{
    return element.getBoolAttribute (name, fallback);
}
