#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace lumenfold::test;

/** Every file below the home folder, by path. */
juce::StringArray filesInHome()
{
    juce::StringArray paths;

    for (const auto& entry : juce::RangedDirectoryIterator (juce::File::getSpecialLocation (juce::File::userHomeDirectory),
                                                            true, "*", juce::File::findFiles))
        paths.add (entry.getFile().getFullPathName());

    paths.sort (false);
    return paths;
}

/** The threads of this process, as the system lists them. */
int numThreads()
{
    return juce::File ("/proc/self/task").getNumberOfChildFiles (juce::File::findDirectories);
}
} // namespace

// The engine's tests build thousands of models: each must cost a model, not a
// whole program with its preset install and update check.
TEST (HeadlessEngine, BuildsTheModelWithoutWritingFilesOrStartingThreads)
{
    // The framework starts its own timer thread once per process, the first time
    // anything asks for a timer; let that happen before counting.
    std::make_unique<HeadlessEngine>().reset();

    const auto filesBefore = filesInHome();
    const auto threadsBefore = numThreads();

    {
        HeadlessEngine engine;
        engine.model.updateOffsets();
        engine.model.updateSpeeds();
        engine.model.setNoteCollectionSelected (7, false);

        EXPECT_EQ (numThreads(), threadsBefore);
        EXPECT_EQ (&engine.model.getManager(), &engine.manager);
        EXPECT_EQ (&engine.model.getPlayhead(), &engine.playhead);
    }

    EXPECT_EQ (filesInHome(), filesBefore);
}
