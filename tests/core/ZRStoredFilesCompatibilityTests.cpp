#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "LoadedValues.h"
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "shared/ZRXmlReading.h"

// Files already out in the world must keep loading to the values they always gave.
// Each golden state and preset and every built-in preset is loaded into a fresh
// plug-in manager, and what the load set is compared with tests/golden/loaded_values.txt.
// Run with LUMENFOLD_UPDATE_GOLDEN=1 to rewrite that file, and review every changed
// line: a change there means an old file now loads differently.

namespace
{
struct StoredFile
{
    juce::String label;
    juce::File file;
    bool isPreset;
};

std::vector<StoredFile> storedFiles()
{
    const juce::File golden (LUMENFOLD_TEST_GOLDEN_DIR);
    std::vector<StoredFile> files {
        { "golden/state_full.xml", golden.getChildFile ("state_full.xml"), false },
        { "golden/state_preset.xml", golden.getChildFile ("state_preset.xml"), true },
        { "golden/preset_alpha.lumfold", golden.getChildFile ("preset_alpha.lumfold"), true },
        { "golden/engine_state_full.xml", golden.getChildFile ("engine_state_full.xml"), false },
        { "golden/engine_state_preset.xml", golden.getChildFile ("engine_state_preset.xml"), true },
        // The engine's files as they were before each bar had an element of its own.
        { "golden/engine_state_full_without_bar_elements.xml", golden.getChildFile ("engine_state_full_without_bar_elements.xml"), false },
        { "golden/engine_state_preset_without_bar_elements.xml", golden.getChildFile ("engine_state_preset_without_bar_elements.xml"), true },
    };

    auto presets = juce::File (LUMENFOLD_RESOURCES_DIR).getChildFile ("presets").findChildFiles (juce::File::findFiles, false, "*.lumfold");
    presets.sort();

    for (const auto& preset : presets)
        files.push_back ({ "presets/" + preset.getFileName(), preset, true });

    return files;
}

/** The values that loading file into a fresh plug-in manager gives. */
juce::StringArray loadIntoFreshManager (const StoredFile& stored)
{
    ZRManager::ScopedRunModeOverride pluginMode { ZRManager::RunMode::plugin };
    ZRPlayhead playhead;
    ZRManager manager { nullptr, playhead };

    auto xml = juce::parseXML (stored.file);

    if (xml == nullptr)
        return { "unreadable" };

    // The engine's own golden files hold the engine element alone; a state root
    // around it reads it as the program does.
    if (xml->hasTagName ("Lumenweave"))
    {
        auto root = std::make_unique<juce::XmlElement> (ZRGlobal::stateXmlTag);
        root->addChildElement (xml.release());
        xml = std::move (root);
    }

    manager.loadStateFromXml (xml.get(), stored.isPreset);
    return lumenfold::test::describeLoadedValues (manager);
}

juce::String describeAll()
{
    juce::StringArray lines;

    for (const auto& stored : storedFiles())
    {
        lines.add ("[" + stored.label + "]");
        lines.addArray (loadIntoFreshManager (stored));
    }

    return lines.joinIntoString ("\n") + "\n";
}
} // namespace

TEST (StoredFilesCompatibility, GoldenFilesAndBuiltInPresetsLoadTheValuesTheyAlwaysGave)
{
    const auto file = juce::File (LUMENFOLD_TEST_GOLDEN_DIR).getChildFile ("loaded_values.txt");
    const auto text = describeAll();

    if (juce::SystemStats::getEnvironmentVariable ("LUMENFOLD_UPDATE_GOLDEN", {}) == "1")
    {
        ASSERT_TRUE (file.replaceWithText (text, false, false, "\n")) << file.getFullPathName();
        return;
    }

    ASSERT_TRUE (file.existsAsFile()) << "missing " << file.getFullPathName()
                                      << "; run with LUMENFOLD_UPDATE_GOLDEN=1 to write it";

    const auto expected = juce::StringArray::fromLines (file.loadFileAsString().trimEnd());
    const auto actual = juce::StringArray::fromLines (text.trimEnd());
    juce::String section;

    for (int i = 0; i < juce::jmax (expected.size(), actual.size()); ++i)
    {
        if (expected[i].startsWith ("["))
            section = expected[i];

        EXPECT_EQ (actual[i], expected[i]) << section << " line " << (i + 1);

        if (actual[i] != expected[i] && (actual[i].startsWith ("[") || expected[i].startsWith ("[")))
            break; // the files are out of step from here on
    }
}

