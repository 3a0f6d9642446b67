#include "editor/ZRControlBottomPanel.h"

ZRControlBottomPanel::ZRControlBottomPanel (ZRManager& owner)
    : manager (owner)
{
}

ZRControlBottomPanel::~ZRControlBottomPanel() = default;
