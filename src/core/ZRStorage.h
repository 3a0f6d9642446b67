#pragma once

#include <JuceHeader.h>

//==============================================================================
/**
    The one process-wide record of the folders that hold the current user's
    files: the data folder (state and default files) and the presets root with
    its factory folder.

    The paths are worked out once, on first use, and never change; building
    the record touches nothing on disk. The standalone application and the
    plug-in compute the same paths, so files written by one are found by the
    other, and every plug-in instance of a host process shares the record.
*/
class ZRStorage
{
public:
    /** The one record of the process, built on first use (thread-safe). */
    static const ZRStorage& getInstance();

    /** The folders as they would be for the current user and platform. Exposed
        so the paths can be checked without the process-wide record. */
    ZRStorage();

    //==============================================================================
    /** State and default files: "Brannock/Lumenfold" under the user's
        application-data folder ("Application Support" first on macOS). */
    const juce::File dataFolder;

    /** Preset files: "Brannock/Lumenfold/Presets" under the user's music folder. */
    const juce::File presetsRoot;

    /** The installed factory presets: presetsRoot/"Factory". */
    const juce::File factoryFolder;

    /** dataFolder/"User"; part of the record, created by nothing. */
    const juce::File userFolder;

    /** presetsRoot/"Expansions"; part of the record, created by nothing. */
    const juce::File expansionsFolder;

private:
    JUCE_DECLARE_NON_COPYABLE (ZRStorage)
};
