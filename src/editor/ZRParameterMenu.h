#pragma once

#include <JuceHeader.h>

#include <functional>
#include <optional>

class ZRManager;

//==============================================================================
/**
    The right-click menu of a control, keyed by the control's identifier (a
    ZRParametersIDs string): reset, MIDI learn, the global randomisation and
    keep-on-preset-switch lists, and for the four colour selectors the
    random-colour permission and colour copy and paste.

    Building and carrying out are apart so that the menu can be walked without
    showing it. The result handler holds the manager, never an editor: the
    manager outlives every editor, and a host may delete the editor while its
    menu is still open.

    Message thread only.
*/
class ZRParameterMenu
{
public:
    /** The result number of each item; the menu never uses other numbers. */
    enum Item
    {
        resetValueItem = 1,
        midiLearnItem = 2,
        globalRandomItem = 3,
        keepOnPresetSwitchItem = 4,
        randomColourItem = 5,
        copyColourItem = 6,
        pasteColourItem = 7
    };

    /** The state the menu showed, as it was when it was built. The handler acts on
        these, not on the state at the moment of the choice, so that the tick the
        user saw says what the item does. */
    struct Flags
    {
        /** The identifier had a controller bound. */
        bool mapped = false;

        /** In the model's random list; off when the menu had no randomisation item. */
        bool inRandomList = false;

        /** In the model's keep list. */
        bool inKeepList = false;

        /** A colour selector whose destination was open to random colours. */
        bool colourRandomised = false;
    };

    /** A menu ready to show and the state it was built from. */
    struct Built
    {
        juce::PopupMenu menu;
        Flags flags;
    };

    //==============================================================================
    /** The menu of identifier, or nothing for an identifier that gets none (the
        empty one, the frame's buttons, steppers and the main panel's own
        background). Reads the lists under the model lock and the mapping state
        under the mapping lock, never both at once. */
    static std::optional<Built> build (ZRManager& manager, const juce::String& identifier);

    /** Carries out item result (0 and unknown numbers do nothing) for identifier,
        with the flags of the menu it was chosen from. */
    static void perform (ZRManager& manager, const juce::String& identifier, const Flags& flags, int result);

    /** The function the shown menu calls once it closes. */
    static std::function<void (int)> makeResultHandler (ZRManager& manager, const juce::String& identifier,
                                                        const Flags& flags);

    //==============================================================================
    /** Whether identifier gets a menu at all. */
    static bool offersMenu (const juce::String& identifier);

    /** Whether identifier is one of the four colour selectors. */
    static bool isColourSelector (const juce::String& identifier);

    /** Whether a menu of identifier offers keeping it on preset switches. */
    static bool offersKeepOnPresetSwitch (const juce::String& identifier);

    /** The title row: underscores become blanks, then all upper case. */
    static juce::String headerFor (const juce::String& identifier);

    /** The standard item height for an editor of the given height. */
    static int itemHeightFor (int editorHeight) noexcept;

private:
    static void addColourItems (juce::PopupMenu& menu, ZRManager& manager, const juce::String& identifier,
                                Flags& flags);
    static void addControlItems (juce::PopupMenu& menu, ZRManager& manager, const juce::String& identifier,
                                 Flags& flags);

    static void resetValue (ZRManager& manager, const juce::String& identifier);
    static void learnOrForget (ZRManager& manager, const juce::String& identifier, const Flags& flags);
    static void toggleListEntry (ZRManager& manager, juce::StringArray& list, const juce::String& identifier,
                                 bool wasListed);
    static void copyColour (ZRManager& manager, const juce::String& identifier);
    static void pasteColour (ZRManager& manager, const juce::String& identifier);
};
