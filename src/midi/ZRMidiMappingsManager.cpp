#include "midi/ZRMidiMappingsManager.h"

#include "core/ZRManager.h"
#include "engine/ZRLumenfoldModel.h"
#include "engine/ZRStoredValues.h"
#include "library/ZRLibraryManager.h"
#include "shared/ZRThreadActivity.h"
#include "shared/ZRXmlReading.h"

ZRMidiMappingsManager::ZRMidiMappingsManager (ZRManager& owner)
    : manager (owner)
    , notifications (numNotificationSlots, [this] (int slot)
                     { deliverNotification (slot); })
{
    commands.onLoadRandomPreset = [this]
    { loadRandomPreset(); };
    commands.onPatternPressed = [this] (int slot)
    { manager.getLibraryManager().patternPressed ((juce::uint8) slot); };
}

ZRMidiMappingsManager::~ZRMidiMappingsManager()
{
    notifications.stop();
}

//==============================================================================
void ZRMidiMappingsManager::learnMidiAssignment (const juce::String& identifier)
{
    {
        const juce::ScopedLock sl (lock);
        learnID = identifier;

        preparedEntry.clear();

        if (identifier.isNotEmpty() && mappings.find (identifier) == mappings.end())
            preparedEntry.emplace (identifier, 0);

        learning = true;
    }

    // Told after the lock is released: a listener may reach other managers,
    // whose locks come before this one.
    notifications.deliverOrPost (learnActiveSlot);
}

void ZRMidiMappingsManager::stopLearn()
{
    if (!learning.load())
        return;

    {
        const juce::ScopedLock sl (lock);
        learning = false;
    }

    notifications.deliverOrPost (learnActiveSlot);
}

void ZRMidiMappingsManager::clearMidiAssignment (const juce::String& identifier)
{
    {
        const juce::ScopedLock sl (lock);
        mappings.erase (identifier);
        clearedID = identifier;
    }

    dropKeptControllers();

    notifications.deliverOrPost (clearedTextSlot);
    stopLearn();
}

bool ZRMidiMappingsManager::isParamInCCAssigned (const juce::String& identifier) const
{
    const juce::ScopedLock sl (lock);
    return mappings.find (identifier) != mappings.end();
}

bool ZRMidiMappingsManager::isMappedWithCC (const juce::String& identifier, int cc) const
{
    const juce::ScopedLock sl (lock);
    const auto it = mappings.find (identifier);
    return it != mappings.end() && it->second == cc;
}

juce::String ZRMidiMappingsManager::getLearnID() const
{
    const juce::ScopedLock sl (lock);
    return learnID;
}

void ZRMidiMappingsManager::deliverNotification (int slot)
{
    // Built here, on the message thread: the block only marked the slot.
    switch (slot)
    {
        case learnActiveSlot:
        {
            const auto identifier = getLearnID();
            listeners.call ([active = learning.load(), identifier] (Listener& l)
                            { l.midiLearnActiveForIDChanged (active, identifier); });
            break;
        }

        case mappedTextSlot:
        {
            const auto text = getLearnID() + " mapped to " + juce::String (learnedNumber.load()) + " CC";
            listeners.call ([text] (Listener& l)
                            { l.midiMapForIDChanged (text); });
            break;
        }

        case clearedTextSlot:
        {
            juce::String identifier;
            {
                const juce::ScopedLock sl (lock);
                identifier = clearedID;
            }

            const auto text = "Clear map for " + identifier;
            listeners.call ([text] (Listener& l)
                            { l.midiMapForIDChanged (text); });
            break;
        }

        default:
            break;
    }
}

void ZRMidiMappingsManager::loadRandomPreset()
{
    auto& library = manager.getLibraryManager();
    juce::String name;

    {
        // The list is rebuilt by searches and rescans on this thread, under the
        // library lock.
        const juce::ScopedLock sl (library.lock);

        if (library.filteredPresets.empty())
            return;

        juce::Random random;
        random.setSeedRandomly();
        name = library.filteredPresets[(size_t) random.nextInt ((int) library.filteredPresets.size())].name;
    }

    library.loadPresetWithName (name);
}

