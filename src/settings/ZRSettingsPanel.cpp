#include "settings/ZRSettingsPanel.h"

#include "core/ZRManager.h"

ZRSettingsPanel::ZRSettingsPanel (ZRManager& owner)
    : manager (owner)
    , midiOutputComponent (std::make_unique<ZRMidiOutputComponent> (owner))
{
    addAndMakeVisible (*midiOutputComponent);
}

ZRSettingsPanel::~ZRSettingsPanel()
{
    manager.setShowSettingsPanel (false);
}

void ZRSettingsPanel::prepareToShow()
{
}
