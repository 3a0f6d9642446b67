#include "StateTestRig.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The saved element of a fresh model, compared with the files in tests/golden. Run
// the tests with LUMENFOLD_UPDATE_GOLDEN=1 to rewrite the files, then review the
// difference like code: every change is a change of the file format.

namespace
{
juce::String writeEngineElement (ZRLumenfoldModel& model, bool isPreset)
{
    juce::XmlElement element (ZRLumenfoldModel::stateElementTag);
    model.saveStateToXml (&element, isPreset);

    // The files' own form (header, lines wrapped at 60 columns), with plain line
    // ends so the golden files read well in a diff.
    juce::XmlElement::TextFormat format;
    format.newLineChars = "\n";
    return element.toString (format);
}

void expectMatchesGolden (const juce::String& text, const juce::String& fileName)
{
    const auto file = juce::File (LUMENFOLD_TEST_GOLDEN_DIR).getChildFile (fileName);

    if (juce::SystemStats::getEnvironmentVariable ("LUMENFOLD_UPDATE_GOLDEN", {}) == "1")
    {
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithText (text, false, false, "\n")) << file.getFullPathName();
        return;
    }

    ASSERT_TRUE (file.existsAsFile()) << "missing " << file.getFullPathName()
                                      << "; run with LUMENFOLD_UPDATE_GOLDEN=1 to write it";

    const auto expected = juce::StringArray::fromLines (file.loadFileAsString());
    const auto actual = juce::StringArray::fromLines (text);

    for (int i = 0; i < juce::jmax (expected.size(), actual.size()); ++i)
        ASSERT_EQ (actual[i], expected[i]) << fileName << " differs at line " << (i + 1);
}
} // namespace

TEST (EngineStateGolden, FreshModelWritesTheFullElement)
{
    lumenfold::test::StateTestRig rig;
    expectMatchesGolden (writeEngineElement (rig.model, false), "engine_state_full.xml");
}

TEST (EngineStateGolden, FreshModelWritesThePresetElement)
{
    lumenfold::test::StateTestRig rig;
    expectMatchesGolden (writeEngineElement (rig.model, true), "engine_state_preset.xml");
}
