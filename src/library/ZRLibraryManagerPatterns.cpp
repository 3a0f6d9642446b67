// The eight pattern slots of ZRLibraryManager.

#include "library/ZRLibraryManager.h"
#include "core/ZRStateApplyLock.h"

#include "core/ZRFileReader.h"
#include "core/ZRManager.h"
#include "core/ZRPlayhead.h"
#include "core/ZRPopupController.h"
#include "shared/ZRXmlReading.h"
#include "shared/ZRVersion.h"
#include "engine/ZRGlobal.h"
#include "engine/ZREngineStateXml.h"
#include "engine/ZRLumenfoldModel.h"
#include "library/ZRKeptPatterns.h"
#include "library/ZRPresetSlotsOfFile.h"

#include <algorithm>
#include <vector>

namespace
{
void removeChildrenNamed (juce::XmlElement& parent, const juce::String& tag)
{
    // The framework finds a child to remove, and the end to append at, by
    // walking the list: a preset file with very many children would make
    // removing them one by one quadratic. They are taken from the front and the
    // kept ones put back from the back, so a long list costs its length.
    std::vector<juce::XmlElement*> kept;

    while (auto* child = parent.getFirstChildElement())
    {
        parent.removeChildElement (child, false);

        if (child->getTagName().equalsIgnoreCase (tag))
            delete child;
        else
            kept.push_back (child);
    }

    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        parent.prependChildElement (*it);
}
} // namespace

void ZRLibraryManager::patternPressed (juce::uint8 slot)
{
    if (slot >= numPatterns)
        return;

    auto recall = false;
    auto leaveDeleteMode = false;
    auto rewriteFile = false;

    {
        // What the press does is decided under the lock that a load replaces the
        // slots under, so a press never stores over a slot a new preset has
        // just filled.
        const juce::ScopedLock sl (lock);

        // A preset load may rewrite its preset's file after its apply; a press
        // in between would race that rewrite.
        if (presetLoadsRunning > 0)
            return;

        if (deletePatternActive)
        {
            removePattern (slot);
            rewriteFile = true;
            leaveDeleteMode = std::none_of (patternsStates.begin(), patternsStates.end(), [] (const ZRPatternState& s)
                                            { return s.occupied; });
        }
        else if (patternsStates[slot].occupied)
        {
            recall = true;
        }
        else
        {
            savePattern (slot);
            rewriteFile = true;
        }
    }

    // The preset file is rewritten once the lock is released (see
    // applyChangesToCurrentPresetFile).
    if (rewriteFile)
        applyChangesToCurrentPresetFile (slot);

    // A recall takes the callback lock, which comes before the library lock.
    if (recall)
        loadPattern (slot);

    listeners.call ([] (Listener& l)
                    { l.patternWasChanged(); });

    if (leaveDeleteMode)
        setDeletePatternActive (false);
}

void ZRLibraryManager::savePattern (int slot)
{
    if (patterns != nullptr && patterns->getTagName().equalsIgnoreCase ("patterns"))
    {
        // A slot marked empty may still hold an element from an earlier preset;
        // a recall takes the first of a name, so the old one must go.
        removeChildrenNamed (*patterns, ZRKeptPatterns::slotTag (slot));

        auto* stored = patterns->createNewChildElement (ZRKeptPatterns::slotTag (slot));
        stored->setAttribute ("pv", ZRVersion::current);
        stored->setAttribute ("index", slot);
        manager.getModel().saveStateToXml (stored, true);

        patternsStates[(size_t) slot].occupied = true;
        loadedPattern = slot;
    }
}

