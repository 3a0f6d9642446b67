/*
 * Tests a checker that reads XML as raw bytes and gives a verdict: accepted, or a reason for
 * refusal. A table pairs small texts with their verdicts and runs as one parameterised test per
 * row. Two further tests go the other way and require that the built-in presets and 300 random
 * documents written by JUCE are accepted. The remaining ones build texts that sit at a limit or
 * just past it, mostly from the checker's own constants, so they follow when a limit is changed.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <BinaryData.h>

#include "core/ZRFileWriter.h"
#include "core/ZRXmlChecker.h"

#include <string>

using Verdict = ZRXmlChecker::Verdict;

namespace
{
// Passes the length along with the data, so the text does not end at a NUL byte.
Verdict checkText (const std::string& text)
{
    return ZRXmlChecker::check (text.data(), text.size());
}

std::string repeated (const std::string& unit, size_t times)
{
    std::string text;
    // Reserved in one go, as some callers repeat a unit many thousands of times.
    text.reserve (unit.size() * times);

    for (size_t i = 0; i < times; ++i)
        text += unit;

    return text;
}

// The depth counts the elements themselves: 2 gives "<a><a></a></a>".
std::string nested (int depth)
{
    return repeated ("<a>", (size_t) depth) + repeated ("</a>", (size_t) depth);
}

struct CheckCase
{
    // Becomes part of the test's name in GoogleTest, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    // A std::string and not a char pointer, so that a row can hold NUL bytes by giving its length.
    std::string text;
    Verdict expected;

    // Made when the case runs, for texts too large to copy into every test
    // process that merely lists the cases.
    std::string (*make)() = nullptr;

    // A row with a maker ignores its text. The maker runs anew on each call, so callers should
    // keep the result.
    std::string bytes() const { return make != nullptr ? make() : text; }

    // GoogleTest finds this by its name and parameter types, and then prints the row's name in
    // place of its raw bytes.
    friend void PrintTo (const CheckCase& c, std::ostream* os) { *os << c.name; }
};

// Rows with a NUL byte must state their length, or the string would end at the NUL: the UTF-16 row
// has 2 bytes of mark and 4 characters of 2 bytes, 10 in all. The limit rows go over by exactly
// one. The root plus maximumElements children is one element too many, and maximumBytes - 6 spaces
// plus the 7 bytes of "<a>" and "</a>" is one byte too many.
std::vector<CheckCase> checkCases()
{
    // The declaration is followed by two CRLF line ends, so the row that uses it also covers a
    // blank line before the root element.
    const auto header = std::string ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n");

    // Some rows also fix which reason wins when several apply: a text with a DOCTYPE and a
    // reference to its entity must be reported as a declaration, not as a bad reference. Others
    // come in pairs on either side of a limit. Twelve decimal digits in a reference are accepted
    // and thirteen refused, eight hex digits are accepted and nine refused, and an empty leaf
    // counts as a level, so 31 open elements around one pass while 32 do not.
    return {
        // What our own files look like, and what a hand edit may add.
        {"AnElementAlone", "<a/>", Verdict::accepted},
        {"TheStoredHeaderAndLineEnds", header + "<ZRPresetTag name=\"A\"\r\n  author=\"B\">\r\n  <x i0=\"1\"/>\r\n</ZRPresetTag>\r\n", Verdict::accepted},
        {"AByteOrderMark", "\xef\xbb\xbf<a/>", Verdict::accepted},
        {"CommentsAndInstructionsAround", "<!-- c --><?pi x?><a><!-- in --><?pi?>t</a><!-- after -->\n", Verdict::accepted},
        {"TheFiveNamedReferencesInAnyCase", "<a b=\"&amp;&lt;&gt;&quot;&apos;&AMP;&Lt;\">&amp;&gt;</a>", Verdict::accepted},
        {"NumericReferences", "<a b=\"&#233;&#x1F600;&#X10FFFF;&#1;\">&#10;</a>", Verdict::accepted},
        {"ReferencesWithLeadingZeros", "<a b=\"&#0000000065;&#x000000E9;\">&#000000000065;&#x0000000A;</a>", Verdict::accepted},
        {"SingleQuotesAndSpacesAroundEquals", "<a b = 'x\"y' c='1'/>", Verdict::accepted},
        {"RawUtf8Text", "<a b=\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\">\xe6\x97\xa5</a>", Verdict::accepted},
        {"ACdataSection", "<a><![CDATA[<b>&x;]]></a>", Verdict::accepted},
        {"ThirtyTwoLevels", nested (32), Verdict::accepted},
        {"ThirtyTwoLevelsWithAnEmptyLeaf", repeated ("<a>", 31) + "<b/>" + repeated ("</a>", 31), Verdict::accepted},

        // Nothing to read.
        {"NoBytes", "", Verdict::empty},
        {"OnlyWhiteSpace", " \r\n\t", Verdict::empty},
        {"OnlyAComment", "<!-- nothing -->", Verdict::empty},

        // Encoding.
        {"ALeadByteAsTheLastByte", "<a/>\xc3", Verdict::notUtf8},
        {"AFourByteLeadCutShort", "<a b=\"\xf0\x9f\x98\"/>", Verdict::notUtf8},
        {"AStrayContinuationByte", "<a>\x80</a>", Verdict::notUtf8},
        {"AnOverlongSlash", "<a>\xc0\xaf</a>", Verdict::notUtf8},
        {"AnEncodedSurrogate", "<a>\xed\xa0\x80</a>", Verdict::notUtf8},
        {"ACodePointAboveUnicode", "<a>\xf4\x90\x80\x80</a>", Verdict::notUtf8},
        {"Latin1Text", "<a b=\"caf\xe9\"/>", Verdict::notUtf8},
        {"Utf16WithItsMark", std::string ("\xff\xfe<\0a\0/\0>\0", 10), Verdict::notUtf8},
        {"ANulByte", std::string ("<a>\0</a>", 8), Verdict::controlCharacter},
        {"AnEscapeCharacter", "<a b=\"\x1b\"/>", Verdict::controlCharacter},

        // Declarations.
        {"ADoctype", "<!DOCTYPE a><a/>", Verdict::declaration},
        {"AnInternalEntity", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", Verdict::declaration},
        {"AnExternalEntity", "<!DOCTYPE a SYSTEM \"/etc/passwd\"><a>&e;</a>", Verdict::declaration},
        {"ADoctypeAfterAComment", "<!-- x --><!DOCTYPE a><a/>", Verdict::declaration},
        {"AnEntityDeclarationInside", "<a><!ENTITY e \"x\"></a>", Verdict::declaration},

        // References the parser would look up in a DTD or misread.
        {"AnUndeclaredEntity", "<a>&e;</a>", Verdict::badReference},
        {"AnEntityHoldingMarkup", "<a>&<b><b><b>;</a>", Verdict::badReference},
        {"AnAmpersandAlone", "<a b=\"x & y\"/>", Verdict::badReference},
        {"ANamedReferenceWithoutSemicolon", "<a b=\"&amp\"/>", Verdict::badReference},
        {"ANumericReferenceWithoutSemicolon", "<a b=\"&#65\"/>", Verdict::badReference},
        {"AnEmptyNumericReference", "<a>&#;</a>", Verdict::badReference},
        {"AnEmptyHexReference", "<a>&#x;</a>", Verdict::badReference},
        {"AReferenceToNul", "<a>&#0;</a>", Verdict::badReference},
        {"AReferenceToASurrogate", "<a>&#xD800;</a>", Verdict::badReference},
        {"AReferenceAboveUnicode", "<a>&#x110000;</a>", Verdict::badReference},
        {"ADecimalReferenceBeyondAnInteger", "<a>&#99999999999999;</a>", Verdict::badReference},
        {"MoreDecimalDigitsThanTheParserReads", "<a>&#0000000000065;</a>", Verdict::badReference},
        {"MoreHexDigitsThanTheParserReads", "<a>&#x0000000E9;</a>", Verdict::badReference},

        // Two attributes of one name in one element: XML forbids it.
        {"ARepeatedAttribute", "<a x=\"1\" y=\"2\" x=\"1\"/>", Verdict::repeatedAttribute},
        {"ARepeatedAttributeInAChild", "<a x=\"1\"><b x=\"1\"/><b x=\"2\" x=\"3\"/></a>", Verdict::repeatedAttribute},
        {"TheSameNameInSeveralElements", "<a x=\"1\"><b x=\"1\" y=\"2\"/><b y=\"2\" x=\"3\"/></a>", Verdict::accepted},

        // Limits.
        {"ThirtyThreeLevels", nested (33), Verdict::tooDeep},
        {"ThirtyThreeLevelsWithAnEmptyLeaf", repeated ("<a>", 32) + "<b/>" + repeated ("</a>", 32), Verdict::tooDeep},
        {"TooManyElements", {}, Verdict::tooManyElements, []
         { return "<a>" + repeated ("<b/>", (size_t) ZRXmlChecker::maximumElements) + "</a>"; }},
        {"OneByteMoreThanTheCap", {}, Verdict::tooLarge, []
         { return "<a>" + std::string (ZRXmlChecker::maximumBytes - 6, ' ') + "</a>"; }},

        // Text beside elements: JUCE's one-line writer (the host's state) crashes on it.
        {"TextBeforeAChild", "<a>x<b/></a>", Verdict::mixedContent},
        {"TextAfterAChild", "<a><b/>x</a>", Verdict::mixedContent},
        {"AReferenceBesideAChild", "<a><b/>&#65;</a>", Verdict::mixedContent},
        {"ACdataBesideAChild", "<a><![CDATA[x]]><b/></a>", Verdict::mixedContent},
        {"AWhiteSpaceReferenceBesideTextBesideAChild", "<a>&#32;x<b/></a>", Verdict::mixedContent},
        {"AnAccentReferenceBesideAChild", "<a><b/>&#xA0;</a>", Verdict::mixedContent},

        // White space between elements, however written, is no text: the parser
        // drops it, or ZRFileReader does.
        {"WhiteSpaceReferencesBesideAChild", "<a>&#9;<b/>&#32;&#x20;&#10;&#13;&#X9;</a>", Verdict::accepted},
        {"WhiteSpaceCdataBesideAChild", "<a><![CDATA[ ]]><b/><![CDATA[]]><![CDATA[\r\n\t]]></a>", Verdict::accepted},
        {"TextInsideAChildBesideAnother", "<a><b>x</b><c/></a>", Verdict::accepted},
        {"SpacesCommentsAndInstructionsBesideChildren", "<a>\r\n <!-- x --><?p?>\t<b/> </a>", Verdict::accepted},

        // Not a single well-formed element.
        {"TextOnly", "hello", Verdict::malformed},
        {"TextBeforeTheElement", "x<a/>", Verdict::malformed},
        {"TextAfterTheElement", "<a/>x", Verdict::malformed},
        {"TwoElements", "<a/><b/>", Verdict::malformed},
        {"AnUnclosedElement", "<a><b></b>", Verdict::malformed},
        {"ACloseTagFirst", "</a>", Verdict::malformed},
        {"AnUnclosedComment", "<a><!-- </a>", Verdict::malformed},
        {"AnUnclosedInstruction", "<?xml version=\"1.0\"<a/>", Verdict::malformed},
        {"AnUnclosedCdata", "<a><![CDATA[x</a>", Verdict::malformed},
        {"ACdataOutsideTheElement", "<![CDATA[x]]><a/>", Verdict::declaration},
        {"AnUnterminatedValue", "<a b=\"1/>", Verdict::malformed},
        {"AnUnquotedValue", "<a b=1/>", Verdict::malformed},
        {"AnAttributeWithoutValue", "<a b/>", Verdict::malformed},
        {"AMarkupCharacterInAValue", "<a b=\"<c/>\"/>", Verdict::malformed},
        {"ASpaceAfterTheOpeningBracket", "< a/>", Verdict::malformed},
        {"ANonAsciiLetterInAName", "<a\xc3\xa9/>", Verdict::malformed},
        {"ASlashWithoutBracket", "<a / >", Verdict::malformed},
        {"AnEndTagWithAttributes", "<a></a b=\"1\">", Verdict::malformed},
    };
}

// Adds only the parameter type, so that GetParam gives the test its row.
class XmlCheckerCase : public ::testing::TestWithParam<CheckCase>
{
};

/** A document built from random names, values and text, the way the program
    builds its own. */
