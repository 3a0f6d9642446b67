// Import and export of ZRLibraryManager: the choosers, the import of files and
// folders with its replace question, the import job with the tree's duplicate
// clean-up, and the export of one preset.

#include "library/ZRLibraryManager.h"

#include "core/ZRFileWriter.h"
#include "core/ZRManager.h"
#include "core/ZRPopupController.h"
#include "core/ZRThreadPool.h"
#include "core/ZRTrash.h"
#include "engine/ZRGlobal.h"

#include <cstdlib>
#include <map>
#include <vector>

namespace
{
constexpr const char* importJobName = "ImportFilesJob";

juce::String presetPattern()
{
    return "*." + ZRGlobal::presetFileExtension;
}

// A link from a folder back to one of its parents would otherwise make the
// walk endless.
std::vector<juce::File> presetFilesBelow (const juce::File& folder)
{
    std::vector<juce::File> files;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, presetPattern(), juce::File::findFiles,
                                                            juce::File::FollowSymlinks::noCycles))
        files.push_back (entry.getFile());

    return files;
}

/** The file with every link on its path resolved. */
juce::File realFileOf (const juce::File& file)
{
    if (auto* resolved = ::realpath (file.getFullPathName().toRawUTF8(), nullptr))
    {
        const auto real = juce::File (juce::String::fromUTF8 (resolved));
        std::free (resolved);
        return real;
    }

    return file;
}

/** Whether two paths reach one file, also through links. */
bool isSameFile (const juce::File& a, const juce::File& b)
{
    return a == b || realFileOf (a) == realFileOf (b);
}
} // namespace

//==============================================================================
juce::File ZRLibraryManager::getChooserStartLocation() const
{
    juce::File last;

    {
        const juce::ScopedLock sl (manager.getLock());
        last = manager.lastPath;
    }

    if (last.getFullPathName().isNotEmpty() && last.exists() && last.getFileName().isNotEmpty())
        return last;

    return presetsRoot;
}

void ZRLibraryManager::setLastPath (const juce::File& path)
{
    const juce::ScopedLock sl (manager.getLock());
    manager.lastPath = path;
}

void ZRLibraryManager::requestRescan()
{
    messageThreadCalls.deliverOrPost (rescanCall);
}

void ZRLibraryManager::deliverMessageThreadCall (int call)
{
    if (call == rescanCall)
    {
        updatePresetList();
    }
    else if (call == lastPathCall)
    {
        if (const auto path = pendingLastPath.get(); path.isNotEmpty())
            setLastPath (juce::File (path));
    }
}

//==============================================================================
void ZRLibraryManager::openImportPresetsDialog (juce::Component* parent)
{
    fileChooser = std::make_unique<juce::FileChooser> ("Please select the presets to import...",
                                                       getChooserStartLocation(), presetPattern(), true, false, parent);

    fileChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles | juce::FileBrowserComponent::canSelectMultipleItems,
                              [this] (const juce::FileChooser& chooser)
                              { importChosenFiles (chooser.getResults()); });
}

void ZRLibraryManager::importChosenFiles (const juce::Array<juce::File>& chosen)
{
    if (chosen.isEmpty())
        return;

    juce::StringArray paths;

    for (const auto& file : chosen)
        paths.add (file.getFullPathName());

    importPresetFiles (paths);
}

void ZRLibraryManager::importPresetFiles (const juce::StringArray& paths)
{
    // Once teardown has begun the import job could run on destroyed managers.
    const ZRTeardownGate::ScopedEntry entry (manager.getTeardownGate());

    if (!entry.isAdmitted())
        return;

    // The first file of each name in the preset tree, in walk order: the file a
    // search by that name finds.
    std::map<juce::String, juce::File> treeFileOfName;

    if (presetsRoot.isDirectory())
        for (const auto& entry : juce::RangedDirectoryIterator (presetsRoot, true, "*", juce::File::findFiles,
                                                                juce::File::FollowSymlinks::noCycles))
            treeFileOfName.emplace (entry.getFile().getFileName(), entry.getFile());

    juce::Array<juce::File> newFiles;
    juce::Array<juce::File> clashing;

    auto contribute = [&] (const juce::File& file)
    {
        const auto existing = treeFileOfName.find (file.getFileName());

        if (existing == treeFileOfName.end() || !existing->second.existsAsFile())
        {
            newFiles.add (file);
            return;
        }

        // Dropping a preset from the tree itself: it is imported already, and
        // replacing a file with itself would only fail.
        if (isSameFile (existing->second, file))
            return;

        clashing.addIfNotAlreadyThere (file);
    };

    for (const auto& path : paths)
    {
        if (!juce::File::isAbsolutePath (path))
            continue;

        const juce::File file (path);

        if (file.isDirectory())
        {
            for (const auto& found : presetFilesBelow (file))
                contribute (found);
        }
        else if (file.hasFileExtension (ZRGlobal::presetFileExtension))
        {
            // Any letter case here; the job refuses a wrong one with a message.
            contribute (file);
        }
    }

    setLastPath (newFiles.isEmpty() ? juce::File() : newFiles.getLast());

    // Queued even without new files: the job's clean-up of the tree runs anyway.
    manager.getThreadPool().addJob (new ImportFilesJob (*this, newFiles), true);

    if (clashing.isEmpty())
        return;

    juce::String text;

    for (const auto& file : clashing)
        text << file.getFullPathName() << "\n";

    manager.getPopupController().addPopupMessage (ZRPopupType::confirmReplacePresets, text, [this, clashing] (int result)
                                                  { replacePresetsAnswered (clashing, result); });
}

