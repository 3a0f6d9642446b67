#include "library/ZRLibraryPanel.h"

ZRLibraryPanel::ZRLibraryPanel (ZRManager& owner)
    : manager (owner)
{
    setOpaque (false);
}

ZRLibraryPanel::~ZRLibraryPanel() = default;
