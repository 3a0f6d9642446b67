/*
 * Builds the popup menu for one control identifier and carries out the item chosen from it. build
 * turns away identifiers without a menu, then fills either the colour items or the control items
 * and records the state they showed in Flags. makeResultHandler binds those flags to the
 * identifier, and when the menu closes perform dispatches on the result number to the helpers
 * below. Nothing is stored here: all state lives in the manager's model, MIDI mappings and look,
 * and the two locks are taken in separate scopes, so neither is held while the other is requested.
 */
#include "editor/ZRParameterMenu.h"

#include "core/ZRActionManager.h"
#include "core/ZRManager.h"
#include "editor/ZREditorLayout.h"
#include "engine/ZRLumenfoldModel.h"
#include "look/ZRLookManager.h"
#include "midi/ZRMidiMappingsManager.h"
#include "shared/ZRParametersIDs.h"

namespace
{
/** The frame's buttons and commands, which have nothing to reset, learn or keep. */
const juce::StringArray& identifiersWithoutMenu()
{
    namespace ids = ZRParametersIDs;
    // Built on the first call and kept for later ones, so the identifiers are not needed before a
    // menu is first asked for.
    static const juce::StringArray list {
        ids::save, ids::info, ids::settings, ids::dragAndDropCapturedMidiFile, ids::exportCapturedMidiFile,
        ids::bypass, ids::showColoursEditor, ids::resetToFactoryColours, ids::setAsDefaultSkin,
        ids::spectatorMode, ids::importLook, ids::exportLook, ids::randomColours, ids::backgroundResetColour,
        ids::mainResetColour, ids::centerNotesResetColour, ids::outerNotesResetColour
    };
    return list;
}

/** Commands whose value means nothing across a preset switch. */
const juce::StringArray& identifiersNeverKept()
{
    namespace ids = ZRParametersIDs;
    // These controls can still have a menu with the other items; only the keep item is withheld.
    static const juce::StringArray list {
        ids::captureMidi, ids::save, ids::undo, ids::redo, ids::resetAll, ids::showLibraryPanel,
        ids::showSamplePanel, ids::showPresetsPanel, ids::showSavePresetPanel, ids::randomPresetLoaded,
        ids::setNoteActive, ids::setNoteInactive, ids::toggleActiveNotes, ids::selectOrUnSelectAllNotes,
        ids::randomActiveSelectedNotes, ids::resetActiveNotes, ids::clearPatternToggle
    };
    return list;
}

// Every comparison is exact and case-sensitive: "random_velocity" is a value that
// can be kept, "Random_Scale" a command that cannot.
bool isListed (const juce::StringArray& list, const juce::String& identifier)
{
    // The false is JUCE's ignoreCase argument.
    return list.contains (identifier, false);
}

/** The colour of a destination as the rest of the look reads it: background and
    main always opaque, each notes colour keeping its transparency only over an
    opaque colour beneath it. */
juce::Colour reportedColour (const ZRLookManager& look, ZRDestinationsColours destination)
{
    const auto opaque = [] (juce::Colour c) { return c.withAlpha ((juce::uint8) 0xff); };

    switch (destination)
    {
        // Centre notes are judged against the background and outer notes against the main colour.
        // With a background alpha of 0x80, a centre notes alpha of 0x40 is reported as 0xff; over
        // an opaque background it stays 0x40.
        case mainDestination:
            return opaque (look.mainColour);
        case centerNotesDestination:
            return look.backgroundColour.isOpaque() ? look.centerNotesColour : opaque (look.centerNotesColour);
        case outerNotesDestination:
            return look.mainColour.isOpaque() ? look.outerNotesColour : opaque (look.outerNotesColour);
        case backgroundDestination:
        default:
            return opaque (look.backgroundColour);
    }
}
} // namespace

//==============================================================================
bool ZRParameterMenu::offersMenu (const juce::String& identifier)
{
    // The two prefix tests are case-sensitive and catch whole families of steppers, so a new
    // identifier starting with either word loses its menu without being listed anywhere.
    return identifier.isNotEmpty()
        && ! isListed (identifiersWithoutMenu(), identifier)
        && ! identifier.startsWith ("Increment")
        && ! identifier.startsWith ("Decrement")
        && identifier != "MAINPANEL";
}

// Decides which of the two item sets build uses; a menu never mixes them.
bool ZRParameterMenu::isColourSelector (const juce::String& identifier)
{
    namespace ids = ZRParametersIDs;
    return identifier == ids::backgroundColourSelector || identifier == ids::mainColourSelector
        || identifier == ids::centerNotesColourSelector || identifier == ids::outerNotesColourSelector;
}

bool ZRParameterMenu::offersKeepOnPresetSwitch (const juce::String& identifier)
{
    // Colour selectors are excluded because their menu has no keep item. The "pattern" prefix
    // takes out the slots "pattern_1" to "pattern_8", and any later identifier beginning that way.
    return ! isColourSelector (identifier)
        && ! identifier.startsWith ("Random")
        && ! identifier.startsWith ("pattern")
        && ! isListed (identifiersNeverKept(), identifier);
}

