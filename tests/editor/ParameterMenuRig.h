#pragma once

#include <JuceHeader.h>

#include "EditorFrameRig.h"
#include "core/ZRActionManager.h"
#include "editor/ZRParameterMenu.h"
#include "look/ZRLookManager.h"
#include "midi/ZRMidiMappingsManager.h"

#include <string>
#include <vector>

namespace lumenfold::test
{
/** One line per row of a menu: "# TITLE" for the header, "---" for a
    separator, "N TEXT" for item N and "N [x] TEXT" when it is ticked; a
    disabled item ends in " (off)". */
inline std::vector<std::string> describeMenu (const juce::PopupMenu& menu)
{
    std::vector<std::string> rows;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();

        if (item.isSectionHeader)
            rows.push_back ("# " + item.text.toStdString());
        else if (item.isSeparator)
            rows.push_back ("---");
        else
            rows.push_back (std::to_string (item.itemID) + (item.isTicked ? " [x] " : " ")
                            + item.text.toStdString() + (item.isEnabled ? "" : " (off)"));
    }

    return rows;
}

/** A plug-in processor and its manager, without an editor, with the few
    state changes the menu reads. */
struct ParameterMenuRig : public EditorFrameRig
{
    // The model starts with a few entries in each list; the tests say what they hold.
    ParameterMenuRig()
    {
        setRandomList ({});
        setKeepList ({});
    }

    ZRMidiMappingsManager& mappings() { return manager.getMidiMappingsManager(); }
    ZRLumenfoldModel& model() { return manager.getModel(); }
    ZRActionManager& actions() { return manager.getActionManager(); }
    ZRLookManager& look() { return manager.getLookManager(); }

    /** Binds identifier to controller cc as a restored state does. */
    void bind (const juce::String& identifier, int cc)
    {
        const juce::ScopedLock sl (mappings().lock);
        mappings().mappings[identifier] = cc;
    }

    void setRandomList (const juce::StringArray& list)
    {
        const juce::ScopedLock sl (model().getLock());
        model().getRandomList() = list;
    }

    void setKeepList (const juce::StringArray& list)
    {
        const juce::ScopedLock sl (model().getLock());
        model().getKeepList() = list;
    }

    juce::StringArray randomList()
    {
        const juce::ScopedLock sl (model().getLock());
        return model().getRandomList();
    }

    juce::StringArray keepList()
    {
        const juce::ScopedLock sl (model().getLock());
        return model().getKeepList();
    }

    std::vector<std::string> menuRows (const juce::String& identifier)
    {
        const auto built = ZRParameterMenu::build (manager, identifier);
        return built.has_value() ? describeMenu (built->menu) : std::vector<std::string>{};
    }

    ZRParameterMenu::Flags flagsOf (const juce::String& identifier)
    {
        const auto built = ZRParameterMenu::build (manager, identifier);
        return built.has_value() ? built->flags : ZRParameterMenu::Flags{};
    }

    /** Builds the menu of identifier as it is now and chooses item result from it. */
    void choose (const juce::String& identifier, int result)
    {
        ZRParameterMenu::perform (manager, identifier, flagsOf (identifier), result);
    }
};
} // namespace lumenfold::test
