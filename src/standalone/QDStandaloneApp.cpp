#include "QDStandaloneApp.h"

#include "QDQuitSignals.h"
#include "QDStandaloneHolder.h"
#include "QDStandaloneWindow.h"
#include "core/ZRQuitRequest.h"
#include "look/ZRColours.h"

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
    return new QDStandaloneApp();
}
