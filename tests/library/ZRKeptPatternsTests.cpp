/*
 * Checks that pattern stores accepted by the XML reader survive being held and written out again,
 * though escaping can make the written text longer than the text read. Crafted stores, small and
 * as large as the checker accepts, go through a processor's host state and through a preset file
 * that is then edited twice. A second group gives ZRKeptPatterns::keep one slot past a single
 * bound and expects only that slot to go. The last test plants an oversized slot directly in the
 * library and expects a state that still opens, without its patterns.
 */
#include "LibraryTestTree.h"

#include "TestHelpers.h"
#include "core/ZRFileReader.h"
#include "core/ZRProcessor.h"
#include "core/ZRXmlChecker.h"
#include "engine/ZRLumenfoldModel.h"
#include "library/ZRKeptPatterns.h"
#include "shared/ZRXmlReading.h"

// Whatever the reader accepts in a pattern store, the state given to the host
// and the preset file written after a store or an edit read back, each with the
// values the program held.

namespace
{
using lumenfold::test::LibraryTreeFixture;

juce::String repeated (const juce::String& piece, int count)
{
    return juce::String::repeatedString (piece, count);
}

// Raw, these take two and four bytes in UTF-8. JUCE writes them as &#233; and &#128512;, six and
// nine bytes, so a store that is accepted raw grows when saved.
const juce::String eAcute = juce::String::charToString ((juce::juce_wchar) 0xe9);
const juce::String smiley = juce::String::charToString ((juce::juce_wchar) 0x1f600);

/** Crafted content of a pattern store, made of count pieces. */
struct CraftedCase
{
    const char* name;
    // Gives what goes inside the patterns element; the wrapper around it is added by hostStateText
    // or presetFileText.
    std::function<juce::String (int count)> content;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo (const CraftedCase& c, std::ostream* os) { *os << c.name; }

// The delimiter can be changed so that raw double quotes may stand in the value: two of them
// between single quotes give x='""'. The lambda keeps only the pointer to quote, so pass a string
// literal.
std::function<juce::String (int)> inSlotAttribute (const juce::String& piece, const char* quote = "\"")
{
    return [piece, quote] (int count)
    { return juce::String ("<pattern0 pv=\"1.3.1\" x=") + quote + repeated (piece, count) + quote + "/>"; };
}

std::function<juce::String (int)> inSlotText (const juce::String& piece)
{
    return [piece] (int count)
    { return "<pattern3 pv=\"1.3.1\"><t>" + repeated (piece, count) + "</t></pattern3>"; };
}

// Must stay below eAcute and smiley: objects at this level are built in the order they are
// defined, and the table copies both while it is being built.
const CraftedCase craftedCases[] = {
    {"RawNonAsciiInAnAttribute", inSlotAttribute (eAcute)},
    {"RawFourByteCharactersInAnAttribute", inSlotAttribute (smiley)},
    {"RawGreaterThanInAnAttribute", inSlotAttribute (">")},
    {"LessThanReferencesInAnAttribute", inSlotAttribute ("&lt;")},
    {"AmpersandReferencesInAnAttribute", inSlotAttribute ("&amp;")},
    {"RawDoubleQuotesInAnAttribute", inSlotAttribute ("\"", "'")},
    {"RawSingleQuotesInAnAttribute", inSlotAttribute ("'")},
    {"RawTabsInAnAttribute", inSlotAttribute ("\t")},
    {"RawNewLinesInAnAttribute", inSlotAttribute ("\n")},
    {"RawNonAsciiAsText", inSlotText (eAcute)},
    {"RawGreaterThanAsText", inSlotText (">")},
    {"LessThanAndAmpersandReferencesAsText", inSlotText ("&lt;&amp;")},
    {"RawQuotesAsText", inSlotText ("\"'")},
    {"RawTabsAndNewLinesAsText", inSlotText ("\t\n")},
    {"ManyElementsInASlot", [] (int count)
     { return "<pattern1 pv=\"1.3.1\">" + repeated ("<s a=\"&#233;\"/>", count) + "</pattern1>"; }},
    {"AnElementNoSlotHas", [] (int count)
     { return "<notASlot x=\"" + repeated (eAcute, count) + "\"/><pattern2 pv=\"1.3.1\"/>"; }},
};

/** The largest count up to upper for which text(count) is accepted, found by
    halving: a longer piece never makes a refused text acceptable. */
int largestAccepted (const std::function<juce::String (int)>& text, int upper)
{
    auto accepted = [&text] (int count)
    {
        const auto t = text (count);
        // The length is in UTF-8 bytes, not characters: ten raw é count as twenty.
        return ZRXmlChecker::check (t.toRawUTF8(), t.getNumBytesAsUTF8()) == ZRXmlChecker::Verdict::accepted;
    };

    // A count of 1 is taken as accepted without being tried. From there low stays accepted and
    // every count above upper is refused, until the two meet.
    int low = 1;

    while (low < upper)
    {
        // Rounds up, or the loop could stand still: with low 4 and upper 5 this tries 5, while
        // rounding down would try 4 again for ever.
        const auto middle = low + (upper - low + 1) / 2;

        if (accepted (middle))
            low = middle;
        else
            upper = middle - 1;
    }

    return low;
}

// A piece takes at least one byte, so no text within the byte limit can hold more pieces than
// this.
constexpr int largestCount = (int) ZRXmlChecker::maximumBytes;

/** Each slot element of a preset file's store (pattern0 to pattern7), by
    tag, as written. */
juce::StringPairArray slotElementsOf (const juce::File& file)
{
    juce::StringPairArray slots;
    const auto document = ZRFileReader::readXml (file);

    // An unreadable file and one without a store both give an empty array, so callers check first
    // that the file is accepted.
    if (document == nullptr)
        return slots;

    const auto* library = ZRXmlReading::findChild (*document, "LibraryManager");
    const auto* store = library != nullptr ? ZRXmlReading::findChild (*library, "patterns") : nullptr;

    if (store == nullptr)
        return slots;

    // Looks up the slot tags alone, so an element such as notASlot doesn't enter the comparison.
    for (int i = 0; i < ZRKeptPatterns::numSlots; ++i)
        if (const auto* slot = ZRXmlReading::findChild (*store, ZRKeptPatterns::slotTag (i)))
            slots.set (slot->getTagName(), slot->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));

