#include "ZRStoredValues.h"

#include <cmath>
#include <limits>

namespace
{
/** Whether what follows the leading digits of a number makes it one in exponent
    form: an optional fraction, then "e" or "E", an optional sign and a digit. */
bool hasExponent (juce::CharPointer_UTF8 p) noexcept
{
    if (*p == '.')
        for (++p; *p >= '0' && *p <= '9'; ++p) {}

    if (*p != 'e' && *p != 'E')
        return false;

    ++p;

    if (*p == '-' || *p == '+')
        ++p;

    return *p >= '0' && *p <= '9';
}

/** A number in exponent form as the whole number it stands for, truncated toward
    zero and held within the range of int. */
int fromExponentForm (juce::CharPointer_UTF8 start) noexcept
{
    const auto value = std::trunc (juce::CharacterFunctions::readDoubleValue (start));

    if (std::isnan (value))
        return 0;

    if (value >= (double) std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();

    if (value <= (double) std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();

    return (int) value;
}
} // namespace

int ZRStoredValues::toWholeNumber (juce::StringRef text) noexcept
{
    const auto start = text.text.findEndOfWhitespace();
    auto p = start;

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

    const auto firstDigit = p;

    for (;;)
    {
        const auto c = *p;

        if (c < '0' || c > '9')
            break;

        if (value <= limit)
            value = value * 10 + (juce::int64) (c - '0');

        ++p;
    }

    if (p != firstDigit && hasExponent (p))
        return fromExponentForm (start);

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
