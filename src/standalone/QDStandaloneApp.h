#pragma once

#include <JuceHeader.h>

#include <memory>

class QDStandaloneWindow;
class QDQuitSignals;

//==============================================================================
/**
    The application object of LumenfoldApp: name, version, start-up and quit.

    Start-up builds the one window (which builds the audio host, the processor and
    its editor); quitting writes the application's state file and deletes the
    window. Every start is a new, independent instance.
*/
class QDStandaloneApp : public juce::JUCEApplication
{
public:
    QDStandaloneApp();
    ~QDStandaloneApp() override;

    const juce::String getApplicationName() override { return JucePlugin_Name; }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }

    /** Builds and shows the window; the command line is not used. */
    void initialise (const juce::String& commandLine) override;

    /** Writes the state file, then deletes the window and everything in it. */
    void shutdown() override;

    /** Quits at once when no modal component is open; otherwise dismisses every
        open modal component with result 0 and asks again 100 ms later. On Linux,
        SIGTERM and SIGINT arrive here too. */
    void systemRequestedQuit() override;

    void suspended() override {}
    void resumed() override {}
    void anotherInstanceStarted (const juce::String&) override {}

private:
    std::unique_ptr<QDStandaloneWindow> window;
    std::unique_ptr<QDQuitSignals> quitSignals;

    JUCE_DECLARE_NON_COPYABLE (QDStandaloneApp)
};
