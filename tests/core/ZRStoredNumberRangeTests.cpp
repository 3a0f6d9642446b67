/*
 * Puts one out-of-range or borderline number at a time into an otherwise valid saved state and
 * checks the value a load makes of it. The table in rangeCases drives the parameterised test: each
 * row names the element and attribute to overwrite, the text to put there, a function that reads
 * the value back from the manager and the expected result. Each row is loaded, saved and loaded
 * again, each time into a fresh Instance. Controller numbers have a test of their own, because
 * there a bad number removes the mapping instead of being moved into range.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "editor/ZREditorAspectFit.h"
#include "engine/ZRLumenfoldModel.h"
#include "midi/ZRMidiManager.h"
#include "midi/ZRMidiMappingsManager.h"
#include "shared/ZRXmlReading.h"

#include <functional>

// Numbers in a stored state that no control can set (a damaged file, a hand-edited
// one, another program's) land in the range of their control or fall back to their
// default, and a save of what was loaded writes numbers a reader takes back.

namespace
{
struct Instance
{
    // The order of these members counts: the override must be active while the manager is
    // constructed, and the manager needs the playhead and is in turn needed by model.
    ZRManager::ScopedRunModeOverride pluginMode { ZRManager::RunMode::plugin };
    ZRPlayhead playhead;
    ZRManager manager { nullptr, playhead };
    ZRLumenfoldModel& model = manager.getModel();

    juce::XmlElement save()
    {
        juce::XmlElement state (ZRGlobal::stateXmlTag);
        manager.saveStateToXml (&state, false);
        return state;
    }
};

/** The element below the state root along path ("a/b"), created when missing. */
juce::XmlElement& elementAt (juce::XmlElement& root, const juce::String& path)
{
    // Goes down one level per tag, so "midiManager/MidiOutputs/triggerBarsMidiOutput" takes three
    // steps and creates only the levels that are absent. The first child with a matching tag is
    // taken. Casting away const is allowed because root itself is passed as non-const, and so its
    // children may be changed.
    auto* element = &root;

    for (const auto& tag : juce::StringArray::fromTokens (path, "/", {}))
    {
        auto* child = ZRXmlReading::findChild (*element, tag);
        element = child != nullptr ? const_cast<juce::XmlElement*> (child) : element->createNewChildElement (tag);
    }

    return *element;
}

using Read = std::function<double (ZRManager&)>;

// One row of the table. The stored value is text, because inf and 1e308 have to reach the loader
// just as a file would hold them and could not pass through an int. Expected values are doubles so
// that one type serves whole numbers, modes and percentages alike.
struct RangeCase
{
    const char* description;
    const char* path; // below the state root; empty for the root itself
    const char* attribute;
    const char* stored;
    Read read;
    double expected;
};

// These readers share the signature of Read, so a row can name one directly. The per-bar readers
// look at bar 0, the bar whose attribute or element the rows overwrite.
double barChannel (ZRManager& m) { return m.getMidiManager().getMidiChannelForTiggerBar (0); }
double gridSize (ZRManager& m) { return m.getModel().getGridSize(); }
double bottomArea (ZRManager& m) { return m.bottomAreaYPosPercent.load(); }
double controlMode (ZRManager& m) { return (double) (int) m.controlMode.load(); }
double numOfSteps (ZRManager& m) { return m.getModel().getNumOfArpSteps(); }
double probability (ZRManager& m) { return m.getModel().getProbability(); }
double secondVoiceTranspose (ZRManager& m) { return m.getModel().getSecondVoiceForBarTranspose (0); }

// The size an editor opens at on a display whose user area is 1415 pixels high,
// which allows 471 x 424 up to 1414 x 1273: the stored size lands there before
// the editor takes it, and the editor stores back what it took.
juce::Point<int> openedEditorSize (ZRManager& m)
{
    // The expected sizes follow from a ten to nine shape within the stored pair: 16384 by 810
    // opens 900 wide, since 810 * 10 / 9 is 900, and 900 by 16384 opens 810 high. A stored width
    // of 1 would fall below the smallest size and opens at 471.
    return ZREditorAspectFit::openingSize (m.editorWidth.load(), m.editorHeight.load(),
                                           ZREditorLayout::limitsForUserAreaHeight (1415));
}

