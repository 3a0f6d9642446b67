/*
 * Tests that stepping starts from the preset that last failed to load, but only while the preset
 * current at that failure still is, and from the current one after a success.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "library/ZRPresetStepOrigin.h"

TEST (ZRPresetStepOrigin, StepsFromAFailedPresetOnlyWhileTheCurrentOneIsUnchanged)
{
    ZRPresetStepOrigin origin;
    EXPECT_EQ (origin.get ("Up"), "Up") << "nothing failed yet";

    origin.loadFailed ("Broken", "Up");
    EXPECT_EQ (origin.get ("Up"), "Broken");
    EXPECT_EQ (origin.get ("Saved"), "Saved") << "another preset became current";
    // Asking with another name did not clear the failure.
    EXPECT_EQ (origin.get ("Up"), "Broken");

    origin.loadFailed ("Worse", "Up");
    EXPECT_EQ (origin.get ("Up"), "Worse") << "the last failure counts";

    origin.loadSucceeded();
    EXPECT_EQ (origin.get ("Up"), "Up");

    // With no preset current, a failure still gives the arrows somewhere to go.
    origin.loadFailed ("Broken", {});
    EXPECT_EQ (origin.get ({}), "Broken");
}
