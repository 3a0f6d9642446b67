#pragma once

#include <JuceHeader.h>

#include <string>
#include <vector>

namespace lumenfold::test
{
/** Files that took JUCE's parser down or held it for seconds, each small enough
    to travel as a shared preset or look. The bytes are made when a test asks
    for them: every test process lists every case, and copying megabytes for
    each one costs every test its start. */
struct StoredFileSample
{
    const char* name;
    std::string (*make)();

    std::string bytes() const { return make(); }
};

inline std::vector<StoredFileSample> hostileStoredFiles()
{
    return {
        {"ThirtyThousandLevels", []
         {
             // About 30,000 levels overflow the stack of the recursive parser.
             std::string deep;

             for (int i = 0; i < 30000; ++i)
                 deep += "<a>";

             for (int i = 0; i < 30000; ++i)
                 deep += "</a>";

             return deep;
         }},
        {"MalformedDoctypeWithAnEntityReference", []
         { return std::string ("<!DOCTYPE [%b;]><a>&b;</a>"); }},
        {"LeadByteAsTheLastByte", []
         { return std::string ("<ZRStateTag v=\"1\"/>\xc3"); }},
        {"OneMegabyteAttributeWithAnEntityEveryTwelveBytes", []
         {
             // An entity every 12 bytes of a one-megabyte attribute: each one
             // copies the whole value read so far.
             std::string heavy = "<ZRPresetTag name=\"";

             while (heavy.size() < 1024 * 1024)
                 heavy += "xxxxxxxx&lt;";

             return heavy + "\"/>";
         }},
    };
}
} // namespace lumenfold::test
