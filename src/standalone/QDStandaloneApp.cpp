#include "QDStandaloneApp.h"

namespace
{
class MainWindow : public juce::DocumentWindow
{
public:
    explicit MainWindow (const juce::String& name)
        : DocumentWindow (name, juce::Colours::black, DocumentWindow::allButtons)
    {
        setUsingNativeTitleBar (true);
        setContentOwned (new juce::Component(), false);
        setSize (900, 810);
        centreWithSize (getWidth(), getHeight());
    }

    void closeButtonPressed() override
    {
        juce::JUCEApplication::getInstance()->systemRequestedQuit();
    }
};
} // namespace

void QDStandaloneApp::initialise (const juce::String&)
{
    window = std::make_unique<MainWindow> (getApplicationName());
    window->setVisible (true);
}

void QDStandaloneApp::shutdown()
{
    window = nullptr;
}

void QDStandaloneApp::systemRequestedQuit()
{
    quit();
}

juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new QDStandaloneApp();
}
