#pragma once

#include <JuceHeader.h>

#include "core/ZRControlMode.h"
#include "engine/ZREngineStateXml.h"
#include "library/ZRLibraryStateLoad.h"
#include "look/ZRLookManager.h"

#include <optional>

//==============================================================================
/**
    A whole state or preset made ready to apply: everything the central owner,
    the look and the library take from it, read, checked and copied on the
    caller's thread before the callback lock is taken (see ZRStateApplyLock).
    ZRManager::applyState then sets the values and exchanges the owned parts
    while every audio block waits, and the parts it replaced (the library's
    pattern store) come back in here, to be freed once the lock is let go: so
    a prepared state is made before the lock and outlives it.

    The engine's part is found here and its scale list built (the rest of its
    values are read from the element as they are set); the MIDI manager's and
    the learned controllers' parts are found here and read by their owners
    under their own locks. These keep pointers into the state, which must
    outlive this.
*/
class ZRPreparedState
{
public:
    /** Reads state, the root element a state or preset load receives. A
        preset load names its preset in presetName, which the apply makes
        current together with its values (see ZRLibraryStateLoad::read). */
    static ZRPreparedState read (const juce::XmlElement& state, bool isPreset, const juce::String& presetName = {});

    ZRPreparedState (ZRPreparedState&&) noexcept = default;
    ~ZRPreparedState();

    /** A state of a newer format: applying it only shows the popup. */
    bool isFromNewerVersion() const noexcept { return fromNewerVersion; }

private:
    ZRPreparedState (bool isPreset, ZRLibraryStateLoad&& library);

    friend class ZRManager;

    const bool isPreset;
    bool fromNewerVersion = false;

    // A state's own values (none of them in a preset).
    std::optional<std::pair<int, int>> editorSize;
    std::optional<bool> showToolTips;
    std::optional<juce::File> lastPath;
    std::optional<float> bottomAreaYPosPercent;
    bool bypassActive = false;
    std::optional<ZRLookManager::StoredLook> look;
    const juce::XmlElement* midiMappings = nullptr;

    const juce::XmlElement* midiManager = nullptr;
    ZRControlMode controlMode = ZRControlMode::global;
    ZREngineStateXml::Prepared engine;
    ZRLibraryStateLoad library;

    JUCE_DECLARE_NON_COPYABLE (ZRPreparedState)
};
