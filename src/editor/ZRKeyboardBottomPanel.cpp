#include "editor/ZRKeyboardBottomPanel.h"

ZRKeyboardBottomPanel::ZRKeyboardBottomPanel (ZRManager& owner)
    : manager (owner)
{
}

ZRKeyboardBottomPanel::~ZRKeyboardBottomPanel() = default;
