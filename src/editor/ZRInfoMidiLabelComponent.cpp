#include "editor/ZRInfoMidiLabelComponent.h"

ZRInfoMidiLabelComponent::ZRInfoMidiLabelComponent (ZRManager& owner)
    : manager (owner)
{
}

ZRInfoMidiLabelComponent::~ZRInfoMidiLabelComponent() = default;
