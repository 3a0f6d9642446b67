/*
 * Holds the four colours of the interface and the spectator mode, and carries the colours to and
 * from look files. Every change of a colour goes through storeColour under the lock, and except at
 * construction the listeners are called before the lock is released. Reading a colour takes no
 * lock here, so code that needs four colours that belong together holds it around the reads. The
 * default look and exported looks are read by the same helpers and differ in their child element,
 * lookDefault or look; colourToText writes the text that readColours parses.
 */
#include "look/ZRLookManager.h"

#include "core/ZRFileReader.h"
#include "core/ZRFileWriter.h"
#include "core/ZRManager.h"
#include "core/ZRPopupController.h"
#include "core/ZRStorage.h"
#include "shared/ZRXmlReading.h"
#include "engine/ZRGlobal.h"
#include "look/ZRColours.h"
#include "look/ZRRandomLook.h"
#include "shared/ZRParametersIDs.h"

namespace
{
/** The parsed document when its root tag is rootTag, ignoring case; else null. */
std::unique_ptr<juce::XmlElement> parseLookDocument (const juce::File& file, const juce::String& rootTag)
{
    auto document = ZRFileReader::readXml (file);

    // A file that did not parse and one with a foreign root tag end the same way, so callers have
    // a single null to check.
    if (document == nullptr || ! document->getTagName().equalsIgnoreCase (rootTag))
        return {};

    return document;
}

/** The four colours of an element; a missing attribute gives the factory
    colour, an empty one 00000000 (the colour text has no digits). */
ZRLookManager::Colours readColours (const juce::XmlElement& element)
{
    ZRLookManager::Colours colours;

    for (int d = 0; d < numDestinationsColours; ++d)
    {
        const auto destination = (ZRDestinationsColours) d;
        // The fallback goes through text as well, so a missing attribute and a present one take
        // the same parsing path.
        const auto fallback = ZRLookManager::colourToText (ZRLookManager::getFactoryColourForDestination (destination));
        colours[(size_t) d] = juce::Colour::fromString (element.getStringAttribute (ZRLookManager::colourAttributes[d], fallback));
    }

    return colours;
}

/** The colours of the default look file, or nothing when it is unusable. */
std::optional<ZRLookManager::Colours> readDefaultLook (const juce::File& file)
{
    // An empty path or a missing file, as before any default was saved, is a normal case and ends
    // here before any parsing.
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return {};

    const auto document = parseLookDocument (file, ZRGlobal::stateXmlTag);

    if (document == nullptr)
        return {};

    // This root tag and child name must stay the same as those handleSetAsDefaultAnswer writes, or
    // a saved default is no longer found.
    if (auto* look = ZRXmlReading::findChild (*document, "lookDefault"))
        return readColours (*look);

    return {};
}

} // namespace

//==============================================================================
ZRLookManager::ZRLookManager (ZRManager& owner)
    : manager (owner),
      defaultLookFile (ZRStorage::getInstance().dataFolder.getChildFile ("lookDefault." + ZRGlobal::lookFileExtension)),
      backgroundColour (ZRColours::background),
      mainColour (ZRColours::mainColour),
      centerNotesColour (ZRColours::mainColour),
      outerNotesColour (ZRColours::mainColour)
{
    // Nobody listens yet, so the colours are stored without a notification that
    // would only be posted from whatever thread builds the processor.
    if (const auto look = readDefaultLook (defaultLookFile))
    {
        // Without a usable file this block is skipped and the factory colours from the initialiser
        // list stay. With one, readColours has filled every entry, so the whole set is replaced.
        const juce::ScopedLock sl (lock);

        for (int d = 0; d < numDestinationsColours; ++d)
            storeColour ((ZRDestinationsColours) d, (*look)[(size_t) d]);
    }
}

ZRLookManager::~ZRLookManager() = default;

//==============================================================================
void ZRLookManager::setColouForDestination (ZRDestinationsColours destination, juce::Colour colour)
{
    // Storing and notifying under one lock keeps the notifications in the order of the stores when
    // several threads set colours.
    const juce::ScopedLock sl (lock);
    storeColour (destination, colour);
    notifyColourWasUpdated();
}

// Only stores: the caller takes the lock and decides when to notify, which lets a reset or a
// random look replace the whole set with a single notification. A value that is none of the four
// destinations changes nothing.
void ZRLookManager::storeColour (ZRDestinationsColours destination, juce::Colour colour) noexcept
{
    switch (destination)
    {
        case backgroundDestination:
            backgroundColour = colour;
            break;
        case mainDestination:
            mainColour = colour;
            break;
        case centerNotesDestination:
            centerNotesColour = colour;
            break;
        case outerNotesDestination:
            outerNotesColour = colour;
            break;
        default:
            break;
    }
}

// The setter, the reset and the random look call this after storing and with the lock still held,
// so a listener called from here must not wait for another thread that needs the lock.
void ZRLookManager::notifyColourWasUpdated()
{
    listeners.call ([] (Listener& l)
                    { l.colourWasUpdated(); });
}

