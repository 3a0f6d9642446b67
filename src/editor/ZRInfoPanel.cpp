#include "editor/ZRInfoPanel.h"

ZRInfoPanel::ZRInfoPanel (ZRManager& owner)
    : manager (owner)
{
}

ZRInfoPanel::~ZRInfoPanel() = default;