juce::String ZRParameterMenu::headerFor (const juce::String& identifier)
{
    // For example, "random_velocity" is shown as "RANDOM VELOCITY".
    return identifier.replace ("_", " ").toUpperCase();
}

int ZRParameterMenu::itemHeightFor (int editorHeight) noexcept
{
    return ZREditorLayout::scaled (0.04f, editorHeight);
}

//==============================================================================
std::optional<ZRParameterMenu::Built> ZRParameterMenu::build (ZRManager& manager, const juce::String& identifier)
{
    // Callers have to test the optional before showing anything.
    if (! offersMenu (identifier))
        return std::nullopt;

    // The helpers write into these flags by reference; a field that the chosen helper does not set
    // keeps its default of false.
    Built built;
    built.menu.addSectionHeader (headerFor (identifier));

    if (isColourSelector (identifier))
        addColourItems (built.menu, manager, identifier, built.flags);
    else
        addControlItems (built.menu, manager, identifier, built.flags);

    // The flags belong to this identifier and this menu, so hand both on together to
    // makeResultHandler.
    return built;
}

void ZRParameterMenu::addColourItems (juce::PopupMenu& menu, ZRManager& manager, const juce::String& identifier,
                                      Flags& flags)
{
    auto& look = manager.getLookManager();
    // The destination serves directly as an index into coloursCanBeRandomized, here and in
    // perform, so the enum values and that container must stay in step.
    const auto destination = ZRLookManager::getColourDestinationEnumTypeByID (identifier);
    flags.colourRandomised = look.coloursCanBeRandomized[(size_t) destination];

    // The text names what a click will do, while the tick shows the present state: a destination
    // open to random colours is ticked and offers to be ignored.
    menu.addItem (randomColourItem,
                  flags.colourRandomised ? "IGNORE RANDOM COLOUR ACTION" : "ENABLE RANDOM COLOUR ACTION",
                  true, flags.colourRandomised);

    // Both ticks say only that a colour is held; paste stays enabled without one.
    const auto holding = look.copiedColour.has_value();
    menu.addItem (copyColourItem, "COPY COLOR", true, holding);
    menu.addItem (pasteColourItem, "PASTE COLOR", true, holding);
}

void ZRParameterMenu::addControlItems (juce::PopupMenu& menu, ZRManager& manager, const juce::String& identifier,
                                       Flags& flags)
{
    namespace ids = ZRParametersIDs;
    auto& model = manager.getModel();
    auto& mappings = manager.getMidiMappingsManager();

    // Declared outside the block because the menu text needs it after the lock has been released.
    bool learningThis = false;
    {
        // The block ends a learn and binds the controller under this lock.
        const juce::ScopedLock sl (mappings.lock);
        // Both reads share one lock, so the identifier compared is that of the learn found
        // running.
        learningThis = mappings.isLearning() && mappings.getLearnID() == identifier;
        flags.mapped = mappings.isParamInCCAssigned (identifier);
    }

    // Worked out before the model lock is taken, since neither answer depends on the model.
    const auto offersRandom = isListed (ids::listOfParamsWithPermisionToBeRandomize, identifier);
    const auto offersKeep = offersKeepOnPresetSwitch (identifier);
    {
        // A preset or state load replaces both lists off the message thread.
        const juce::ScopedLock sl (model.getLock());
        // The permission comes first: an identifier that may not be randomised is reported as not
        // listed, even if the list contains it.
        flags.inRandomList = offersRandom && isListed (model.getRandomList(), identifier);
        // Unlike the random flag, this is recorded whether or not the keep item is offered.
        flags.inKeepList = isListed (model.getKeepList(), identifier);
    }

    if (isListed (ids::listOfParamsWithPermisionToBeReset, identifier))
    {
        menu.addItem (resetValueItem, "RESET VALUE", true, false);
        menu.addSeparator();
    }

    // Three texts share one result number, so learnOrForget has to tell the cases apart again. A
    // running learn is tested first and wins over an existing binding, in the same order as there.
    if (learningThis)
        menu.addItem (midiLearnItem, "STOP MIDI LEARN ASSIGNMENT", true, true);
    else if (flags.mapped)
        menu.addItem (midiLearnItem, "REMOVE MIDI ASSIGNMENT", true, true);
    else
        menu.addItem (midiLearnItem, "LEARN MIDI ASSIGNMENT", true, false);

    menu.addSeparator();

    if (offersRandom)
        menu.addItem (globalRandomItem,
                      flags.inRandomList ? "REMOVE FROM GLOBAL RANDOMIZATION" : "ADD TO GLOBAL RANDOMIZATION",
                      true, flags.inRandomList);

    if (offersKeep)
        menu.addItem (keepOnPresetSwitchItem,
                      flags.inKeepList ? "KEEP ON PRESET SWITCH (ACTIVE)" : "KEEP ON PRESET SWITCH (NO ACTIVE)",
                      true, flags.inKeepList);
}

