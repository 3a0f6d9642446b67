/*
 * Stores the manager by reference, so the panel never owns it.
 */
#include "editor/ZRSavePresetComponent.h"

ZRSavePresetComponent::ZRSavePresetComponent (ZRManager& owner)
    : manager (owner)
{
}

ZRSavePresetComponent::~ZRSavePresetComponent() = default;

void ZRSavePresetComponent::prepareToShow()
{
}
