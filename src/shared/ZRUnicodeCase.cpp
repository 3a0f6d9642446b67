/*
 * Matches text regardless of case by folding single characters through a sorted table. The
 * substring search folds both sides as it walks them, so neither string is copied.
 */
#include "shared/ZRUnicodeCase.h"

#include "shared/ZRUnicodeCaseFoldings.h"

#include <algorithm>
#include <iterator>

juce::juce_wchar ZRUnicodeCase::fold (juce::juce_wchar character) noexcept
{
    const auto code = (std::uint32_t) character;

    // ASCII is most of what is typed; answer it without the search.
    if (code < 0x80)
        return (code >= 'A' && code <= 'Z') ? (juce::juce_wchar) (code + ('a' - 'A')) : character;

    using ZRUnicodeCaseFoldings::Folding;
    const auto* begin = std::begin (ZRUnicodeCaseFoldings::foldings);
    const auto* end = std::end (ZRUnicodeCaseFoldings::foldings);

    // Needs the table sorted by ascending from. A character without an entry lands on the next
    // larger one or on end, hence the equality test below.
    const auto* found = std::lower_bound (begin, end, code, [] (const Folding& folding, std::uint32_t c)
                                          { return folding.from < c; });

    return found != end && found->from == code ? (juce::juce_wchar) found->to : character;
}

bool ZRUnicodeCase::containsIgnoringCase (const juce::String& text, const juce::String& part) noexcept
{
    const auto partStart = part.getCharPointer();

    if (partStart.isEmpty())
        return true;

    // Tries each start in turn: for "aB" in "xAb", x fails against a, then A and b both match and
    // the part runs out. An empty text skips the loop.
    for (auto start = text.getCharPointer(); !start.isEmpty(); ++start)
    {
        auto t = start;
        auto p = partStart;

        for (;;)
        {
            if (p.isEmpty())
                return true;

            // The rest of the text is shorter than the part: no later start fits it either.
            if (t.isEmpty())
                return false;

            if (fold (t.getAndAdvance()) != fold (p.getAndAdvance()))
                break;
        }
    }

    return false;
}

juce::String ZRUnicodeCase::getUnicodeVersion()
{
    return ZRUnicodeCaseFoldings::unicodeVersion;
}
