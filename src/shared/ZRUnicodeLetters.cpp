#include "shared/ZRUnicodeLetters.h"

#include "shared/ZRUnicodeLetterRanges.h"

#include <algorithm>
#include <iterator>

bool ZRUnicodeLetters::isLetterOrDigit (juce::juce_wchar character) noexcept
{
    const auto code = (std::uint32_t) character;

    // ASCII is most of what is typed; answer it without the search.
    if (code < 0x80)
        return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');

    using ZRUnicodeLetterRanges::Range;
    const auto* begin = std::begin (ZRUnicodeLetterRanges::ranges);
    const auto* end = std::end (ZRUnicodeLetterRanges::ranges);

    // The first range that does not end before the character.
    const auto* found = std::lower_bound (begin, end, code, [] (const Range& range, std::uint32_t c)
                                          { return range.last < c; });

    return found != end && found->first <= code;
}

juce::String ZRUnicodeLetters::getUnicodeVersion()
{
    return ZRUnicodeLetterRanges::unicodeVersion;
}
