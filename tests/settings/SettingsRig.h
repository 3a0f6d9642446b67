#pragma once

#include <JuceHeader.h>

#include "TestHelpers.h"
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "engine/ZRLumenfoldModel.h"
#include "look/ZRLookManager.h"
#include "settings/ZRSettingsPanel.h"
#include "support/MouseDriver.h"

#include <memory>

namespace lumenfold::test
{
/** The look every settings test draws in: distinct, opaque colours. */
inline const juce::Colour settingsBackground{0xff101820};
inline const juce::Colour settingsMain{0xffe0b040};

/** A headless manager in the chosen run mode, fixed before the manager exists
    since it builds the standalone-only parts in its constructor, with the test
    look applied. */
struct SettingsEngine
{
    explicit SettingsEngine (ZRManager::RunMode mode)
        : runMode (mode)
    {
        auto& look = manager.getLookManager();
        look.setColouForDestination (backgroundDestination, settingsBackground);
        look.setColouForDestination (mainDestination, settingsMain);
    }

    ZRManager::ScopedRunModeOverride runMode;
    ZRPlayhead playhead;
    ZRManager manager{nullptr, playhead};
    ZRLumenfoldModel& model = manager.getModel();
};

/** A settings window of an editor of the given size. */
struct SettingsRig : SettingsEngine
{
    explicit SettingsRig (ZRManager::RunMode mode, int width = 900, int height = 810)
        : SettingsEngine (mode)
    {
        panel = std::make_unique<ZRSettingsPanel> (manager);
        panel->setBounds (0, 0, width, height);
    }

    ~SettingsRig() { panel = nullptr; }

    std::unique_ptr<ZRSettingsPanel> panel;
};

} // namespace lumenfold::test
