/*
 * Stacks two full-size panels and shows one of them by the manager's library flag; the constructor
 * calls the two listener methods itself for the opening state, then registers for changes.
 */
#include "editor/ZRControlCenterPanel.h"

#include "library/ZRLibraryPanel.h"
#include "look/ZRColours.h"

ZRControlCenterPanel::ZRControlCenterPanel (ZRManager& owner)
    : manager (owner)
{
    setOpaque (true);

    mainPanel = std::make_unique<ZRMainPanel> (manager);
    addChildComponent (*mainPanel);

    libraryPanel = std::make_unique<ZRLibraryPanel> (manager);
    addChildComponent (*libraryPanel);

    controlModeChanged (manager.controlMode.load());
    showLibraryPanelChanged (manager.showLibraryPanel.load());

    manager.listeners.add (this);
}

ZRControlCenterPanel::~ZRControlCenterPanel()
{
    // Comes before the panels are reset, since a notification after that would go through null
    // pointers.
    manager.listeners.remove (this);
    libraryPanel = nullptr;
    mainPanel = nullptr;
}

//==============================================================================
void ZRControlCenterPanel::paint (juce::Graphics& g)
{
    g.fillAll (ZRColours::background);
}

void ZRControlCenterPanel::resized()
{
    // The hidden panel is sized as well, so a swap needs only a change of visibility.
    mainPanel->setBounds (getLocalBounds());
    libraryPanel->setBounds (getLocalBounds());
}

//==============================================================================
void ZRControlCenterPanel::controlModeChanged (ZRControlMode)
{
    // Choosing a mode closes the library; the main panel follows the flag alone.
    mainPanel->setVisible (!manager.showLibraryPanel.load());
}

void ZRControlCenterPanel::showLibraryPanelChanged (bool show)
{
    mainPanel->setVisible (!show);
    libraryPanel->setVisible (show);
}