    return slots;
}

/** The store's text as the library holds it. */
juce::String storeOf (const ZRLibraryManager& library)
{
    return library.patterns != nullptr ? library.patterns->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()) : juce::String();
}

// Builds the binary form by hand, because copyXmlToBinary writes from an element tree and would
// escape the raw characters under test. The length leaves out the closing zero: "<a/>" is written
// as 4 + 4 + 4 + 1 = 13 bytes, with 4 as its length.
juce::MemoryBlock binaryOfText (const juce::String& text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356); // copyXmlToBinary's magic number
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    out.writeByte (0);
    return block;
}

juce::String hostStateText (const juce::String& store)
{
    return "<quorvale.lumenfold_State><LibraryManager><patternsStates loadedPattern=\"-1\"/><patterns>" + store + "</patterns></LibraryManager></quorvale.lumenfold_State>";
}

// favorite starts at 0, so reading it as true later shows that the edit reached the file.
juce::String presetFileText (const juce::String& store)
{
    return "<ZRPresetTag name=\"Crafted\" author=\"me\" favorite=\"0\" isPatternLoaded=\"0\" v=\"1\"><LibraryManager><patternsStates loadedPattern=\"-1\"/><patterns>" + store + "</patterns></LibraryManager></ZRPresetTag>";
}

class CraftedStore : public LibraryTreeFixture, public ::testing::WithParamInterface<CraftedCase>
{
protected:
    /** A small count, kept whole, and the largest count the reader accepts. */
    std::vector<int> countsFor (const std::function<juce::String (const juce::String&)>& text) const
    {
        // The content is measured inside its whole wrapper, whose bytes count too, so the host
        // state and the preset file can have different largest counts.
        return {10, largestAccepted ([&] (int count)
                                     { return text (GetParam().content (count)); },
                                     largestCount)};
    }

    /** Loads the preset "Crafted" and waits until it is current and its load
        has ended, so pattern presses are taken again. */
    bool loadCrafted()
    {
        library().loadPresetWithName ("Crafted");
        return lumenfold::test::runMessageLoopUntil ([this]
                                                     { return library().currentPresetName.get() == "Crafted" && manager->getThreadPool().getNumJobs() == 0; });
    }
};
} // namespace

