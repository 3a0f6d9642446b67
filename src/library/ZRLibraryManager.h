#pragma once

#include <JuceHeader.h>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/ZRSaveDialog.h"
#include "core/ZRThreadPool.h"
#include "engine/ZRGlobal.h"
#include "engine/ZRListenerList.h"
#include "engine/ZRPendingCalls.h"
#include "library/ZRLibraryStateLoad.h"
#include "library/ZRLockedString.h"
#include "library/ZRPatternState.h"
#include "library/ZRPresetItemWithOptions.h"
#include "library/ZRPresetScanCache.h"
#include "library/ZRPresetStepOrigin.h"
#include "library/ZRSortPresetsByTypes.h"

class ZRManager;
class ZRLibraryStateLoad;

//==============================================================================
/**
    The user's preset collection: where the presets live, which preset is the
    current one, the sort key, the eight pattern slots with their stored
    patterns, and the library's part of the saved state.

    The lists are read directly on the message thread without the lock; the
    pattern slots and their store are read and written only under the lock
    (getPatternSlot for the editor), as a preset load on a worker thread and a
    host saving the state on its own thread reach them too; the current
    preset name is read through its own short lock.

    Lock order: the processor's callback lock, then the library lock, then the
    engine model's and the MIDI manager's locks (see ZRManager). Some listeners
    still run inside the library lock on the message thread, so nothing they
    reach may take the callback lock.
*/
class ZRLibraryManager
{
public:
    //==============================================================================
    /** Observer of the library. Callbacks always arrive on the message thread. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        virtual void presetsListWasChanged() {}

        /** Receives the current preset name as it is when called. */
        virtual void loadedPresetChanged (juce::String) {}

