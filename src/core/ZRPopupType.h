#pragma once

#include <JuceHeader.h>

/** The kinds of popup message that ZRPopupController can show.

    The numbers are fixed: callers and stored behaviour refer to them, and any
    value above the last kind is shown like blankNotice (an empty text and OK).
*/
enum class ZRPopupType : juce::uint8
{
    confirmMoveToTrash = 0,          ///< YES/NO, the preset name in a text box
    confirmOverwritePreset = 1,      ///< YES/NO, the typed name inside the question
    confirmReplacePresets = 2,       ///< YES/NO, the clashing names in a text box
    confirmSetDefaultColours = 3,    ///< YES/NO, an (empty) text box under the question
    newVersionAvailable = 4,         ///< DOWNLOAD, WHAT'S NEW?, IGNORE
    blankNotice = 5,                 ///< empty text and OK
    exportingProgress = 6,           ///< progress bar, no button
    importingProgress = 7,           ///< progress bar, no button
    failedCreatingPresetFolders = 8,
    failedLoadingPreset = 9,         ///< the preset name is appended
    failedSavingPreset = 10,         ///< the preset name is appended
    stateFromNewerVersion = 11,
    blankNoticeAlternative = 12,     ///< empty text and OK
    failedImportingPresets = 13,     ///< the text given is not shown
    failedExportingPresets = 14,
    failedExportingNamedPresets = 15, ///< the names are appended
    failedInstallingFactoryPresets = 16,
    failedInstallingExpansionPresets = 17
};