// The crafted text goes into one processor, and what that one saves goes into a second. The stores
// of the two are compared with each other and not with the crafted text, whose raw characters are
// spelled differently once written.
TEST_P (CraftedStore, TheStateGivenToTheHostReadsBackWithTheStoreItHeld)
{
    ASSERT_TRUE (factory.createDirectory().wasOk());

    for (const auto count : countsFor (hostStateText))
    {
        SCOPED_TRACE (count);
        const auto handed = binaryOfText (hostStateText (GetParam().content (count)));
        // Guards the test itself: if the reader refused this state, two processors without the
        // crafted store could compare equal and prove nothing.
        ASSERT_NE (ZRFileReader::readBinaryXml (handed.getData(), (int) handed.getSize()), nullptr);

        ZRProcessor processor;
        processor.setStateInformation (handed.getData(), (int) handed.getSize());

        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        ASSERT_NE (ZRFileReader::readBinaryXml (saved.getData(), (int) saved.getSize()), nullptr)
            << saved.getSize() << " bytes refused";
        EXPECT_EQ (processor.manager.getPopupController().getNumPopups(), 0) << "nothing had to be left out";

        ZRProcessor reopened;
        reopened.setStateInformation (saved.getData(), (int) saved.getSize());
        EXPECT_EQ (storeOf (reopened.manager.getLibraryManager()), storeOf (processor.manager.getLibraryManager()));
    }
}

TEST_P (CraftedStore, ThePresetFileReadsBackAfterAStoreAndAnEditWithEverySlotItHeld)
{
    ASSERT_TRUE (factory.createDirectory().wasOk());
    const auto file = presetFile ("Crafted");

    for (const auto count : countsFor (presetFileText))
    {
        SCOPED_TRACE (count);
        // Written anew for each count, since the edits below change the file.
        writeFile (file, presetFileText (GetParam().content (count)));
        ASSERT_EQ (ZRFileReader::checkFile (file), ZRXmlChecker::Verdict::accepted);
        const auto slotsBefore = slotElementsOf (file);

        auto& lib = startManager();
        ASSERT_TRUE (loadCrafted());

        // No crafted case uses slot 7, so finding pattern7 in the file afterwards tells that this
        // store was written. The favourite edit is a second write, which can succeed or fail by
        // itself.
        lib.patternPressed (7);
        lib.setPresetFavorite ("Crafted");
        ASSERT_EQ (ZRFileReader::checkFile (file), ZRXmlChecker::Verdict::accepted) << file.getSize() << " bytes";

        // A write that would not read back is refused and said so; none
        // leaves out a slot the file held.
        const auto popups = popupKinds (*manager);

        for (const auto& kind : popups)
            EXPECT_EQ (kind, juce::String ((int) ZRPopupType::failedSavingPreset));

        if (count == 10)
        {
            EXPECT_TRUE (popups.empty()) << "every write of a small store goes through";
        }

        // With the new slot set aside, the others must match what the file held before, whether
        // the writes went through or were refused.
        auto slotsAfter = slotElementsOf (file);
        const auto storeWritten = slotsAfter.containsKey ("pattern7");
        slotsAfter.remove ("pattern7");
        EXPECT_EQ (slotsAfter, slotsBefore);

        const auto favouriteWritten = ZRFileReader::readXml (file)->getBoolAttribute ("favorite");
        // Each refused write gives one popup: a refused store with a written favourite is 1 + 0 =
        // 1, and both refused are 2.
        EXPECT_EQ ((storeWritten ? 0 : 1) + (favouriteWritten ? 0 : 1), (int) popups.size());

        // After a refused store the library holds a slot that the file lacks, so the comparison
        // below would not apply.
        if (!storeWritten)
            continue;

        // Taken as text before the manager is started again, because lib refers to the library of
        // the earlier one.
        const auto held = storeOf (lib);
        auto& reopened = startManager();
        ASSERT_TRUE (loadCrafted());
        EXPECT_EQ (storeOf (reopened), held);
    }
}

INSTANTIATE_TEST_SUITE_P (Stores, CraftedStore, ::testing::ValuesIn (craftedCases),
                          [] (const auto& info)
                          { return std::string (info.param.name); });

