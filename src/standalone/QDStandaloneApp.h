#pragma once

#include <JuceHeader.h>

/** The desktop application object of LumenfoldApp. */
class QDStandaloneApp : public juce::JUCEApplication
{
public:
    QDStandaloneApp() = default;

    const juce::String getApplicationName() override { return JucePlugin_Name; }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;

private:
    std::unique_ptr<juce::DocumentWindow> window;
};