//==============================================================================
void ZRMidiMappingsManager::saveToXml (juce::XmlElement* element, bool) const
{
    if (element == nullptr)
        return;

    auto* map = element->createNewChildElement ("Map");

    // A learn in the audio block inserts into the table under the lock, so the
    // table is copied under it and written after it is released.
    std::map<juce::String, int> copied;

    {
        const ZRThreadActivity::Scope copying (ZRThreadActivity::Kind::copyingForSave);
        const juce::ScopedLock sl (lock);
        copied = mappings;
    }

    // Each child added at the end walks the list before it, so the entries are
    // put at the front from the last one back.
    for (auto it = copied.rbegin(); it != copied.rend(); ++it)
    {
        auto* entry = new juce::XmlElement ("M");
        entry->setAttribute ("name", it->first);
        entry->setAttribute ("cc", it->second);
        map->prependChildElement (entry);
    }
}

void ZRMidiMappingsManager::loadFromXml (const juce::XmlElement* element, bool)
{
    if (element == nullptr)
        return;

    // The rows a kept message looked up belong to the table being replaced.
    dropKeptControllers();
    const juce::ScopedLock sl (lock);

    if (const auto* map = ZRXmlReading::findChild (*element, "Map"))
    {
        for (const auto* entry : map->getChildIterator())
        {
            const auto identifier = entry->getStringAttribute ("name");

            // A binding of anything the dispatch does not know would never act,
            // and a file may hold any number of them.
            if (!controlTable.hasRowFor (identifier) || !entry->hasAttribute ("cc"))
                continue;

            const auto controller = ZRStoredValues::getWholeNumber (*entry, "cc", -1);

            // Only 0 to 127 name a controller a message can carry.
            if (juce::isPositiveAndNotGreaterThan (controller, 127))
                mappings[identifier] = controller;
        }
    }
}

//==============================================================================
void ZRMidiMappingsManager::midiHandler (juce::MidiBuffer& midi)
{
    // What was kept before a restore, a new start or a reload of the table
    // would act on what replaced the state it arrived in (and with the rows
    // of a table that may be gone).
    if (const auto requests = dropRequests.load(); requests != dropRequestsSeen)
    {
        dropRequestsSeen = requests;
        numHeldControllers = 0;
    }

    // Messages kept by an earlier block go first; while any is still waiting,
    // the new ones queue behind it, so the controls move in the order sent.
    int kept = 0;

    for (int i = 0; i < numHeldControllers; ++i)
    {
        auto& held = heldControllers[(size_t) i];

        if (kept > 0 || !dispatch (held))
            heldControllers[(size_t) kept++] = held;
    }

    numHeldControllers = kept;

    for (const auto metadata : midi)
    {
        const auto* data = metadata.data;

        if (metadata.numBytes < 3 || (data[0] & 0xf0) != 0xb0)
            continue;

        const auto channel = (data[0] & 0x0f) + 1;
        const auto listenTo = midiInputChannel.load();

        if (listenTo != 0 && listenTo != channel)
            continue;

        HeldController message;
        message.cc = (juce::uint8) (data[1] & 0x7f);
        message.value = (juce::uint8) (data[2] & 0x7f);

        if (numHeldControllers > 0 || !dispatch (message))
            holdController (message);
    }
}

bool ZRMidiMappingsManager::dispatch (HeldController& message)
{
    if (!message.looked)
    {
        // Tried only: the host's save reads the table under this lock.
        const juce::ScopedTryLock sl (lock);

        if (!sl.isLocked())
            return false;

        if (learning.load() && learnID.isNotEmpty())
            completeLearn (message.cc);

        controlTable.findRows (mappings, message.cc, message.rows);
        message.looked = true;
    }

    // The controller just learned moves its control in the same block.
    const auto next = controlTable.perform (message.rows, message.nextRow, message.value, manager, commands);
    message.nextRow = (juce::uint8) juce::jmin (next, ZRMidiControlTable::numRows);
    return next >= ZRMidiControlTable::numRows;
}

void ZRMidiMappingsManager::holdController (const HeldController& message) noexcept
{
    if (numHeldControllers < maxHeldControllers)
        heldControllers[(size_t) numHeldControllers++] = message;
}

void ZRMidiMappingsManager::completeLearn (int cc) noexcept
{
    if (const auto it = mappings.find (learnID); it != mappings.end())
    {
        it->second = cc;
    }
    else if (!preparedEntry.empty() && preparedEntry.begin()->first == learnID)
    {
        // Moves the prepared node into the table: no allocation in the block.
        auto entry = preparedEntry.extract (preparedEntry.begin());
        entry.mapped() = cc;
        mappings.insert (std::move (entry));
    }

    learnedNumber = cc;
    learning = false;

    // The binding's text reaches the listeners before the end of the learn.
    notifications.post (mappedTextSlot);
    notifications.post (learnActiveSlot);
}