namespace
{
/** Whether text reads as a number in exponent form ("1e5", "-2.5E-3"). */
bool isInExponentForm (const juce::String& text)
{
    const auto trimmed = text.trim();
    const auto e = trimmed.indexOfAnyOf ("eE");
    return e > 0 && trimmed.substring (0, e).containsOnly ("+-.0123456789")
           && trimmed.substring (e + 1).containsOnly ("+-0123456789") && trimmed.substring (e + 1).containsAnyOf ("0123456789")
           && trimmed.substring (0, e).containsAnyOf ("0123456789");
}

void collectExponentForms (const juce::XmlElement& element, const juce::String& label, juce::StringArray& found)
{
    for (int i = 0; i < element.getNumAttributes(); ++i)
        if (isInExponentForm (element.getAttributeValue (i)))
            found.add (label + ": " + element.getTagName() + " " + element.getAttributeName (i));

    for (auto* child : element.getChildIterator())
        collectExponentForms (*child, label, found);
}
} // namespace

// The values whose load changed are velocity ranges above the starting maximum,
// grids beyond the slider, channels outside 1 to 16, controller numbers above 127,
// bottom areas outside 0 to 100, numbers in exponent form and scale lists that do
// not end in one custom scale of distinct pitch classes. A file with none of them
// loads through exactly the steps it always did; the files already out in the
// world hold none, which this checks.
TEST (StoredFilesCompatibility, GoldenFilesAndBuiltInPresetsHoldNoValueWhoseLoadChanged)
{
    juce::StringArray found;

    for (const auto& stored : storedFiles())
    {
        auto xml = juce::parseXML (stored.file);
        ASSERT_NE (xml, nullptr) << stored.label;

        collectExponentForms (*xml, stored.label, found);

        const auto* engine = xml->hasTagName ("Lumenweave") ? xml.get() : ZRXmlReading::findChild (*xml, "Lumenweave");

        if (engine != nullptr)
        {
            if (engine->getIntAttribute ("minVelocity", 50) > 100)
                found.add (stored.label + ": minVelocity above the starting maximum");

            if (engine->getIntAttribute ("gridSize", 64) > 128)
                found.add (stored.label + ": gridSize beyond the slider");

            if (const auto* list = ZRXmlReading::findChild (*engine, "scalesList"))
            {
                const juce::XmlElement* last = nullptr;

                for (auto* scale : list->getChildIterator())
                    if (scale->hasTagName ("scale"))
                        last = scale;

                if (last != nullptr)
                {
                    if (last->getStringAttribute ("name") != "Custom")
                        found.add (stored.label + ": the scale list does not end in the custom scale");

                    juce::StringArray values;

                    for (auto* interval : last->getChildIterator())
                        for (int i = 0; i < interval->getNumAttributes(); ++i)
                            values.add (interval->getAttributeValue (i));

                    const auto count = values.size();
                    values.removeDuplicates (false);

                    if (values.size() != count)
                        found.add (stored.label + ": the custom scale repeats a pitch class");
                }
            }
        }

        if (const auto* midi = ZRXmlReading::findChild (*xml, "midiManager"))
            if (const auto* outputs = ZRXmlReading::findChild (*midi, "MidiOutputs"))
                if (const auto* bars = ZRXmlReading::findChild (*outputs, "triggerBarsMidiOutput"))
                    for (int bar = 0; bar < ZRGlobal::numTriggerBars; ++bar)
                        if (! juce::isPositiveAndNotGreaterThan (bars->getIntAttribute ("triggerBar" + juce::String (bar), 1) - 1, 15))
                            found.add (stored.label + ": channel outside 1 to 16");

        if (const auto* mappings = ZRXmlReading::findChild (*xml, "midiMappings"))
            if (const auto* map = ZRXmlReading::findChild (*mappings, "Map"))
                for (auto* entry : map->getChildIterator())
                    if (entry->getIntAttribute ("cc", 0) > 127)
                        found.add (stored.label + ": controller number above 127");

        const auto bottom = xml->getDoubleAttribute ("bottomAreaYPosPercent", 40.0);

        if (bottom < 0.0 || bottom > 100.0)
            found.add (stored.label + ": bottom area outside 0 to 100 percent");
    }

    EXPECT_TRUE (found.isEmpty()) << found.joinIntoString ("\n");
}
