#pragma once

#include <JuceHeader.h>

#include <functional>

//==============================================================================
/**
    Opens the folder that holds a file in the desktop's file browser.

    JUCE's File::revealToUser hands the path to "/bin/sh -c" on Linux, where
    quotes or "$(...)" in a folder's name would run as commands. This starts
    "xdg-open" itself, with the folder's path as one argument that no shell
    reads, through a process starter that tests replace.
*/
class ZRFolderRevealer
{
public:
    /** Starts a program with its arguments, each handed over as it is;
        returns whether it started. */
    using ProcessStarter = std::function<bool (const juce::StringArray&)>;

    /** The starter in use unless a test replaced it: forks and executes the
        program (looked up on the PATH) with the arguments as they are, its
        output going nowhere. Each started process is reaped once it ends. */
    static bool startWithoutShell (const juce::StringArray& arguments);

    /** Opens file's folder (a folder itself) through the current starter;
        false when there is no such folder or nothing started. Message thread. */
    static bool revealInFileBrowser (const juce::File& file);

    /** Replaces the process starter for as long as it lives (tests). Not for
        nesting across threads. */
    class ScopedProcessStarter
    {
    public:
        explicit ScopedProcessStarter (ProcessStarter replacement);
        ~ScopedProcessStarter();

    private:
        ProcessStarter previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedProcessStarter)
    };

private:
    static ProcessStarter& processStarter();

    ZRFolderRevealer() = delete;
};
