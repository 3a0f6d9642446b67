#include "editor/ZRModeSelectorButtons.h"

ZRModeSelectorButtons::ZRModeSelectorButtons (ZRManager& owner)
    : manager (owner)
{
}

ZRModeSelectorButtons::~ZRModeSelectorButtons() = default;
