#include "settings/ZRSettingsPanel.h"

#include "core/ZRManager.h"

ZRSettingsPanel::ZRSettingsPanel (ZRManager& owner)
    : manager (owner)
{
}

ZRSettingsPanel::~ZRSettingsPanel()
{
    manager.setShowSettingsPanel (false);
}

void ZRSettingsPanel::prepareToShow()
{
}