        virtual void favoritePresetChanged() {}
        virtual void sortPresetsByTypeChanged (ZRSortPresetsByTypes) {}
        virtual void searchFilterTextChanged (juce::String) {}
        virtual void patternWasChanged() {}
        virtual void deletePatternActiveChanged (bool) {}
    };

    //==============================================================================
    /** The number of pattern slots of a preset. */
    static constexpr int numPatterns = 8;

    /** Takes the preset folders from the per-user folder record and creates
        them; a factory folder that did not exist receives the built-in factory
        presets (popup 16 when it cannot be made). Then scans the presets. */
    explicit ZRLibraryManager (ZRManager& owner);

    ~ZRLibraryManager();

    //==============================================================================
    /** The first file below folder, at any depth, whose name (extension
        included) equals fileName exactly; the empty path when there is none.
        A folder link that leads back up the tree is not followed again. */
    static juce::File findFileRecursively (const juce::File& folder, const juce::String& fileName);

    /** The file of the preset called name: the first match below the presets
        root, then, for a factory preset name, below the factory folder. */
    juce::File getPresetFile (const juce::String& name) const;

    /** One whole-number attribute of a preset file: of the root element, or,
        with a childTag, of the root's first child of that tag (any letter case).
        0 for a missing file, document or attribute. */
    int getPresetIntAttribute (const juce::String& presetName,
                               const juce::String& attributeName,
                               const juce::String& childTag);

    /** Makes name the current preset when a preset file of that name exists,
        and tells the listeners; otherwise nothing changes. Undo and redo call it
        under the callback lock, so it answers from the scanned list and checks
        that one file, without walking the folders. */
    void setCurrentPresetName (const juce::String& name);

    //==============================================================================
    /** Rescans the preset tree, sorts and filters the lists, then tells the
        listeners presetsListWasChanged. Only files that read as presets are
        listed: the outer element parses and carries the preset tag (any letter
        case). Other files are left where they are, untouched. */
    void updatePresetList();

    /** Whether a file reads as a preset, judged by its outer element alone. */
    static bool readsAsPreset (const juce::File& file);

    /** Sorts allPresets by the sort key and direction. The caller holds the lock. */
    void sortPresetsList();

    /** Rebuilds filteredPresets from allPresets and the search text. The caller
        holds the lock. */
    void filterPresetsList();

    /** Chooses the sort key, or reverses the direction when it is the key in use. */
    void setSortPresetsByType (const ZRSortPresetsByTypes& key);

    /** Sets the search text and rescans. */
    void setSearchFilterText (const juce::String& text);

    //==============================================================================
    /** Writes the current state as the preset called name into the presets root
        and makes it the current preset. Empty and factory names are refused
        silently; a name that would not give a file directly in the presets
        root, or a failed write, shows popup 10 and leaves any old file as it
        was. Message thread. */
    bool savePreset (const juce::String& name, const juce::String& author);

    /** Replaces file with document in the stored text form; false leaves the
        old file as it was. A read-only file is never replaced, and nothing is
        left out of the document: a document that would not read back whole is
        not written (see ZRFileWriter::writeXml). The caller holds scanLock
        when the file is a preset's, so no write undoes another. */
    static bool saveXmlInFile (const juce::File& file, const juce::XmlElement& document);

    /** Queues the load of the preset called name on the worker pool. A load
        still queued for this library is dropped and a running one is waited
        for, so the last request wins. A file that has vanished, cannot be read,
        is refused by the checked reader or is not a preset raises popup 9 with
        the name; a preset of a newer version is refused with popup 11. Either
        way the current preset and the engine stay as they were. Message thread
        (it may wait for a load and it walks the folders). */
    void loadPresetWithName (const juce::String& name);

    /** How a preset load ended. */
    enum class LoadOutcome
    {
        applied,   ///< the preset's state is in place
        refused,   ///< the state would not be applied (a newer version)
        unreadable ///< no preset could be read from the file
    };

    /** A pool job that applies one preset file and makes it the current
        preset together with its values; its name is "LoadProjectJob". The
        preset's name is name, or the file's name without its extension. */
    class LoadProjectJob : public ZRThreadPool::OwnedJob
    {
    public:
        LoadProjectJob (ZRLibraryManager& library,
                        const juce::File& file,
                        std::function<void (LoadOutcome)> finished,
                        const juce::String& name = {});

        JobStatus runJob() override;

        ZRLibraryManager& owner;
        const juce::File presetFile;
        const juce::String presetName;
        const std::function<void (LoadOutcome)> onFinished;
    };

    /** The preset the header's next and previous arrows step on from: after a
        failed load the preset that failed, as long as the current preset is
        still the one current then; otherwise the current preset. */
    juce::String getPresetToStepFrom() const;

    //==============================================================================
    /** One press on pattern slot n (0..7): empties it in delete mode, recalls
        it when occupied, stores the engine state in it otherwise. Then tells
        the listeners patternWasChanged. A press while a preset load is being
        applied does nothing. */
    void patternPressed (juce::uint8 slot);

    /** What the editor shows of one slot, read together under the lock. */
    struct PatternSlot
    {
        bool occupied = false;
        bool selected = false;
        bool deleteMode = false;
    };

    /** Slot n's state (0..7; any other n reads as an empty slot). */
    PatternSlot getPatternSlot (int slot) const;

    /** Arms or disarms the delete mode of the pattern slots. */
    void setDeletePatternActive (bool active);

    /** Writes one slot as it now is (its flag, its pattern stored or removed)
        and the selected slot into the current preset's file, when the slots
        came from that preset. Every other slot stays as the file holds it, so
        slots in memory that differ from the file's (after a host restored an
        older state) never remove one from it. Popup 10 when the file cannot
        be written, which leaves it as it was. Takes scanLock, then the library
        lock only to copy the slot: call it holding neither, and never with the
        callback lock. */
    void applyChangesToCurrentPresetFile (int slot);

    //==============================================================================
    // Edits of single presets, from the presets list. Message thread. Each edit
    // finds, reads, writes, moves or trashes its file under the scan's lock, not
    // the library lock: a state apply waits for the library lock while it holds
    // the callback lock, and the audio with it. The library lock is taken only
    // to change the lists and the current preset name afterwards.

    /** Renames the preset shown in filteredPresets[row]. The new file lies in
        the presets root and is named after newName with the characters a file
        name may not hold removed; that legal name also becomes the preset's
        "name" and, for the current preset, the current name. Refused with
        popup 10 (and presetsListWasChanged, so the list shows the old name)
        when a preset of the name or of its legal name exists, when the legal
        name is empty, or when the target file exists and is not the preset's
        own: a rename never replaces a file. */
    void renamePreset (int row, const juce::String& newName);

    /** Writes author into the preset shown in filteredPresets[row] and
        rescans. A file that is not a preset only gets a rescan; a failed
        write changes nothing. */
    void setPresetAuthor (int row, const juce::String& author);

    /** Toggles the preset's favourite mark in its file and in the list
        (re-sorted, no rescan); popup 10 when the file cannot be written. Always
        tells the listeners favoritePresetChanged. */
    void setPresetFavorite (const juce::String& name);

    /** Writes "<name> Copy" into the presets root. An older copy of that name
        there goes to the trash first, so no copy is lost unasked. */
    void duplicatePreset (const juce::String& name);

    /** Asks with popup 0 whether to move the preset's file to the trash; the
        answer goes to removePresetAnswered. */
    void removePreset (const juce::String& name);

    /** The answer to removePreset's question: YES (ZRPopupController::yesResult)
        trashes the file (a file already gone counts as removed; a failed move
        changes nothing), drops the entries, clears the current name when it
        was this preset, and rescans. Anything else does nothing. */
    void removePresetAnswered (const juce::String& name, int result);

    /** Erases every entry called name from allPresets, keeping the order of the
        rest. No lock, no notification. */
    void removePresetsWithName (const juce::String& name);

    //==============================================================================
    // Import and export. Message thread, apart from the import job.

    /** Opens the import chooser over parent; the chosen files go to
        importChosenFiles. */
    void openImportPresetsDialog (juce::Component* parent);

    /** What the import chooser does with its result: nothing for none, else
        importPresetFiles with the files' full paths. */
    void importChosenFiles (const juce::Array<juce::File>& chosen);

    /** Imports preset files and every preset file below the given folders:
        those whose file name the preset tree lacks are copied into the presets
        root by an ImportFilesJob (queued in every case, so the tree's duplicate
        clean-up always runs); those whose name it holds are listed in popup 2,
        whose answer goes to replacePresetsAnswered. A file that is the preset
        tree's own is already imported and is left out. Paths that are not
        absolute are ignored. */
    void importPresetFiles (const juce::StringArray& paths);

    /** The answer to the replace question: YES copies each file over the
        preset tree's file of its name (popup 13 for a failed copy, which
        leaves the old file as it was), then queues an ImportFilesJob with
        them. Anything else does nothing. */
    void replacePresetsAnswered (const juce::Array<juce::File>& clashing, int result);

    /** Copies file over the preset tree's file of its name, if there is one
        and it is another file; popup 13 when the copy fails. The caller holds
        scanLock. */
    void replaceWithImported (const juce::File& file);

    /** Opens the export chooser over parent, suggesting a file called name;
        the chosen file, with the preset extension added when missing
        (exportDialog), goes to exportChosenFile. */
    void openExportPresetDialog (const juce::String& name, juce::Component* parent);

    /** The export's way from a typed name to the file written; it shares the
        import's chooser, so one dialog is open at a time. */
    ZRSaveDialog exportDialog { "Please select the destination Folder...", ZRGlobal::presetFileExtension, fileChooser };

    /** What the export chooser does with its result: copies the preset's file
        over chosen through the checked writer. Nothing happens for a cancelled
        chooser (an empty file), a preset without a file, or a destination that
        is the preset's own file; a failed copy leaves the destination as it
        was. lastPath is not changed. */
    void exportChosenFile (const juce::String& name, const juce::File& chosen);

    /** Where both choosers open: the manager's lastPath when it names something
        that exists, else the presets root. */
    juce::File getChooserStartLocation() const;

    /** A pool job, named "ImportFilesJob", that copies preset files into the
        presets root (never over a file there), then, under the scan's lock,
        moves the older of every two same-named preset files of the tree to the
        trash. It shows popup 7 while it runs, popup 13 per file it cannot
        take, hands lastPath and the rescans to the message thread, and calls
        onImportStarted and onImportFinished. */
    class ImportFilesJob : public ZRThreadPool::OwnedJob
    {
    public:
        ImportFilesJob (ZRLibraryManager& library, const juce::Array<juce::File>& files);

        JobStatus runJob() override;

        ZRLibraryManager& owner;
        const juce::Array<juce::File> filesToImport;

    private:
        void copyIntoPresetsRoot (const juce::File& file);
    };

    /** Called, when set, by an import job as it starts; pool thread. */
    std::function<void()> onImportStarted;

    /** Called, when set, by an import job at its end; pool thread. By default
        it asks for a rescan on the message thread. */
    std::function<void()> onImportFinished = [this] { requestRescan(); };

    /** The fraction of the running import's files handled, 0 to 1. */
    std::atomic<double> importProgress { 0.0 };

    /** Asks for updatePresetList on the message thread: at once when called
        there, else soon (requests made meanwhile give one rescan). */
    void requestRescan();

    //==============================================================================
    /** Fills the library's element of a saved state ("LibraryManager"): in the
        full form the loaded preset's name and the sort key (only while a preset
        is loaded and the slots are its own), in both forms the pattern slot
        states, then the stored patterns as the last child: in the full form a
        copy of the whole store, in the preset form the patterns of the
        occupied slots (no store when none is occupied). */
    void saveStateToXml (juce::XmlElement& libraryElement, bool isPreset) const;

    /** Applies what ZRLibraryStateLoad::read took from a state or preset:
        assigns it and exchanges the store under the library lock, then tells
        the listeners patternWasChanged then loadedPresetChanged. Nothing is
        read, measured or copied here. The caller holds the processor's
        callback lock (ZRStateApplyLock). */
    void applyState (ZRLibraryStateLoad&& prepared);

    /** applyState (ZRLibraryStateLoad::read (state, isPreset, presetName)). */
    void loadStateFromXml (const juce::XmlElement& state, bool isPreset, const juce::String& presetName = {});

    //==============================================================================
    ZRManager& manager;

    /** The folder tree that holds every preset. */
    const juce::File presetsRoot;

    /** The installed factory presets, inside presetsRoot. */
    const juce::File factoryFolder;

    /** Display names of the built-in factory presets. */
    juce::StringArray factoryPresetNames;

    /** One entry per preset file of the last scan, in sort order. */
    std::vector<ZRPresetItemWithOptions> allPresets;

    /** The entries of allPresets whose name contains the search text. */
    std::vector<ZRPresetItemWithOptions> filteredPresets;

    /** The preset list's sort key and direction. Changed under the lock; read
        without it by the list's header, also while a host applies a state on
        its own thread. */
    std::atomic<ZRSortPresetsByTypes> sortPresetsByType { byName };
    std::atomic<bool> sortAscending { false };

    /** Name of the current preset; empty when there is none. */
    ZRLockedString currentPresetName;

    /** The text the preset names are searched for (any letter case). */
    juce::String searchFilterText;

    /** The library lock. */
    juce::CriticalSection lock;

    /** Observers, not owned. */
    ZRListenerList<Listener> listeners;

    /** The pattern slot last stored or recalled, -1 for none. */
    int loadedPattern = -1;

    /** Pattern delete mode: a press empties the slot. */
    bool deletePatternActive = false;

    /** The eight pattern slots' states, in slot order. */
    std::array<ZRPatternState, numPatterns> patternsStates;

    /** The stored patterns, an element "patterns" holding one element per slot. */
    std::unique_ptr<juce::XmlElement> patterns;