std::unique_ptr<juce::XmlElement> randomDocument (juce::Random& random, int depth)
{
    // The length counts characters, not bytes: one character may take up to four bytes in UTF-8
    // and more once it is escaped.
    const auto randomText = [&random] (int length)
    {
        juce::String text;

        for (int i = 0; i < length; ++i)
        {
            // Control characters, markup, quotes and characters from every plane.
            const juce_wchar choices[] = {(juce_wchar) (1 + random.nextInt (31)), '<', '>', '&', '"', '\'',
                                          (juce_wchar) (32 + random.nextInt (95)), (juce_wchar) (0xa0 + random.nextInt (0xd700)),
                                          (juce_wchar) (0xe000 + random.nextInt (0x1ffe)), (juce_wchar) (0x10000 + random.nextInt (0x100000))};
            // The ranges avoid code points that are not valid characters. The highest value from
            // 0xa0 is 0xd79f, below the surrogates, and the highest from 0xe000 is 0xfffd, just
            // short of the two noncharacters that end the first plane. The last range ends at
            // 0x10ffff, the top of Unicode.
            text += juce::String::charToString (choices[random.nextInt ((int) std::size (choices))]);
        }

        return text;
    };

    auto element = std::make_unique<juce::XmlElement> ("e" + juce::String (random.nextInt (100)));

    // Adds up to five attributes from only twenty names, so a name may be drawn twice.
    // setAttribute then replaces the earlier value, and the element never holds a repeated
    // attribute, which the check would refuse.
    for (int a = random.nextInt (6); --a >= 0;)
        element->setAttribute ("a" + juce::String (random.nextInt (20)), randomText (random.nextInt (40)));

    // Text or elements, never both in one element: the program makes no such
    // document (the check refuses them).
    if (random.nextInt (3) == 0)
        element->addTextElement (randomText (1 + random.nextInt (30)));
    else if (depth > 1)
        for (int c = random.nextInt (4); --c >= 0;)
            element->addChildElement (randomDocument (random, depth - 1).release());

    // Each child was released to its parent above, so the caller owns the whole tree through this
    // one pointer.
    return element;
}
} // namespace

