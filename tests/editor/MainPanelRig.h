#pragma once

#include <JuceHeader.h>

#include "TestHelpers.h"
#include "core/ZRActionManager.h"
#include "editor/ZRLumenfoldPanel.h"
#include "editor/ZRMainPanel.h"
#include "look/ZRLookManager.h"
#include "support/EditorEngine.h"
#include "support/MouseDriver.h"

#include <gtest/gtest.h>

#include <memory>

namespace lumenfold::test
{
/** The first component under root, root included, whose identifier is id and
    whose type is T, searching children in order, depth first. */
template <typename T = juce::Component>
T* findById (juce::Component& root, const juce::String& id)
{
    if (root.getComponentID() == id)
        if (auto* found = dynamic_cast<T*> (&root))
            return found;

    for (auto* child : root.getChildren())
        if (auto* found = findById<T> (*child, id))
            return found;

    return nullptr;
}

/** The first component of type T under root, root included. */
template <typename T>
T* findByType (juce::Component& root)
{
    if (auto* found = dynamic_cast<T*> (&root))
        return found;

    for (auto* child : root.getChildren())
        if (auto* found = findByType<T> (*child))
            return found;

    return nullptr;
}

/** The panel's own label showing text, or null. */
inline juce::Label* findLabel (juce::Component& panel, const juce::String& text)
{
    for (auto* child : panel.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            if (label->getText() == text)
                return label;

    return nullptr;
}

/** Undo steps recorded between two readings of the ring index. */
inline int stepsBetween (int before, int after)
{
    return (after - before + ZRActionManager::numSnapshots) % ZRActionManager::numSnapshots;
}

/** A headless engine and a main panel over it at the default centre size. */
struct MainPanelRig
{
    explicit MainPanelRig (int width = 900, int height = 648)
    {
        panel = std::make_unique<ZRMainPanel> (engine.manager);
        panel->setBounds (0, 0, width, height);
    }

    /** A child of the panel found by identifier and type; fails the test when missing. */
    template <typename T = juce::Component>
    T& get (const juce::String& id)
    {
        auto* found = findById<T> (*panel, id);

        if (found == nullptr)
            ADD_FAILURE() << "no component " << id;

        return *found;
    }

    juce::Slider& slider (const juce::String& id) { return get<juce::Slider> (id); }
    juce::ComboBox& combo (const juce::String& id) { return get<juce::ComboBox> (id); }
    juce::Button& button (const juce::String& id) { return get<juce::Button> (id); }

    /** The slider widget (not its slider) of a numeric identifier. */
    ZRLFSliderComponent& sliderWidget (const juce::String& id) { return get<ZRLFSliderComponent> (id); }

    /** The combo widget holding the combo box of an identifier. */
    ZRLFComboBoxComponent& comboWidget (const juce::String& id)
    {
        return *dynamic_cast<ZRLFComboBoxComponent*> (combo (id).getParentComponent());
    }

    ZRLumenfoldPanel& orbitArea() { return *findByType<ZRLumenfoldPanel> (*panel); }

    int undoIndex() { return actions.getCurrentIndex(); }

    void setSpectatorMode (bool on)
    {
        engine.manager.getLookManager().setSpectatorMode (on);
        drainMessageQueue (5);
    }

    EditorEngine engine;
    ZRLumenfoldModel& model = engine.model;
    ZRActionManager& actions = engine.manager.getActionManager();
    std::unique_ptr<ZRMainPanel> panel;
};
} // namespace lumenfold::test