juce::Colour ZRLookManager::getColourForDestination (ZRDestinationsColours destination) const noexcept
{
    switch (destination)
    {
        case mainDestination:
            return mainColour.get();
        case centerNotesDestination:
            return centerNotesColour.get();
        case outerNotesDestination:
            return outerNotesColour.get();
        case backgroundDestination:
        default:
            return backgroundColour.get();
    }
}

// The order has to match the values of the destination enum, because randomColours hands this
// array on and stores the result by destination index.
ZRLookManager::Colours ZRLookManager::getColours() const noexcept
{
    return { backgroundColour.get(), mainColour.get(), centerNotesColour.get(), outerNotesColour.get() };
}

juce::Colour ZRLookManager::getFactoryColourForDestination (ZRDestinationsColours destination) noexcept
{
    return destination == backgroundDestination ? ZRColours::background : ZRColours::mainColour;
}

juce::Colour ZRLookManager::getDefaultColouForDestination (ZRDestinationsColours destination) const
{
    // Keeps the index into the four colours below in range.
    if (destination >= numDestinationsColours)
        return getFactoryColourForDestination (destination);

    // The file is read again on each call, so a default saved since construction is seen at once,
    // at the price of disk access for every colour asked for.
    if (const auto look = readDefaultLook (defaultLookFile))
        return (*look)[(size_t) destination];

    return getFactoryColourForDestination (destination);
}

//==============================================================================
void ZRLookManager::setSpectatorMode (bool shouldBeOn)
{
    // Compared under the lock, so two threads switching at once cannot both
    // see the old value and close the panels twice with one notification lost.
    const juce::ScopedLock sl (lock);

    // Setting the mode it already has leaves open panels alone and notifies nobody.
    if (shouldBeOn == spectatorMode)
        return;

    // Set before the panels close and the listeners run, so that code reached from either already
    // reads the new mode.
    spectatorMode = shouldBeOn;

    // An audience sees the sequencer alone, and leaving the mode starts from a
    // clean editor too: every side panel closes either way. Each setter takes
    // the manager's lock inside ours, the one order both locks are taken in.
    manager.setShowInfoPanel (false);
    manager.setShowSettingsPanel (false);
    manager.setShowLibraryPanel (false);
    manager.setShowSamplePanel (false);
    manager.setShowSavePresetPanel (false);

    // Called last, when the panel setters have returned.
    listeners.call ([this] (Listener& l)
                    { l.spectatorModeChanged (spectatorMode.load()); });
}

//==============================================================================
void ZRLookManager::resetToFactoryColours()
{
    // The action opens before the lock is taken and closes after its release, so the action
    // manager is not called from here with the lock held. A return added in between would leave
    // the action open.
    auto& actions = manager.getActionManager();
    actions.startAction();

    {
        const juce::ScopedLock sl (lock);

        for (int d = 0; d < numDestinationsColours; ++d)
            storeColour ((ZRDestinationsColours) d, getFactoryColourForDestination ((ZRDestinationsColours) d));

        notifyColourWasUpdated();
    }

    actions.endAction();
}

void ZRLookManager::randomColours()
{
    auto& actions = manager.getActionManager();
    actions.startAction();

    // A function set in randomBaseColour replaces the random draw, which makes the result
    // repeatable. It runs before the lock is taken.
    const auto base = randomBaseColour != nullptr ? randomBaseColour() : ZRRandomLook::drawBaseColour();

    {
        const juce::ScopedLock sl (lock);
        // The current colours are read under the same lock that covers the stores, so no other
        // thread's change can fall between and be overwritten by a look made from older colours.
        const auto look = ZRRandomLook::make (base, getColours(), coloursCanBeRandomized);

        for (int d = 0; d < numDestinationsColours; ++d)
            storeColour ((ZRDestinationsColours) d, look[(size_t) d]);

        notifyColourWasUpdated();
    }

    actions.endAction();
}

//==============================================================================
void ZRLookManager::setAsDefaultSkin()
{
    // The answer arrives later, when this object may be gone; the weak reference then turns it
    // into nothing. What gets saved is the look at the time of the answer, not of the question.
    manager.getPopupController().addPopupMessage (ZRPopupType::confirmSetDefaultColours,
                                                  {},
                                                  [self = juce::WeakReference<ZRLookManager> (this)] (int result)
                                                  {
                                                      if (auto* look = self.get())
                                                          look->handleSetAsDefaultAnswer (result);
                                                  });
}

void ZRLookManager::handleSetAsDefaultAnswer (int result)
{
    if (result != ZRPopupController::yesResult)
        return;

    juce::XmlElement document (ZRGlobal::stateXmlTag);
    auto* look = document.createNewChildElement ("lookDefault");

    {
        // The lock keeps the four colours from one moment together. It is released before the file
        // is written, so a slow disk does not hold up threads that set colours.
        const juce::ScopedLock sl (lock);

        for (int d = 0; d < numDestinationsColours; ++d)
            look->setAttribute (colourAttributes[d], colourToText (getColourForDestination ((ZRDestinationsColours) d)));
    }

    // Silent on failure: the previous default stays as it was.
    ZRFileWriter::writeXml (defaultLookFile, document, ZRFileWriter::storedXmlFormat());
}

