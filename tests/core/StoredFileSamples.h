#pragma once

#include <JuceHeader.h>

#include <string>
#include <vector>

namespace lumenfold::test
{
/** Files that took JUCE's parser down or held it for seconds, each small enough
    to travel as a shared preset or look. */
struct StoredFileSample
{
    const char* name;
    std::string bytes;
};

inline std::vector<StoredFileSample> hostileStoredFiles()
{
    std::string deep;

    // About 30,000 levels overflow the stack of the recursive parser.
    for (int i = 0; i < 30000; ++i)
        deep += "<a>";

    for (int i = 0; i < 30000; ++i)
        deep += "</a>";

    // An entity every 12 bytes of a one-megabyte attribute: each one copies the
    // whole value read so far.
    std::string heavy = "<ZRPresetTag name=\"";

    while (heavy.size() < 1024 * 1024)
        heavy += "xxxxxxxx&lt;";

    heavy += "\"/>";

    return {
        {"ThirtyThousandLevels", deep},
        {"MalformedDoctypeWithAnEntityReference", "<!DOCTYPE [%b;]><a>&b;</a>"},
        {"LeadByteAsTheLastByte", "<ZRStateTag v=\"1\"/>\xc3"},
        {"OneMegabyteAttributeWithAnEntityEveryTwelveBytes", heavy},
    };
}
} // namespace lumenfold::test
