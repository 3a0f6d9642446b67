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
        {"SixtyThousandRepeatedAttributes", []
         {
             // The framework keeps every repeat and finds an attribute by walking
             // them all: reading such a list took seconds.
             std::string flood = "<quorvale.lumenfold_State><Lumenweave><RANDOMLIST listSize=\"1\"";

             for (int i = 0; i < 60000; ++i)
                 flood += " componentID0=\"a\"";

             return flood + "/></Lumenweave></quorvale.lumenfold_State>";
         }},
    };
}

/** Files the readers must take, each at an edge of what they accept or of what
    a load may bring back: the state written after each must read again. */
inline std::vector<StoredFileSample> edgeStoredFiles()
{
    return {
        {"FiveThousandEmptyScales", []
         {
             std::string state = "<quorvale.lumenfold_State><Lumenweave tempoBpm=\"77.0\" numOfArpSteps=\"40\"><scalesList>";

             for (int i = 0; i < 5020; ++i)
                 state += "<scale/>";

             return state + "</scalesList></Lumenweave></quorvale.lumenfold_State>";
         }},
        {"ALastPathOfSevenThousandAccents", []
         {
             std::string path = "/";

             for (int i = 0; i < 7000; ++i)
                 path += "\xc3\xa9";

             return "<quorvale.lumenfold_State lastPath=\"" + path + "\"><Lumenweave tempoBpm=\"77.0\"/></quorvale.lumenfold_State>";
         }},
        {"APresetNameOfSixThousandAccents", []
         {
             std::string name;

             for (int i = 0; i < 6000; ++i)
                 name += "\xc3\xa9";

             return "<ZRPresetTag name=\"" + name + "\" v=\"1\"><Lumenweave probability=\"40\"/></ZRPresetTag>";
         }},
        {"ACustomScaleThatIsNotTheLast", []
         {
             return std::string ("<ZRPresetTag v=\"1\"><Lumenweave rootNote=\"2\" scale=\"1\"><scalesList>"
                                 "<scale name=\"Major\"><interval i0=\"0\"/><interval i1=\"2\"/><interval i2=\"4\"/>"
                                 "<interval i3=\"5\"/><interval i4=\"7\"/><interval i5=\"9\"/><interval i6=\"11\"/></scale>"
                                 "<scale/></scalesList></Lumenweave></ZRPresetTag>");
         }},
        {"ReferencesWithLeadingZeros", []
         {
             return std::string ("<ZRPresetTag name=\"&#0000000065;&#x000000E9;\" v=\"1\">"
                                 "<Lumenweave probability=\"&#0000000052;0\"/></ZRPresetTag>");
         }},
        {"WhiteSpaceBetweenChildrenAsReferencesAndCdata", []
         {
             return std::string ("<ZRPresetTag v=\"1\">&#9;&#32;<![CDATA[ \r\n]]><Lumenweave probability=\"40\">"
                                 "&#x20;<STEPS/><![CDATA[]]><STEP index=\"0\" active=\"0\"/></Lumenweave>&#10;</ZRPresetTag>");
         }},
    };
}
} // namespace lumenfold::test
