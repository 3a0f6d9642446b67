#pragma once

#include <JuceHeader.h>

#include <string>

namespace lumenfold::test
{
/** A readable case description turned into a valid test name. */
inline std::string caseName (const char* description)
{
    std::string name;

    for (auto* c = description; *c != 0; ++c)
        name += juce::CharacterFunctions::isLetterOrDigit (*c) ? *c : '_';

    return name;
}

/** Makes the code under test believe it runs inside the standalone
    application for the lifetime of this object: the framework decides
    standalone or plug-in by whether an application factory is set. */
class ScopedStandaloneMode
{
public:
    ScopedStandaloneMode() : previous (juce::JUCEApplicationBase::createInstance)
    {
        juce::JUCEApplicationBase::createInstance = &createNothing;
    }

    ~ScopedStandaloneMode()
    {
        juce::JUCEApplicationBase::createInstance = previous;
    }

private:
    static juce::JUCEApplicationBase* createNothing() { return nullptr; }

    juce::JUCEApplicationBase::CreateInstanceFunction previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedStandaloneMode)
};
} // namespace lumenfold::test
