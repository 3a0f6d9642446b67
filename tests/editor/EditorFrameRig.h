#pragma once

#include <JuceHeader.h>

#include "core/ZRManager.h"
#include "core/ZRProcessor.h"
#include "editor/ZREditor.h"

#include <memory>
#include <optional>

namespace lumenfold::test
{
/** A processor in the chosen run mode and the editor it creates, deleted the
    way a host deletes it. The run mode is fixed before the processor exists,
    since the manager builds the standalone-only parts in its constructor. */
struct EditorFrameRig
{
    explicit EditorFrameRig (ZRManager::RunMode mode = ZRManager::RunMode::plugin)
        : runMode (mode)
    {
    }

    ~EditorFrameRig() { closeEditor(); }

    ZREditor& openEditor()
    {
        closeEditor();
        editor.reset (dynamic_cast<ZREditor*> (processor.createEditorIfNeeded()));
        return *editor;
    }

    void closeEditor()
    {
        if (editor != nullptr)
        {
            processor.editorBeingDeleted (editor.get());
            editor = nullptr;
        }
    }

    ZRManager::ScopedRunModeOverride runMode;
    ZRProcessor processor;
    ZRManager& manager = processor.manager;
    std::unique_ptr<ZREditor> editor;
};

/** Makes every editor see one display with the given user area, or none, for
    as long as it lives. */
struct ScopedDisplay
{
    explicit ScopedDisplay (std::optional<juce::Rectangle<int>> userArea)
    {
        set (userArea);
    }

    ~ScopedDisplay() { ZREditor::setDisplayFinder ({}); }

    void set (std::optional<juce::Rectangle<int>> userArea)
    {
        ZREditor::setDisplayFinder ([userArea] (juce::Rectangle<int>)
                                    { return userArea; });
    }
};
} // namespace lumenfold::test