//==============================================================================
namespace
{
struct BoundCase
{
    const char* name;
    // Builds the slot when the test runs and hands over ownership, so each test gets an element of
    // its own.
    std::function<std::unique_ptr<juce::XmlElement>()> slot;
};

void PrintTo (const BoundCase& c, std::ostream* os) { *os << c.name; }

std::unique_ptr<juce::XmlElement> slotWith (const std::function<void (juce::XmlElement&)>& fill)
{
    // The tag lies between the pattern0 and pattern7 that the test puts around it.
    auto slot = std::make_unique<juce::XmlElement> ("pattern4");
    fill (*slot);
    return slot;
}

const auto& bound = ZRKeptPatterns::slotBound;

// Each case goes just past the bound it is named after. In Bytes the value alone fills the bound,
// and the tag and quotes around it go over.
const BoundCase boundCases[] = {
    {"Bytes", []
     { return slotWith ([] (juce::XmlElement& e)
                        { e.setAttribute ("x", repeated ("a", (int) bound.bytes)); }); }},
    {"ReferenceWork", []
     {
         // n references in 6n bytes.
         const auto n = (int) std::sqrt ((double) bound.referenceWork / 6.0) + 1;
         // The added 1 makes up for rounding down. For a bound of 6,000,000 the root is 1,000, so
         // n is 1,001 and n times 6n comes to 6,012,006.
         return slotWith ([n] (juce::XmlElement& e)
                          { e.setAttribute ("x", repeated (eAcute, n)); });
     }},
    {"Elements", []
     {
         return slotWith ([] (juce::XmlElement& e)
                          {
                              // The children alone reach the bound; the slot element itself is the
                              // one too many.
                              for (int i = 0; i < bound.elements; ++i)
                                  e.createNewChildElement ("s"); });
     }},
    {"Attributes", []
     {
         return slotWith ([] (juce::XmlElement& e)
                          {
                              // Runs one child past the quotient: a bound of 100 gives 26 children
                              // with 104 attributes. The same four names return on each child, so
                              // the number of different names stays at four.
                              for (int i = 0; i <= bound.attributes / 4; ++i)
                              {
                                  auto* child = e.createNewChildElement ("s");

                                  for (const auto* name : {"a", "b", "c", "d"})
                                      child->setAttribute (name, 1);
                              } });
     }},
    {"AttributeNames", []
     {
         return slotWith ([] (juce::XmlElement& e)
                          {
                              // Here no name repeats, as i * 256 + k differs for each attribute. A
                              // maximum of 1,000 would give four children and the names n0 to
                              // n1023.
                              for (int i = 0; i <= ZRKeptPatterns::maximumAttributeNames / 256; ++i)
                              {
                                  auto* child = e.createNewChildElement ("s");

                                  for (int k = 0; k < 256; ++k)
                                      child->setAttribute ("n" + juce::String (i * 256 + k), 1);
                              } });
     }},
};

class SlotPastABound : public ::testing::TestWithParam<BoundCase>
{
};
} // namespace

TEST_P (SlotPastABound, IsLeftOutAndTheOtherSlotsKept)
{
    juce::XmlElement store ("patterns");
    store.createNewChildElement ("pattern0")->setAttribute ("pv", "1.3.1");
    // addChildElement takes ownership of the element, hence the release.
    store.addChildElement (GetParam().slot().release());
    store.createNewChildElement ("pattern7")->setAttribute ("pv", "1.3.1");

    // The neighbours on both sides stay in their order, so a slot past a bound costs only itself.
    EXPECT_EQ (ZRKeptPatterns::keep (store)->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
               R"(<patterns><pattern0 pv="1.3.1"/><pattern7 pv="1.3.1"/></patterns>)");
}

INSTANTIATE_TEST_SUITE_P (Bounds, SlotPastABound, ::testing::ValuesIn (boundCases),
                          [] (const auto& info)
                          { return std::string (info.param.name); });

TEST (KeptPatterns, AStoreThatWouldStillMakeTheStateUnreadableIsLeftOutAndTheUserTold)
{
    ZRProcessor processor;
    auto& library = processor.manager.getLibraryManager();
    library.patternPressed (2);

    // Put in place behind the load's back: 7,000 raw characters that each
    // write as a reference.
    library.patterns->createNewChildElement ("pattern5")->setAttribute ("x", repeated (eAcute, 7000));
    // Marks the planted slot as occupied, so that the flags agree with the store before the save.
    library.patternsStates[5].occupied = true;
    processor.manager.getModel().setProbability (37, false);

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    const auto state = ZRFileReader::readBinaryXml (saved.getData(), (int) saved.getSize());
    // Leaving out the store must give a readable state, not an empty or refused one.
    ASSERT_NE (state, nullptr);

    ZRProcessor reopened;
    reopened.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (reopened.manager.getModel().getProbability(), 37) << "the current values, not an older state";
    // The whole store goes, the ordinary pattern pressed into slot 2 included, and not just the
    // planted slot.
    EXPECT_EQ (storeOf (reopened.manager.getLibraryManager()), "<patterns/>");

    // The flags must agree with the empty store, or a slot would show as occupied with no pattern
    // behind it.
    for (const auto& slot : reopened.manager.getLibraryManager().patternsStates)
        EXPECT_FALSE (slot.occupied);

    // The popup is looked for in the processor that saved, not in the reopened one. The count is
    // asserted first because getPopup (0) is dereferenced next.
    auto& popups = processor.manager.getPopupController();
    ASSERT_EQ (popups.getNumPopups(), 1);
    EXPECT_EQ (popups.getPopup (0)->getKind(), ZRPopupType::failedSavingPreset);
}