//==============================================================================
std::function<void (int)> ZRParameterMenu::makeResultHandler (ZRManager& manager, const juce::String& identifier,
                                                              const Flags& flags)
{
    // The identifier and flags are captured by value because the handler may run after the code
    // that built the menu has returned. The manager is captured by reference and must outlive the
    // handler.
    return [&manager, identifier, flags] (int result)
    { perform (manager, identifier, flags, result); };
}

void ZRParameterMenu::perform (ZRManager& manager, const juce::String& identifier, const Flags& flags, int result)
{
    auto& model = manager.getModel();

    switch (result)
    {
        case resetValueItem:
            resetValue (manager, identifier);
            break;

        case midiLearnItem:
            learnOrForget (manager, identifier, flags);
            break;

        case globalRandomItem:
            // Checked again because perform can be called with any number: an identifier without
            // the permission cannot enter the random list this way.
            if (isListed (ZRParametersIDs::listOfParamsWithPermisionToBeRandomize, identifier))
                toggleListEntry (manager, model.getRandomList(), identifier, flags.inRandomList);
            break;

        case keepOnPresetSwitchItem:
            toggleListEntry (manager, model.getKeepList(), identifier, flags.inKeepList);
            break;

        case randomColourItem:
        {
            const auto destination = ZRLookManager::getColourDestinationEnumTypeByID (identifier);
            // Writes the opposite of what the menu showed, not of the present value, so running
            // the same choice twice gives the same result as running it once.
            manager.getLookManager().coloursCanBeRandomized[(size_t) destination] = ! flags.colourRandomised;
            break;
        }

        case copyColourItem:
            copyColour (manager, identifier);
            break;

        case pasteColourItem:
            pasteColour (manager, identifier);
            break;

        default:
            // The menu closed without a choice.
            break;
    }
}

void ZRParameterMenu::resetValue (ZRManager& manager, const juce::String& identifier)
{
    auto& actions = manager.getActionManager();
    auto& model = manager.getModel();

    // Inside a step already open (a drag still going) this adds to that step.
    actions.startAction();

    // The model's reset table has no row for the note-duration switch; off is
    // what a reset of everything leaves it at.
    if (identifier == ZRParametersIDs::quantizeNoteDurationActive)
        model.setQuantizeNoteDurationActive (false, false);
    else
        model.resetParameter (identifier);

    // Both branches have to reach this call so that it pairs with startAction; an early return
    // between the two would leave the step open.
    actions.endAction();
}

void ZRParameterMenu::learnOrForget (ZRManager& manager, const juce::String& identifier, const Flags& flags)
{
    auto& mappings = manager.getMidiMappingsManager();

    // Learning is read now: a controller may have ended it while the menu was open.
    bool learningThis = false;
    {
        const juce::ScopedLock sl (mappings.lock);
        learningThis = mappings.isLearning() && mappings.getLearnID() == identifier;
    }

    // Only the learning state is fresh; whether a controller is bound comes from the menu's flags.
    // The lock has already been released when one of the three calls is made.
    if (learningThis)
        mappings.stopLearn();
    else if (! flags.mapped)
        mappings.learnMidiAssignment (identifier);
    else
        mappings.clearMidiAssignment (identifier);
}

// The list has to be one of the model's own, because the model's lock is the one that guards it
// here.
void ZRParameterMenu::toggleListEntry (ZRManager& manager, juce::StringArray& list, const juce::String& identifier,
                                       bool wasListed)
{
    // No setter, undo step or notification: the lists are read only when the
    // engine randomises, a preset loads or the state is saved.
    const juce::ScopedLock sl (manager.getModel().getLock());

    // The direction follows the menu, and both calls tolerate a list that changed meanwhile. If a
    // preset load already removed the identifier, removing finds nothing; if it already added it,
    // adding changes nothing. Either way the list ends as the item promised.
    if (wasListed)
        list.removeString (identifier, false); // every copy, also those a loaded state brought
    else
        list.addIfNotAlreadyThere (identifier, false);
}

void ZRParameterMenu::copyColour (ZRManager& manager, const juce::String& identifier)
{
    auto& look = manager.getLookManager();
    // Stores the colour as reported rather than the raw member, so a transparency that the look
    // ignores is not carried to another destination. It is kept in the look manager, so it does
    // not depend on the menu that copied it.
    look.copiedColour = reportedColour (look, ZRLookManager::getColourDestinationEnumTypeByID (identifier));
}

void ZRParameterMenu::pasteColour (ZRManager& manager, const juce::String& identifier)
{
    auto& look = manager.getLookManager();

    // Paste is enabled even with nothing copied, so this case does occur; returning here avoids
    // opening an empty undo step.
    if (! look.copiedColour.has_value())
        return;

    // Taken by value before the look is changed. The held colour is not cleared, so it can be
    // pasted into several destinations in turn.
    const auto colour = *look.copiedColour;
    auto& actions = manager.getActionManager();
    actions.startAction();
    look.setColouForDestination (ZRLookManager::getColourDestinationEnumTypeByID (identifier), colour);
    actions.endAction();
}