bool ZRLookManager::exportLookFile (const juce::File& target) const
{
    // A cancelled dialog hands over an empty file.
    if (target.getFullPathName().isEmpty() || target.isDirectory())
        return false;

    juce::XmlElement document (ZRGlobal::lookXmlTag);
    auto* look = document.createNewChildElement ("look");
    // The look is named after the chosen file: "Night" for a file called Night with any extension.
    look->setAttribute ("name", target.getFileNameWithoutExtension());

    {
        const juce::ScopedLock sl (lock);

        for (int d = 0; d < numDestinationsColours; ++d)
            look->setAttribute (colourAttributes[d], colourToText (getColourForDestination ((ZRDestinationsColours) d)));
    }

    return ZRFileWriter::writeXml (target, document, ZRFileWriter::storedXmlFormat());
}

void ZRLookManager::importLookFile (const juce::File& file)
{
    // Each check that fails leaves the current colours untouched, and all of them come before the
    // first colour is set. The empty file of a cancelled dialog already fails this one.
    if (! file.hasFileExtension (ZRGlobal::lookFileExtension))
        return;

    const auto document = parseLookDocument (file, ZRGlobal::lookXmlTag);

    if (document == nullptr)
        return;

    auto* look = ZRXmlReading::findChild (*document, "look");

    if (look == nullptr)
        return;

    // An attribute missing from the file gives the factory colour, not the colour now in use.
    const auto colours = readColours (*look);

    // Going through the setter means a lock and a notification for each colour, where a reset
    // sends one for the whole set.
    for (int d = 0; d < numDestinationsColours; ++d)
        setColouForDestination ((ZRDestinationsColours) d, colours[(size_t) d]);
}

//==============================================================================
juce::File ZRLookManager::getDialogStartLocation() const
{
    juce::File lastPath;

    {
        // Only the copy is made under the manager's lock; the file system is asked after its
        // release. Our own lock is not taken here, so the order of the two locks is not touched.
        const juce::ScopedLock sl (manager.getLock());
        lastPath = manager.lastPath;
    }

    // A path that has since been deleted, or a root folder, which has no file name, gives the
    // empty file, and the chooser then picks its own starting folder.
    if (lastPath.getFullPathName().isNotEmpty() && lastPath.exists() && lastPath.getFileName().isNotEmpty())
        return lastPath;

    return {};
}

void ZRLookManager::launchDialog (const juce::String& title, juce::Component* parent, int flags,
                                  std::function<void (const juce::File&)> onResult)
{
    // Replacing the chooser closes a dialog still open from before.
    fileChooser = std::make_unique<juce::FileChooser> (title,
                                                       getDialogStartLocation(),
                                                       "*." + ZRGlobal::lookFileExtension,
                                                       true,
                                                       false,
                                                       parent);

    // The chooser is ours and dies with us, which ends the dialog without a
    // result, so the callback never outlives this object.
    fileChooser->launchAsync (flags, [onResult = std::move (onResult)] (const juce::FileChooser& chooser)
                              { onResult (chooser.getResult()); });
}

void ZRLookManager::openExportLookFileDialog (juce::Component* parent)
{
    // Set before open, so that the dialog has its parent when it is shown.
    exportDialog.parent = parent;
    exportDialog.open (getDialogStartLocation(), [this] (const juce::File& file)
                       { exportLookFile (file); });
}

void ZRLookManager::openImportLookFileDialog (juce::Component* parent)
{
    // Shares fileChooser through launchDialog, while the export has a dialog object of its own.
    launchDialog ("Please select a look to import...",
                  parent,
                  juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                  [this] (const juce::File& file)
                  { importLookFile (file); });
}

//==============================================================================
ZRDestinationsColours ZRLookManager::getColourDestinationEnumTypeByID (const juce::String& componentID)
{
    if (componentID == ZRParametersIDs::mainColourSelector)
        return mainDestination;

    if (componentID == ZRParametersIDs::centerNotesColourSelector)
        return centerNotesDestination;

    if (componentID == ZRParametersIDs::outerNotesColourSelector)
        return outerNotesDestination;

    // Any other ID ends here as well, so a mistyped one selects the background without a sign.
    return backgroundDestination;
}

juce::String ZRLookManager::colourToText (juce::Colour colour)
{
    // Widening the unsigned value keeps it positive, so the text has at most eight digits, alpha
    // first: opaque red is ff0000 after ff. Leading zeros are dropped, which is harmless when read
    // back: 00123456 is written as 123456 and parses to the same colour with alpha 0.
    return juce::String::toHexString ((juce::int64) colour.getARGB());
}