TEST_P (XmlCheckerCase, GivesItsVerdict)
{
    const auto& c = GetParam();
    // Kept in a local because the checker gets a bare pointer into it.
    const auto text = c.bytes();
    // Compares the descriptions, so a failure prints words and not numbers. This relies on each
    // verdict having a description of its own, as two with the same wording would pass for each
    // other.
    EXPECT_STREQ (ZRXmlChecker::describe (ZRXmlChecker::check (text.data(), text.size())),
                  ZRXmlChecker::describe (c.expected));
}

INSTANTIATE_TEST_SUITE_P (Table, XmlCheckerCase, ::testing::ValuesIn (checkCases()),
                          [] (const ::testing::TestParamInfo<CheckCase>& info)
                          { return std::string (info.param.name); });

//==============================================================================
TEST (XmlChecker, EveryBuiltInPresetIsAccepted)
{
    int presets = 0;

    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        // The resource's identifier has its dot removed, so the extension can only be tested on
        // the original file name, found at the same index.
        const juce::String original (BinaryData::originalFilenames[i]);

        if (!original.endsWith (".lumfold"))
            continue;

        int size = 0;
        const auto* data = BinaryData::getNamedResource (BinaryData::namedResourceList[i], size);
        EXPECT_EQ (ZRXmlChecker::check (data, (size_t) size), Verdict::accepted) << original;
        ++presets;
    }

    // Without this count the test would pass with no preset checked, for instance after a change
    // of the file extension.
    EXPECT_GT (presets, 0);
}

