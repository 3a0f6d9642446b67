/*
 * Checks a cost estimate for XML elements against real output, so a change in the writer's format,
 * the checker's counting or the estimate shows up as a mismatch. The parameterised test writes
 * each sample element inside nested parents, compares byte counts at several depths, then recounts
 * elements and attributes by walking the tree. A second test varies the length of one attribute
 * and compares the estimated reference work with the checker's verdict. Both write through the
 * same stored format, on which the byte figures depend.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "core/ZRFileWriter.h"
#include "core/ZRXmlChecker.h"
#include "core/ZRXmlWriteCost.h"

// The cost is what the writer really writes: its bytes at every depth, and the
// reference work and counts the checker finds in that text.

namespace
{
// Counts characters, not bytes: five of 0xe9 are five characters but ten bytes of UTF-8.
juce::String repeated (juce::juce_wchar c, int count)
{
    return juce::String::repeatedString (juce::String::charToString (c), count);
}

/** element written as the only element at depth inside empty parents. */
juce::String writtenAtDepth (const juce::XmlElement& element, int depth)
{
    // The path below makes at least one parent, so depth 1 has to write the element as the root
    // itself.
    if (depth == 1)
        return element.toString (ZRFileWriter::storedXmlFormat());

    juce::XmlElement outer ("a");
    auto* parent = &outer;

    // Depth 4 runs this twice, giving a, b, b and then the element; depth 2 skips it and puts the
    // element straight into a.
    for (int d = 2; d < depth; ++d)
        parent = parent->createNewChildElement ("b");

    // The parent takes ownership and deletes its children, so it gets a deep copy and the caller's
    // element stays usable.
    parent->addChildElement (new juce::XmlElement (element));
    return outer.toString (ZRFileWriter::storedXmlFormat());
}

struct CostCase
{
    const char* name;
    std::function<std::unique_ptr<juce::XmlElement>()> make;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CostCase.
void PrintTo (const CostCase& c, std::ostream* os) { *os << c.name; }

// Null when the text does not parse; the test asserts on that before it dereferences the element.
std::unique_ptr<juce::XmlElement> parsed (const juce::String& text)
{
    return juce::parseXML (text);
}

const CostCase costCases[] = {
    {"AnEmptyElement", []
     { return std::make_unique<juce::XmlElement> ("e"); }},
    {"PlainAttributes", []
     {
         auto e = std::make_unique<juce::XmlElement> ("slot");
         e->setAttribute ("pv", "1.3.1");
         e->setAttribute ("index", 3);
         return e;
     }},
    {"AttributesPastTheWrapColumn", []
     {
         auto e = std::make_unique<juce::XmlElement> ("aLongerTagName");

         // Value lengths run from 0 to 117, so an empty value is covered too.
         for (int i = 0; i < 40; ++i)
             e->setAttribute ("attribute" + juce::String (i), juce::String::repeatedString ("v", i * 3));

         return e;
     }},
    {"EveryEscapedCharacterInAttributes", []
     {
         auto e = std::make_unique<juce::XmlElement> ("e");
         e->setAttribute ("a", juce::String ("<>&\"'\t\n\r ") + repeated (0xe9, 5) + repeated (0x1f600, 3) + repeated (0x7f, 2));
         e->setAttribute ("b", repeated ('>', 100));
         return e;
     }},
    {"TextWithLineEndsAndEscapes", []
     { return parsed ("<e><t>a\tb&lt;&gt;&amp;&quot;\n\r\xc3\xa9 end</t></e>"); }},
    {"NestedElementsAndText", []
     { return parsed ("<e x=\"1\"><c><d y=\"&#9;\"/><d/></c><t>text</t><c><d><f>deep</f></d></c></e>"); }},
};

class WriteCost : public ::testing::TestWithParam<CostCase>
{
};
} // namespace

TEST_P (WriteCost, IsWhatTheWriterWritesAndTheCheckerCounts)
{
    const auto element = GetParam().make();
    ASSERT_NE (element, nullptr);

    for (const auto depth : {1, 2, 4, 9})
    {
        const auto text = writtenAtDepth (*element, depth);
        const auto alone = writtenAtDepth (juce::XmlElement ("x"), depth);
        const auto cost = ZRXmlWriteCost::of (*element, depth);

        // The parents and the header are the same in both texts; "<x/>" takes
        // its indentation and 4 bytes.
        const auto indentation = 2 * (depth - 1);
        // For "<e/>" at depth 4 both texts are equally long, so the cost is 0 + 6 + 4 = 10 bytes.
        EXPECT_EQ (cost.bytes, (juce::int64) text.getNumBytesAsUTF8() - (juce::int64) alone.getNumBytesAsUTF8() + indentation + 4)
            << "depth " << depth;

        // The single-line form a host gets is never longer.
        EXPECT_LE ((juce::int64) element->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()).getNumBytesAsUTF8(), cost.bytes);
    }

    const auto cost = ZRXmlWriteCost::of (*element, 1);
    int elements = 0, attributes = 0;

    for (auto* e : {element.get()})
    {
        std::function<void (const juce::XmlElement&)> count = [&] (const juce::XmlElement& x)
        {
            // JUCE keeps text as child nodes, which are not tags: NestedElementsAndText counts 8
            // elements and 2 attributes.
            if (x.isTextElement())
                return;

            ++elements;
            attributes += x.getNumAttributes();

            for (auto* child : x.getChildIterator())
                count (*child);
        };

        count (*e);
    }

    EXPECT_EQ (cost.elements, elements);
    EXPECT_EQ (cost.attributes, attributes);
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P (Elements, WriteCost, ::testing::ValuesIn (costCases),
                          [] (const auto& info)
                          { return std::string (info.param.name); });

TEST (WriteCostReferences, TheWorkIsWhatTheCheckerRefusesPast)
{
    // One attribute of n escaped characters: n references in n * 6 bytes of
    // "&#233;". The checker refuses once n * 6n passes its bound.
    for (const auto n : {10, 1000, 6000, 6700, 6800, 7000})
    {
        juce::XmlElement element ("e");
        element.setAttribute ("x", repeated (0xe9, n));

        const auto cost = ZRXmlWriteCost::of (element, 1);
        EXPECT_EQ (cost.referenceWork, (juce::int64) n * 6 * n);

        const auto text = element.toString (ZRFileWriter::storedXmlFormat());
        const auto accepted = ZRXmlChecker::check (text.toRawUTF8(), text.getNumBytesAsUTF8()) == ZRXmlChecker::Verdict::accepted;
        // Work exactly at the bound still counts as accepted; n = 1000 gives 6,000,000.
        EXPECT_EQ (accepted, cost.referenceWork <= ZRXmlChecker::maximumReferenceWork) << n;
    }
}
