#pragma once

#include <JuceHeader.h>

#include "TestHelpers.h"
#include "core/ZRActionManager.h"
#include "editor/ZRControlBottomPanel.h"
#include "editor/ZRMidiRecorderController.h"
#include "support/EditorEngine.h"
#include "support/MouseDriver.h"

#include <memory>
#include <optional>
#include <vector>

namespace lumenfold::test
{
/** A bottom strip over a headless manager. The manager is built in the
    plug-in, where every model flag can be set; the strip may be built in
    either run mode, which it reads as it is built and at every change. */
struct BottomPanelRig
{
    ZRControlBottomPanel& build (ZRManager::RunMode mode = ZRManager::RunMode::plugin)
    {
        panel = nullptr;
        panelMode.reset();
        panelMode.emplace (mode);
        panel = std::make_unique<ZRControlBottomPanel> (manager);
        panel->setBounds (0, 0, 900, 105);
        return *panel;
    }

    /** Runs fn as in the plug-in, where the model keeps link play on. */
    template <typename Fn>
    void inPlugin (Fn&& fn)
    {
        const ZRManager::ScopedRunModeOverride override (ZRManager::RunMode::plugin);
        fn();
    }

    /** Undo steps recorded so far (the ring's write position). */
    int undoSteps() const { return manager.getActionManager().getCurrentIndex(); }

    ZRManager::ScopedRunModeOverride plugin{ZRManager::RunMode::plugin};
    EditorEngine engine;
    ZRManager& manager = engine.manager;
    ZRLumenfoldModel& model = engine.model;

    /** The run mode the strip sees, for as long as it lives. */
    std::optional<ZRManager::ScopedRunModeOverride> panelMode;
    std::unique_ptr<ZRControlBottomPanel> panel;
};

/** Records what the right-click road was asked for. */
struct PopupRequests
{
    void install (ZRControlBottomPanel& panel)
    {
        panel.onShowPopupForComponent = [this] (juce::String identifier, juce::Component* component)
        { requests.push_back ({identifier, component}); };
    }

    struct Request
    {
        juce::String identifier;
        juce::Component* component;
    };

    std::vector<Request> requests;
};
} // namespace lumenfold::test
