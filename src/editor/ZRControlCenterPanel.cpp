#include "editor/ZRControlCenterPanel.h"

ZRControlCenterPanel::ZRControlCenterPanel (ZRManager& owner)
    : manager (owner)
    , mainPanel (std::make_unique<ZRMainPanel> (owner))
{
    addAndMakeVisible (*mainPanel);
}

ZRControlCenterPanel::~ZRControlCenterPanel() = default;

void ZRControlCenterPanel::resized()
{
    mainPanel->setBounds (getLocalBounds());
}
