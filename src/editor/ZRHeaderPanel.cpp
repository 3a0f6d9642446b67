#include "editor/ZRHeaderPanel.h"

ZRHeaderPanel::ZRHeaderPanel (ZRManager& owner)
    : manager (owner)
{
}

ZRHeaderPanel::~ZRHeaderPanel() = default;