void ZRLibraryManager::loadPattern (int slot)
{
    // Applying values may move the playhead (tempo), which needs the callback
    // lock; it comes before the library lock. On the audio thread it is held.
    // The recalled values reach the editor after both locks are released.
    const ZRNotificationDeferral deferral;

    // The slot's values are made ready before the callback lock is taken, under
    // the library's lock alone, and only when it is free: this never waits.
    // The scale list they replace is freed after the callback lock.
    const juce::XmlElement* preparedFrom = nullptr;
    ZREngineStateXml::Prepared prepared;

    if (const juce::ScopedTryLock tl (lock); tl.isLocked() && patterns != nullptr)
        if ((preparedFrom = ZRXmlReading::findChild (*patterns, ZRKeptPatterns::slotTag (slot))) != nullptr)
            prepared = ZREngineStateXml::prepare (*preparedFrom, true);

    const ZRStateApplyLock changeLock (manager.getPlayhead().getChangeLock(), manager);
    const juce::ScopedLock sl (lock);

    // Looked at again: a load may have changed the slots while no lock was held.
    if (presetLoadsRunning > 0 || ! patternsStates[(size_t) slot].occupied)
        return;

    if (patterns != nullptr && patterns->getTagName().equalsIgnoreCase ("patterns"))
    {
        if (const auto* stored = ZRXmlReading::findChild (*patterns, ZRKeptPatterns::slotTag (slot)))
        {
            loadedPattern = slot;

            // The same element still in the slot: what was made ready is its own.
            if (stored == preparedFrom)
                ZREngineStateXml (manager.getModel()).load (prepared, true);
            else
                manager.getModel().loadStateFromXml (*stored, true, true);
        }
    }
}

void ZRLibraryManager::removePattern (int slot)
{
    patternsStates[(size_t) slot].occupied = false;

    if (patterns != nullptr)
        removeChildrenNamed (*patterns, ZRKeptPatterns::slotTag (slot));

    if (loadedPattern == slot)
        loadedPattern = -1;
}

void ZRLibraryManager::setDeletePatternActive (bool active)
{
    {
        const juce::ScopedLock sl (lock);

        if (deletePatternActive == active)
            return;

        deletePatternActive = active;
    }

    listeners.call ([active] (Listener& l)
                    { l.deletePatternActiveChanged (active); });
}

ZRLibraryManager::PatternSlot ZRLibraryManager::getPatternSlot (int slot) const
{
    const juce::ScopedLock sl (lock);

    if (! juce::isPositiveAndBelow (slot, numPatterns))
        return { false, false, deletePatternActive };

    return { patternsStates[(size_t) slot].occupied, loadedPattern == slot, deletePatternActive };
}

void ZRLibraryManager::applyChangesToCurrentPresetFile (int slot)
{
    // Serialised with every other write of a preset file; taken before the
    // library lock, and never while the callback lock is held (presses reach
    // here on the message thread only).
    const juce::ScopedLock diskWork (scanLock);

    // Only the one slot is copied under the lock. Finding, reading and writing
    // the file happen after it is released: a preset load waits for this lock
    // while it holds the callback lock, and the audio with it.
    juce::String name;
    auto occupied = false;
    int selected = -1;
    std::unique_ptr<juce::XmlElement> pattern;

    {
        const juce::ScopedLock sl (lock);
        name = currentPresetName.get();

        // Slots that came from another preset, or from none, never reach this
        // one's file.
        if (name.isEmpty() || name != patternsPresetName)
            return;

        occupied = patternsStates[(size_t) slot].occupied;
        selected = loadedPattern;

        if (occupied && patterns != nullptr)
            if (const auto* stored = ZRXmlReading::findChild (*patterns, ZRKeptPatterns::slotTag (slot)))
                pattern = std::make_unique<juce::XmlElement> (*stored);
    }

    const auto file = getPresetFile (name);
    auto document = ZRFileReader::readXml (file);

    if (document == nullptr || !document->getTagName().equalsIgnoreCase (ZRGlobal::presetXmlTag))
        return;

    auto* library = ZRXmlReading::findChild (*document, "LibraryManager");

    if (library == nullptr)
        return;

    ZRPresetSlotsOfFile::replaceSlot (*library, slot, occupied, std::move (pattern), selected);

    // A failed write leaves the old file; the slots in memory stand, and the
    // user learns that the preset does not hold them.
    if (!saveXmlInFile (file, *document))
        manager.getPopupController().addPopupMessage (ZRPopupType::failedSavingPreset, name);
}

void ZRLibraryManager::writePatternsStates (juce::XmlElement& libraryElement,
                                            const std::array<ZRPatternState, numPatterns>& slots,
                                            int selected)
{
    auto* states = libraryElement.createNewChildElement ("patternsStates");
    states->setAttribute ("loadedPattern", selected);

    for (const auto& slot : slots)
    {
        auto* p = states->createNewChildElement ("P");
        p->setAttribute ("index", juce::String ((int) slot.index));
        p->setAttribute ("occupied", slot.occupied ? 1 : 0);
    }
}