double editorWidth (ZRManager& m) { return openedEditorSize (m).x; }
double editorHeight (ZRManager& m) { return openedEditorSize (m).y; }

// Rows come in neighbours around a limit, such as 128 kept and 129 brought back to 128. Finite
// numbers however large stop at the end of the range, so 1e308 gives a bottom area of 100, while
// inf is no usable number and leaves the default of 40. Editor sizes differ: 16384 is still
// fitted, but 0, INT_MAX and INT_MIN fall back to the default. The descriptions also become test
// names, so each must stay unique.
const RangeCase rangeCases[] = {
    { "a bar channel of 0 takes channel 1", "midiManager/MidiOutputs/triggerBarsMidiOutput", "triggerBar0", "0", barChannel, 1 },
    { "a bar channel of 17 takes channel 16", "midiManager/MidiOutputs/triggerBarsMidiOutput", "triggerBar0", "17", barChannel, 16 },
    { "a bar channel of INT_MIN takes channel 1", "midiManager/MidiOutputs/triggerBarsMidiOutput", "triggerBar0", "-2147483648", barChannel, 1 },
    { "a bar channel of INT_MAX takes channel 16", "midiManager/MidiOutputs/triggerBarsMidiOutput", "triggerBar0", "2147483647", barChannel, 16 },
    { "a bar channel of 16 is kept", "midiManager/MidiOutputs/triggerBarsMidiOutput", "triggerBar0", "16", barChannel, 16 },
    { "a grid of INT_MAX stops at the slider's end", "Lumenweave", "gridSize", "2147483647", gridSize, 128 },
    { "a grid of 129 stops at the slider's end", "Lumenweave", "gridSize", "129", gridSize, 128 },
    { "a grid of 128 is kept", "Lumenweave", "gridSize", "128", gridSize, 128 },
    { "a grid of 0 is one division", "Lumenweave", "gridSize", "0", gridSize, 1 },
    { "a grid in exponent form is read as its number", "Lumenweave", "gridSize", "1e308", gridSize, 128 },
    { "a bottom area of 1e308 percent stops at 100", "", "bottomAreaYPosPercent", "1e308", bottomArea, 100 },
    { "a bottom area below 0 percent stops at 0", "", "bottomAreaYPosPercent", "-1e308", bottomArea, 0 },
    { "a bottom area of inf keeps the default", "", "bottomAreaYPosPercent", "inf", bottomArea, 40 },
    { "a bottom area of 55.5 percent is kept", "", "bottomAreaYPosPercent", "55.5", bottomArea, 55.5 },
    { "a control mode of 1e308 is the global mode", "", "controlMode", "1e308", controlMode, 0 },
    { "a control mode of 1e-320 is the global mode", "", "controlMode", "1e-320", controlMode, 0 },
    { "a control mode of 1 is the control mode", "", "controlMode", "1", controlMode, 1 },
    { "a step count of 1e308 is the largest", "Lumenweave", "numOfArpSteps", "1e308", numOfSteps, ZRLumenfoldModel::numSteps },
    { "a step count of 1e-320 is the smallest", "Lumenweave", "numOfArpSteps", "1e-320", numOfSteps, 1 },
    { "a probability of 1e308 is 100", "Lumenweave", "probability", "1e308", probability, 100 },
    { "a second-voice transposition of 1000 stops at 24", "Lumenweave/Triggers/triggerBar", "secondVoiceTranspose", "1000", secondVoiceTranspose, 24 },
    { "an editor width of 16384 keeps the height and ten to nine", "", "editor-width", "16384", editorWidth, 900 },
    { "an editor height of 16384 keeps the width and ten to nine", "", "editor-height", "16384", editorHeight, 810 },
    { "an editor width of 1 opens at the smallest width", "", "editor-width", "1", editorWidth, 471 },
    { "an editor height of 1 opens at the smallest height", "", "editor-height", "1", editorHeight, 424 },
    { "an editor width of 0 keeps the default", "", "editor-width", "0", editorWidth, 900 },
    { "an editor width of INT_MAX keeps the default", "", "editor-width", "2147483647", editorWidth, 900 },
    { "an editor height of INT_MIN keeps the default", "", "editor-height", "-2147483648", editorHeight, 810 },
    { "an editor width of 1000 beside a height of 810 opens at ten to nine", "", "editor-width", "1000", editorWidth, 900 },
    { "a second-voice transposition of INT_MIN stops at -24", "Lumenweave/Triggers/triggerBar", "secondVoiceTranspose", "-2147483648", secondVoiceTranspose, -24 },
};

