#include "shared/ZRVersion.h"

#include <limits>

namespace
{
using CharPointer = juce::String::CharPointerType;

/** Reads the leading integer at text, as getComponentValue describes, and leaves
    text after the digits. */
juce::int64 readLeadingInteger (CharPointer& text)
{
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

/** The parts of a version text one after the other, each read once: a stored
    or published text may hold any number of dots, and going back to the start
    for every part would make a long one cost its length squared. */
class PartReader
{
public:
    explicit PartReader (const juce::String& version)
        : text (version.getCharPointer())
        , partsLeft (version.isNotEmpty())
    {
    }

    bool hasParts() const noexcept { return partsLeft; }

    /** The next part's value, or 0 once no part is left. */
    juce::int64 next()
    {
        if (!partsLeft)
            return 0;

        const auto value = readLeadingInteger (text);

        while (!text.isEmpty() && *text != '.')
            ++text;

        // An empty part after a last dot still takes its place.
        if (text.isEmpty())
            partsLeft = false;
        else
            ++text;

        return value;
    }

private:
    CharPointer text;
    bool partsLeft;
};
} // namespace

juce::int64 ZRVersion::getComponentValue (const juce::String& part)
{
    auto text = part.getCharPointer();
    return readLeadingInteger (text);
}

bool ZRVersion::isVersionGreater (const juce::String& a, const juce::String& b)
{
    PartReader partsOfA (a), partsOfB (b);

    while (partsOfA.hasParts() || partsOfB.hasParts())
    {
        // A missing part counts as 0.
        const auto valueOfA = partsOfA.next();
        const auto valueOfB = partsOfB.next();

        if (valueOfA != valueOfB)
            return valueOfA > valueOfB;
    }

    return false;
}
