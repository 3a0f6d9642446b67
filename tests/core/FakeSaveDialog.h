#pragma once

#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "core/ZRSaveDialog.h"

#include <functional>
#include <vector>

namespace lumenfold::test
{
/** Stands in for the system's save dialog of an export: remembers where each
    dialog opened and lets the test answer the last one. */
struct FakeSaveDialog
{
    explicit FakeSaveDialog (ZRSaveDialog& dialogToReplace)
    {
        dialogToReplace.dialog = [this] (const juce::File& startingPlace, std::function<void (const juce::File&)> chosen)
        {
            startingPlaces.push_back (startingPlace);
            answer = std::move (chosen);
        };
    }

    /** Answers the open dialog (an empty file cancels), then lets a dialog
        opened again in answer to it come up. */
    void choose (const juce::File& file)
    {
        ASSERT_TRUE (answer != nullptr) << "no dialog is open";
        auto chosen = std::move (answer);
        answer = nullptr;
        chosen (file);
        drainMessageQueue (20);
    }

    bool isOpen() const { return answer != nullptr; }

    std::vector<juce::File> startingPlaces;
    std::function<void (const juce::File&)> answer;
};
} // namespace lumenfold::test
