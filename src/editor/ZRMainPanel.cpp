#include "editor/ZRMainPanel.h"

ZRMainPanel::ZRMainPanel (ZRManager& owner)
    : manager (owner)
{
    setComponentID ("MAINPANEL");
}

ZRMainPanel::~ZRMainPanel() = default;
