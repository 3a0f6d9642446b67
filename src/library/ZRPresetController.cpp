#include "library/ZRPresetController.h"

ZRPresetController::ZRPresetController (ZRManager& owner)
    : manager (owner)
{
}

ZRPresetController::~ZRPresetController() = default;

void ZRPresetController::updateColour()
{
    repaint();
}
