#include "shared/ZRVersion.h"

#include <limits>

namespace
{
juce::StringArray splitIntoParts (const juce::String& version)
{
    juce::StringArray parts;

    if (version.isEmpty())
        return parts;

    // Kept by hand rather than with the tokeniser, because an empty part
    // between two dots still takes a place.
    auto start = 0;

    for (;;)
    {
        const auto dot = version.indexOfChar (start, '.');

        if (dot < 0)
        {
            parts.add (version.substring (start));
            return parts;
        }

        parts.add (version.substring (start, dot));
        start = dot + 1;
    }
}
} // namespace

juce::int64 ZRVersion::getComponentValue (const juce::String& part)
{
    auto text = part.getCharPointer();

    while (text.isWhitespace())
        ++text;

    auto negative = false;

    if (*text == '-' || *text == '+')
    {
        negative = *text == '-';
        ++text;
    }

    // Published texts are not trusted: a run of digits too long for the
    // number keeps the largest value instead of wrapping round.
    constexpr auto limit = std::numeric_limits<juce::int64>::max();
    juce::int64 value = 0;

    while (text.isDigit())
    {
        const auto digit = (juce::int64) (*text - '0');
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
        ++text;
    }

    return negative ? -value : value;
}

bool ZRVersion::isVersionGreater (const juce::String& a, const juce::String& b)
{
    const auto partsOfA = splitIntoParts (a);
    const auto partsOfB = splitIntoParts (b);
    const auto count = juce::jmax (partsOfA.size(), partsOfB.size());

    for (int i = 0; i < count; ++i)
    {
        // A missing part is an empty text, which counts as 0.
        const auto valueOfA = getComponentValue (partsOfA[i]);
        const auto valueOfB = getComponentValue (partsOfB[i]);

        if (valueOfA != valueOfB)
            return valueOfA > valueOfB;
    }

    return false;
}