private:
    /** The preset whose slots are in memory; empty when they belong to none.
        A store or delete writes into the current preset's file only while it
        is this one: undo and redo bring back the current name without the
        slots. Under the lock. */
    juce::String patternsPresetName;

    /** Every slot i to {i, unoccupied} and no slot selected. */
    void resetPatternStates() noexcept;

    void installFactoryPresets();

    /** Appends "patternsStates": the selected slot and one "P" per slot, from
        copies of the slots and the selection taken under the lock. */
    static void writePatternsStates (juce::XmlElement& libraryElement,
                                     const std::array<ZRPatternState, numPatterns>& slots,
                                     int selected);

    /** Store and delete: the caller holds the lock. Recall takes the callback
        lock and the library lock itself. None of them tells the listeners. */
    void savePattern (int slot);
    void loadPattern (int slot);
    void removePattern (int slot);

    /** Preset loads between applying their state and their end, which may
        rewrite the preset's file; a press meanwhile would race that rewrite.
        Under the lock. */
    int presetLoadsRunning = 0;
    void finishLoad (const juce::String& name, LoadOutcome outcome);

    /** Where the arrows step on from after a failed load. */
    ZRPresetStepOrigin presetStepOrigin;

    /** The list entry of a preset called name whose first file gave record. */
    static ZRPresetItemWithOptions presetItemOf (const juce::String& name, const ZRPresetScanCache::Record& record);

    /** Rescans the folder when it goes out of scope, if asked to. Declared
        before an edit's guard of the library lock, it runs after the lock is
        released: a rescan reads the disk, which must not happen under a lock
        that a preset load holds with the audio waiting. */
    class ScopedRescan
    {
    public:
        explicit ScopedRescan (ZRLibraryManager& o) noexcept : owner (o) {}
        ~ScopedRescan()
        {
            if (requested)
                owner.updatePresetList();
        }

        void request() noexcept { requested = true; }

    private:
        ZRLibraryManager& owner;
        bool requested = false;

        JUCE_DECLARE_NON_COPYABLE (ScopedRescan)
    };

    /** What the scans learnt of each file, so a rescan reads only changed files.
        Guarded by scanLock, which is held across the disk work of a scan, of
        every write of a preset file (a save, the slots' writes, a load's
        rewrite, the edits of single presets) and of an import's clean-up, so
        none of them changes a file another is working on or undoes another's
        write; it is taken before the
        library lock, never after it, and never by a thread holding the
        callback lock. */
    ZRPresetScanCache scanCache;
    juce::CriticalSection scanLock;

    /** The first file of each preset name in the last scan's walk order: the
        file getPresetFile would find, without walking the folders again. */
    std::map<juce::String, juce::File> firstFileOfName;

    /** Moves the older of every two same-named preset files below the presets
        root to the trash. The caller holds scanLock. */
    void trashOlderDuplicates();

    /** Sets the manager's lastPath under its lock; message thread. */
    void setLastPath (const juce::File& path);

    /** The last chooser; a new dialog replaces it. */
    std::unique_ptr<juce::FileChooser> fileChooser;

    /** Import jobs running; the first shows the progress popup, the last
        closes it. */
    std::atomic<int> runningImports { 0 };

    /** The folder an import job asks to become lastPath. */
    ZRLockedString pendingLastPath;

    enum MessageThreadCall
    {
        rescanCall,
        lastPathCall,
        numMessageThreadCalls
    };

    void deliverMessageThreadCall (int call);

    // Work that import jobs hand to the message thread: the lists are read
    // there without a lock, and lastPath is written there. Declared last, so it
    // goes first and nothing is delivered into a half-destroyed library.
    ZRPendingCalls messageThreadCalls { numMessageThreadCalls, [this] (int call) { deliverMessageThreadCall (call); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRLibraryManager)
};
