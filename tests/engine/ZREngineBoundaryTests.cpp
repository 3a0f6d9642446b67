// The engine builds and runs on its own: nothing in src/engine may include a
// header of another subsystem, or the engine drags the rest of the program into
// every test and tool that wants only the sequencer. The neutral helpers in
// src/shared are open to everyone and include nothing but themselves.

#include <gtest/gtest.h>

#include <JuceHeader.h>

namespace
{
const juce::File sourceRoot{LUMENFOLD_SOURCE_DIR};

/** The project header that one #include line names, or an invalid file for a
    line that is no include or names a header from outside the project (the
    framework, the standard library). A quoted name is looked up beside the
    including file first, as the compiler does, then from the source root. */
juce::File projectHeaderOf (const juce::String& line, const juce::File& includingFolder)
{
    const auto text = line.trimStart();

    if (!text.startsWith ("#"))
        return {};

    const auto directive = text.substring (1).trimStart();

    if (!directive.startsWith ("include"))
        return {};

    const auto rest = directive.fromFirstOccurrenceOf ("include", false, false).trimStart();
    const auto quoted = rest.startsWith ("\"");

    if (!quoted && !rest.startsWith ("<"))
        return {};

    const auto name = rest.substring (1).upToFirstOccurrenceOf (quoted ? "\"" : ">", false, false);

    if (quoted)
        if (const auto beside = includingFolder.getChildFile (name); beside.existsAsFile())
            return beside;

    if (const auto fromRoot = sourceRoot.getChildFile (name); fromRoot.existsAsFile())
        return fromRoot;

    return {};
}

/** Whether header lies inside one of the folders of src named in allowed. */
bool isInsideAllowedFolder (const juce::File& header, const juce::StringArray& allowed)
{
    for (const auto& folder : allowed)
        if (header.isAChildOf (sourceRoot.getChildFile (folder)))
            return true;

    return false;
}

/** The include lines of the files in src/folder that name a project header
    outside the allowed folders, as "file: line". */
juce::StringArray foreignIncludes (const juce::String& folder, const juce::StringArray& allowed)
{
    juce::StringArray found;
    const auto directory = sourceRoot.getChildFile (folder);

    for (const auto& entry : juce::RangedDirectoryIterator (directory, true, "*.h;*.cpp"))
    {
        juce::StringArray lines;
        lines.addLines (entry.getFile().loadFileAsString());

        for (const auto& line : lines)
        {
            const auto header = projectHeaderOf (line, entry.getFile().getParentDirectory());

            if (header != juce::File() && !isInsideAllowedFolder (header, allowed))
                found.add (entry.getFile().getRelativePathFrom (sourceRoot) + ": " + line.trim());
        }
    }

    return found;
}

//==============================================================================
TEST (EngineBoundary, EngineIncludesNothingOutsideTheEngineAndTheSharedHelpers)
{
    ASSERT_TRUE (sourceRoot.getChildFile ("engine").isDirectory());

    const auto found = foreignIncludes ("engine", { "engine", "shared" });
    EXPECT_TRUE (found.isEmpty()) << found.joinIntoString ("\n");
}

TEST (EngineBoundary, SharedHelpersIncludeNothingButThemselves)
{
    ASSERT_TRUE (sourceRoot.getChildFile ("shared").isDirectory());

    const auto found = foreignIncludes ("shared", {"shared"});
    EXPECT_TRUE (found.isEmpty()) << found.joinIntoString ("\n");
}

// The check itself: every spelling that reaches another subsystem is caught,
// and the framework's and the folder's own headers are let through.
TEST (EngineBoundary, CheckCatchesEverySpellingOfAForeignHeader)
{
    const auto engine = sourceRoot.getChildFile ("engine");
    const juce::StringArray allowed{"engine", "shared"};

    const struct
    {
        const char* line;
        bool foreign;
    } cases[] = {
        {"#include \"core/ZRManager.h\"", true},
        {"#include <core/ZRPlayhead.h>", true},
        {"#include \"../parameters/ZRExposedParameter.h\"", true},
        {"  #  include \"midi/ZRMidiManager.h\"", true},
        {"#include \"ZRStep.h\"", false},
        {"#include \"engine/ZRLumenfoldModel.h\"", false},
        {"#include \"shared/ZRVersion.h\"", false},
        {"#include <JuceHeader.h>", false},
        {"#include <juce_core/juce_core.h>", false},
        {"#include <atomic>", false},
        {"// #include \"core/ZRManager.h\"", false},
    };

    for (const auto& c : cases)
    {
        const auto header = projectHeaderOf (c.line, engine);
        const auto foreign = header != juce::File() && !isInsideAllowedFolder (header, allowed);
        EXPECT_EQ (foreign, c.foreign) << c.line;
    }
}
} // namespace
