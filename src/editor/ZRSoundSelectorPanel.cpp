#include "editor/ZRSoundSelectorPanel.h"

ZRSoundSelectorPanel::ZRSoundSelectorPanel (ZRManager& owner)
    : manager (owner)
{
}

ZRSoundSelectorPanel::~ZRSoundSelectorPanel() = default;
