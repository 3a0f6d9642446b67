/*
 * Turns the library's listener callbacks into log entries, each with a kind and a short text, so
 * that tests can compare what was told and in which order. The constructors come from EventLog,
 * and a rig can pass them the kinds it works with.
 */
#pragma once

#include <JuceHeader.h>

#include "library/ZRLibraryManager.h"
#include "support/EventLog.h"

namespace lumenfold::test
{
enum class LibraryCall
{
    list,
    loaded,
    favorite,
    sortKey,
    search,
    pattern,
    deletePattern
};

/** What the library told its listener, as "list", "loaded <name>", "favorite",
    "key <n>", "search <text>", "pattern", "delete on" and "delete off". */
struct LibraryEventLog : public ZRLibraryManager::Listener, public EventLog<LibraryCall>
{
    using EventLog::EventLog;

    void presetsListWasChanged() override { record (LibraryCall::list, "list"); }
    void loadedPresetChanged (juce::String name) override { record (LibraryCall::loaded, "loaded " + name); }
    void favoritePresetChanged() override { record (LibraryCall::favorite, "favorite"); }
    // The key is logged as its enum number, so reordering ZRSortPresetsByTypes changes the texts
    // that tests compare.
    void sortPresetsByTypeChanged (ZRSortPresetsByTypes key) override { record (LibraryCall::sortKey, "key " + juce::String ((int) key)); }
    void searchFilterTextChanged (juce::String text) override { record (LibraryCall::search, "search " + text); }
    void patternWasChanged() override { record (LibraryCall::pattern, "pattern"); }
    void deletePatternActiveChanged (bool active) override { record (LibraryCall::deletePattern, active ? "delete on" : "delete off"); }
};
} // namespace lumenfold::test
