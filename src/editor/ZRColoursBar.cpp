#include "editor/ZRColoursBar.h"

ZRColoursBar::ZRColoursBar (ZRManager& owner)
    : manager (owner)
{
}

ZRColoursBar::~ZRColoursBar() = default;