// Holds no state of its own; it only ties the rows to the test below.
class StoredNumberRange : public ::testing::TestWithParam<RangeCase>
{
};
} // namespace

// Starts from a complete state that the program itself saved, so the overwritten attribute is the
// one thing that can be out of range. For a transposition of 1000 the reader must report 24, and
// its save must make the next instance report 24 too.
TEST_P (StoredNumberRange, LandsInRangeAndSavesBackTheSame)
{
    const auto& c = GetParam();

    Instance writer;
    auto state = writer.save();
    auto& element = elementAt (state, c.path);

    // The first per-bar element is bar 0's; a file without one gets one.
    if (element.hasTagName ("triggerBar"))
        element.setAttribute ("index", 0);

    element.setAttribute (c.attribute, c.stored);

    Instance reader;
    ASSERT_TRUE (reader.manager.loadStateFromXml (&state, false));
    EXPECT_DOUBLE_EQ (c.read (reader.manager), c.expected);

    // What the load gave is what the next load gives.
    const auto resaved = reader.save();
    // A third instance, so the value can only come from the saved state and not from something the
    // first load left in memory.
    Instance again;
    ASSERT_TRUE (again.manager.loadStateFromXml (&resaved, false));
    EXPECT_DOUBLE_EQ (c.read (again.manager), c.expected);
}

// GoogleTest accepts only letters, digits and underscores in these names, so every other character
// becomes an underscore: "a grid of 0 is one division" turns into "a_grid_of_0_is_one_division".
// Two descriptions that differ only in punctuation would end up with the same name, which
// GoogleTest refuses.
INSTANTIATE_TEST_SUITE_P (Table, StoredNumberRange, ::testing::ValuesIn (rangeCases),
                          [] (const ::testing::TestParamInfo<RangeCase>& info)
                          {
                              std::string name;

                              for (auto* p = info.param.description; *p != 0; ++p)
                                  name += juce::CharacterFunctions::isLetterOrDigit (*p) ? *p : '_';

                              return name;
                          });

// A controller number has no nearest sensible value, since 128 moved to 127 would tie the
// parameter to a different controller. The rows therefore expect 0 and 127 to be kept, and 128 and
// the other numbers outside that range to leave the parameter unmapped.
TEST (StoredNumberRangeMappings, ControllerNumbersAbove127AreNotMapped)
{
    const struct
    {
        const char* stored;
        int expected; // -1: no mapping
    } cases[] = { { "0", 0 }, { "127", 127 }, { "128", -1 }, { "2147483647", -1 }, { "-1", -1 }, { "1e308", -1 } };

    for (const auto& c : cases)
    {
        Instance writer;
        auto state = writer.save();
        // Returns the Map element of the saved state or adds one, so the entry can be appended in
        // either case.
        auto& map = elementAt (state, "midiMappings/Map");
        auto* entry = map.createNewChildElement ("M");
        entry->setAttribute ("name", "Scale");
        entry->setAttribute ("cc", c.stored);

        Instance reader;
        ASSERT_TRUE (reader.manager.loadStateFromXml (&state, false));

        const auto& mappings = reader.manager.getMidiMappingsManager().mappings;
        const auto found = mappings.find ("Scale");
        EXPECT_EQ (found == mappings.end() ? -1 : found->second, c.expected) << "cc=\"" << c.stored << "\"";
    }
}