void ZRLibraryManager::replacePresetsAnswered (const juce::Array<juce::File>& clashing, int result)
{
    const ZRTeardownGate::ScopedEntry entry (manager.getTeardownGate());

    if (result != ZRPopupController::yesResult || !entry.isAdmitted())
        return;

    {
        // Serialised with every other write of a preset file.
        const juce::ScopedLock diskWork (scanLock);

        for (const auto& file : clashing)
            replaceWithImported (file);
    }

    manager.getThreadPool().addJob (new ImportFilesJob (*this, clashing), true);
}

void ZRLibraryManager::replaceWithImported (const juce::File& file)
{
    const auto existing = findFileRecursively (presetsRoot, file.getFileName());

    // A file that has gone meanwhile is copied into the presets root by the
    // import job that follows.
    if (!existing.existsAsFile() || isSameFile (existing, file))
        return;

    if (!ZRFileWriter::copyFile (file, existing))
        manager.getPopupController().addPopupMessage (ZRPopupType::failedImportingPresets, file.getFileName());
}

//==============================================================================
ZRLibraryManager::ImportFilesJob::ImportFilesJob (ZRLibraryManager& library, const juce::Array<juce::File>& files)
    : ZRThreadPool::OwnedJob (importJobName, &library.manager)
    , owner (library)
    , filesToImport (files)
{
}

juce::ThreadPoolJob::JobStatus ZRLibraryManager::ImportFilesJob::runJob()
{
    auto& popups = owner.manager.getPopupController();

    if (owner.onImportStarted)
        owner.onImportStarted();

    owner.importProgress = 0.0;

    if (owner.runningImports++ == 0)
        popups.addPopupMessage (ZRPopupType::importingProgress, {});

    if (!filesToImport.isEmpty() && filesToImport.getLast().existsAsFile())
    {
        owner.pendingLastPath = filesToImport.getLast().getParentDirectory().getFullPathName();
        owner.messageThreadCalls.post (lastPathCall);
    }

    const auto numFiles = filesToImport.size();

    for (int i = 0; i < numFiles && !shouldExit(); ++i)
    {
        copyIntoPresetsRoot (filesToImport.getReference (i));
        owner.importProgress = (double) (i + 1) / (double) numFiles;
    }

    // An interrupted job belongs to a library that is going away.
    if (!shouldExit())
    {
        {
            // Disk work: under the scan's lock, which keeps the edits of single
            // presets off the same files, not under the library lock, which a
            // state apply waits for with the audio stopped.
            const juce::ScopedLock sl (owner.scanLock);

            if (owner.presetsRoot.isDirectory())
            {
                owner.trashOlderDuplicates();
                owner.requestRescan();
            }
        }

        if (owner.onImportFinished)
            owner.onImportFinished();
    }

    if (--owner.runningImports == 0)
        popups.closePopupsOfType (ZRPopupType::importingProgress);

    return jobHasFinished;
}

void ZRLibraryManager::ImportFilesJob::copyIntoPresetsRoot (const juce::File& file)
{
    auto& popups = owner.manager.getPopupController();

    // Only the extension in its own letter case: the tree's walks would not
    // find the file otherwise.
    if (file.getFileExtension() != "." + ZRGlobal::presetFileExtension)
    {
        popups.addPopupMessage (ZRPopupType::failedImportingPresets, file.getFileName());
        return;
    }

    const auto target = owner.presetsRoot.getChildFile (file.getFileName());

    // Serialised with every other write of a preset file, so no rename or save
    // puts a file there between the look and the copy.
    const juce::ScopedLock diskWork (owner.scanLock);

    if (target.existsAsFile())
        return;

    if (!ZRFileWriter::copyFile (file, target))
        popups.addPopupMessage (ZRPopupType::failedImportingPresets, file.getFileName());
}

void ZRLibraryManager::trashOlderDuplicates()
{
    std::map<juce::String, juce::File> keptOfName;

    for (const auto& file : presetFilesBelow (presetsRoot))
    {
        const auto [kept, isFirst] = keptOfName.emplace (file.getFileName(), file);

        // One file reached twice through a link is no duplicate.
        if (isFirst || isSameFile (kept->second, file))
            continue;

        // The older one goes to the trash rather than away: the user never
        // asked for it to be removed. Equal times keep the one met first.
        if (file.getLastModificationTime().toMilliseconds() > kept->second.getLastModificationTime().toMilliseconds())
        {
            ZRTrash::moveToTrash (kept->second);
            kept->second = file;
        }
        else
        {
            ZRTrash::moveToTrash (file);
        }
    }
}

//==============================================================================
void ZRLibraryManager::openExportPresetDialog (const juce::String& name, juce::Component* parent)
{
    const auto start = getChooserStartLocation();
    const auto folder = start.isDirectory() ? start : start.getParentDirectory();

    exportDialog.parent = parent;
    exportDialog.open (folder.getChildFile (name), [this, name] (const juce::File& chosen)
                       { exportChosenFile (name, chosen); });
}

void ZRLibraryManager::exportChosenFile (const juce::String& name, const juce::File& chosen)
{
    if (chosen == juce::File())
        return;

    const auto source = getPresetFile (name);

    if (!source.existsAsFile() || isSameFile (source, chosen))
        return;

    // Replaces the destination only once the copy is complete and read back.
    ZRFileWriter::copyFile (source, chosen);
}