TEST (XmlChecker, EveryDocumentTheWriterMakesIsAccepted)
{
    // Whatever the program puts into a document, JUCE's writer escapes it into
    // text the check accepts, in the stored format and in the host's one line.
    juce::Random random (38);

    // The generator has a fixed seed, so every run makes the same documents and a failure can be
    // repeated.
    for (int round = 0; round < 300; ++round)
    {
        // The depth is 1 to 8, well within the 32 levels the checker accepts, so nesting cannot be
        // what refuses a document.
        const auto document = randomDocument (random, 1 + random.nextInt (8));

        for (const auto& format : {ZRFileWriter::storedXmlFormat(), juce::XmlElement::TextFormat().singleLine()})
        {
            // The text must stay alive during the check, which reads its buffer directly. The byte
            // count leaves out the terminating zero, which would otherwise be refused as a control
            // character.
            const auto text = document->toString (format);
            ASSERT_EQ (ZRXmlChecker::check (text.toRawUTF8(), text.getNumBytesAsUTF8()), Verdict::accepted) << text;
        }
    }
}

TEST (XmlChecker, ReferencesInAttributesAreBoundedByTheirTotalWork)
{
    // JUCE copies an attribute's value once per reference in it: one file with a
    // reference every 12 bytes over a megabyte took seconds to parse.
    const auto value = [] (size_t references, const std::string& pad)
    { return repeated (pad + "&lt;", references); };

    // Eight letters and the four bytes of "&lt;" make 12 bytes per reference, so this one value
    // holds 87381 references in about a megabyte.
    const auto heavy = "<a b=\"" + value ((1u << 20) / 12, std::string (8, 'x')) + "\"/>";
    EXPECT_EQ (checkText (heavy), Verdict::tooManyReferences);

    // Each value alone is cheap; thousands together are not.
    std::string many = "<a>";

    // Each value has 400 references in 1600 bytes. At one copy of the value per reference that is
    // 640,000 bytes, and 640 million for the thousand values. The work must therefore be summed
    // over the whole document and not started afresh at each element. The long name below comes to
    // 5000 times 40,000 bytes, or 200 million, and must still pass.
    for (int i = 0; i < 1000; ++i)
        many += "<b c=\"" + value (400, "") + "\"/>";

    EXPECT_EQ (checkText (many + "</a>"), Verdict::tooManyReferences);

    // A name of five thousand characters from another script is still read.
    EXPECT_EQ (checkText ("<a name=\"" + repeated ("&#12354;", 5000) + "\"/>"), Verdict::accepted);

    // Text between elements is read by a growing buffer, at no such cost.
    EXPECT_EQ (checkText ("<a>" + value (200000, "x") + "</a>"), Verdict::accepted);
}

