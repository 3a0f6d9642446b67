#include "QDStandaloneApp.h"

#include "QDQuitSignals.h"
#include "QDStandaloneHolder.h"
#include "QDStandaloneWindow.h"
#include "core/ZRQuitRequest.h"
#include "look/ZRColours.h"

#include <cstdlib>
#include <iostream>

QDStandaloneApp::QDStandaloneApp() = default;

QDStandaloneApp::~QDStandaloneApp()
{
    window = nullptr;
}

//==============================================================================
void QDStandaloneApp::initialise (const juce::String&)
{
    // Taken over first, so a termination request during start-up waits for the
    // message loop and then ends the application like any other quit.
    quitSignals = std::make_unique<QDQuitSignals> ([this]
                                                   { systemRequestedQuit(); });

    // Every window needs a display to open on; without one the framework
    // would fail deep inside the first window it builds.
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        std::cerr << getApplicationName() << " needs a graphical display and found none at " << std::getenv ("DISPLAY") << std::endl;
        setApplicationReturnValue (1);
        quit();
        return;
    }

    window = std::make_unique<QDStandaloneWindow> (getApplicationName(), ZRColours::background);
    window->setVisible (true);
}

void QDStandaloneApp::shutdown()
{
    if (window != nullptr)
        window->getHolder().writeStateFile();

    window = nullptr;
}

void QDStandaloneApp::systemRequestedQuit()
{
    ZRQuitRequest::handle ([this]
                           { quit(); },
                           []
                           {
                               if (auto* app = juce::JUCEApplicationBase::getInstance())
                                   app->systemRequestedQuit();
                           });
}

//==============================================================================
juce::JUCEApplicationBase* juce_CreateApplication()
{
    // Told before the framework starts at all: without a display to name
    // there is nothing for it to open, and nothing of it to shut down.
    const auto* display = std::getenv ("DISPLAY");

    if (display == nullptr || *display == 0)
    {
        std::cerr << JucePlugin_Name << " needs a graphical display and found none (DISPLAY is not set)" << std::endl;
        std::exit (1);
    }

    return new QDStandaloneApp();
}