TEST (XmlChecker, AttributesAreBounded)
{
    // The count is halved to get the number of elements, so it has to be even for the text to hold
    // exactly that many attributes.
    const auto withAttributes = [] (int count)
    {
        std::string text = "<a>";

        // Two to an element, to stay clear of the bound on elements.
        for (int i = 0; i < count / 2; ++i)
            text += "<b x=\"1\" y=\"2\"/>";

        return text + "</a>";
    };

    EXPECT_EQ (checkText (withAttributes (ZRXmlChecker::maximumAttributes)), Verdict::accepted);

    // The first three characters, "<a>", are replaced by a root that has an attribute of its own.
    // That adds one to the total without adding an element.
    const auto oneTooMany = "<a z=\"0\">" + withAttributes (ZRXmlChecker::maximumAttributes).substr (3);
    EXPECT_EQ (checkText (oneTooMany), Verdict::tooManyAttributes);
}

TEST (XmlChecker, AttributesOfOneElementAreBounded)
{
    // The names n0, n1 and so on all differ, so the number of attributes is the only thing that
    // can be wrong with the element.
    const auto withAttributes = [] (int count)
    {
        std::string text = "<a";

        for (int i = 0; i < count; ++i)
            text += " n" + std::to_string (i) + "=\"\"";

        return text + "/>";
    };

    EXPECT_EQ (checkText (withAttributes (ZRXmlChecker::maximumAttributesPerElement)), Verdict::accepted);
    // One element over its own limit gives the same verdict as a document over the total.
    EXPECT_EQ (checkText (withAttributes (ZRXmlChecker::maximumAttributesPerElement + 1)), Verdict::tooManyAttributes);
}

TEST (XmlChecker, DistinctAttributeNamesAreBounded)
{
    // Each element brings one new name and the shared x, which counts once however often it
    // appears. The text thus has count + 1 distinct names.
    const auto withNames = [] (int count)
    {
        std::string text = "<a>";

        for (int i = count; --i >= 0;)
            text += "<b n" + std::to_string (i) + "=\"1\" x=\"2\"/>";

        return text + "</a>";
    };

    // One less than the maximum, plus x, meets the limit exactly. The line after it goes one name
    // over.
    EXPECT_EQ (checkText (withNames (ZRXmlChecker::maximumAttributeNames - 1)), Verdict::accepted);
    EXPECT_EQ (checkText (withNames (ZRXmlChecker::maximumAttributeNames)), Verdict::tooManyAttributeNames);
}
