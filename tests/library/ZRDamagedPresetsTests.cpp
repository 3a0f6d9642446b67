#include "LibraryPanelRig.h"

#include "engine/ZRLumenfoldModel.h"
#include "library/ZRPresetController.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"
#include "widgets/ZRTextButton.h"

#include <map>

// Preset files that do not read as presets: what the list shows of them, what a
// load of one says, and that nothing on disk is touched.

namespace
{
using namespace lumenfold::test;

/** Presets saved with their own probability, so a load shows in the engine,
    four damaged files beside them as a user may find them in the folder,
    and the header's preset bar. */
struct DamagedPresetsRig : public LibraryPanelRig
{
    void SetUp() override
    {
        LibraryPanelRig::SetUp();
        withoutFactoryPresets();
        startManager();

        for (const auto& [name, probability] : {std::pair<const char*, int>{"Dune", 20}, {"Uno", 30}, {"Zed", 40}})
        {
            model().setProbability (probability, false);
            ASSERT_TRUE (library().savePreset (name, "test"));
        }

        const auto good = presetFile ("Uno").loadFileAsString();
        writeFile (presetFile ("Truncated"), good.substring (0, good.length() / 2));
        writeFile (presetFile ("WrongRoot"), good.replace ("ZRPresetTag", "SomethingElse"));
        ASSERT_TRUE (presetFile ("Empty").create().wasOk());
        ASSERT_EQ (presetFile ("Empty").getSize(), 0);

        juce::MemoryBlock noise (5 * 1024 * 1024);
        juce::Random random (41);
        random.fillBitsRandomly (noise.getData(), noise.getSize());
        ASSERT_TRUE (presetFile ("x").replaceWithData (noise.getData(), noise.getSize()));

        library().setSortPresetsByType (byName); // ascending, and a rescan's order
        library().updatePresetList();

        // Uno is current, with its state applied.
        library().loadPresetWithName ("Uno");
        finishLoads();
        ASSERT_EQ (library().currentPresetName, "Uno");
        ASSERT_EQ (model().getProbability(), 30);

        bar = std::make_unique<ZRPresetController> (*manager);
        bar->setBounds (0, 0, 247, 56);
    }

    void TearDown() override
    {
        bar = nullptr;
        LibraryPanelRig::TearDown();
    }

    ZRLumenfoldModel& model() const { return manager->getModel(); }

    /** Every file of the tree with its bytes, the 5 MB one included. */
    std::map<juce::String, juce::MemoryBlock> bytesOfTree() const
    {
        std::map<juce::String, juce::MemoryBlock> files;

        for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFiles))
            entry.getFile().loadFileAsData (files[entry.getFile().getRelativePathFrom (root)]);

        return files;
    }

    /** The state the engine and the MIDI part would save now. */
    juce::String engineState() const
    {
        juce::XmlElement state (ZRGlobal::presetXmlTag);
        manager->saveStateToXml (&state, true);
        return state.toString (juce::XmlElement::TextFormat().singleLine());
    }

    /** The texts of the popups now shown, oldest first, which are then
        dismissed. */
    juce::StringArray takePopups() const
    {
        juce::StringArray shown;
        auto& popups = manager->getPopupController();

        while (popups.getNumPopups() > 0)
        {
            auto* popup = popups.getTopPopup();
            shown.insert (0, juce::String ((int) popup->getKind()) + " " + popup->getLabel().getText());
            popup->pressButton (ZRPopupController::ButtonSlot::ok);
        }

        return shown;
    }

    /** Loads a preset by name, as a double click on its row does. */
    void load (const juce::String& name)
    {
        library().loadPresetWithName (name);
        finishLoads();
    }

    void click (juce::Button& arrow)
    {
        arrow.triggerClick();
        drainMessageQueue (5);
        finishLoads();
    }

    /** Leaves only the good presets in the tree and the list. */
    void removeDamagedFiles()
    {
        for (const auto* name : {"Truncated", "WrongRoot", "Empty", "x"})
            ASSERT_TRUE (presetFile (name).deleteFile());

        library().updatePresetList();
    }

    static juce::String failedText (const juce::String& name)
    {
        return "9 Failed to load preset with name:\r\n\r\n" + name;
    }

    std::unique_ptr<ZRPresetController> bar;
};

//==============================================================================
TEST_F (DamagedPresetsRig, FilesThatAreNoPresetsAreNotListedAndStayOnDiskAsTheyWere)
{
    const auto before = bytesOfTree();
    library().updatePresetList();

    const auto listed = namesOf (library().allPresets);
    EXPECT_FALSE (listed.contains ("x"));
    EXPECT_FALSE (listed.contains ("WrongRoot"));
    EXPECT_FALSE (listed.contains ("Empty"));

    for (const auto* name : {"Dune", "Uno", "Zed"})
        EXPECT_TRUE (listed.contains (name)) << name;

    // A search rescans too.
    library().setSearchFilterText ("o");
    EXPECT_FALSE (namesOf (library().filteredPresets).contains ("WrongRoot"));

    EXPECT_EQ (bytesOfTree(), before);
    EXPECT_EQ (before.size(), 7u);
    EXPECT_EQ (before.at ("x.lumfold").getSize(), (size_t) 5 * 1024 * 1024);
}

TEST_F (DamagedPresetsRig, LoadingADamagedFileSaysSoByNameAndChangesNothing)
{
    const auto files = bytesOfTree();
    const auto state = engineState();

    // Truncated may be listed (its root element can be whole); the others can
    // still be asked for by name, as a MIDI controller or an old list would.
    for (const auto* name : {"Truncated", "x", "WrongRoot", "Empty"})
    {
        SCOPED_TRACE (name);
        load (name);

        EXPECT_EQ (takePopups(), juce::StringArray (failedText (name)));
        EXPECT_EQ (library().currentPresetName, "Uno");
        EXPECT_EQ (bar->presetNameButton->getButtonText(), "Uno");
        EXPECT_EQ (engineState(), state);
    }

    EXPECT_EQ (bytesOfTree(), files);
}

TEST_F (DamagedPresetsRig, APresetDamagedOrRemovedAfterTheScanSaysSoWhenLoaded)
{
    ASSERT_TRUE (namesOf (library().allPresets).contains ("Zed"));
    ASSERT_TRUE (namesOf (library().allPresets).contains ("Dune"));
    ASSERT_TRUE (presetFile ("Zed").replaceWithText ("<ZRPresetTag v=\"1\"><Lumenweave probability=\"5\""));
    ASSERT_TRUE (presetFile ("Dune").deleteFile());
    const auto files = bytesOfTree();
    const auto state = engineState();

    load ("Zed");
    EXPECT_EQ (takePopups(), juce::StringArray (failedText ("Zed")));

    load ("Dune");
    EXPECT_EQ (takePopups(), juce::StringArray (failedText ("Dune")));

    EXPECT_EQ (library().currentPresetName, "Uno");
    EXPECT_EQ (engineState(), state);
    EXPECT_EQ (bytesOfTree(), files);
}

TEST_F (DamagedPresetsRig, APresetOfANewerVersionStillSaysSoWithItsOwnMessage)
{
    ASSERT_TRUE (presetFile ("Zed").replaceWithText (presetFile ("Zed").loadFileAsString().replace (" v=\"1\"", " v=\"2\"")));

    load ("Zed");

    EXPECT_EQ (takePopups(), juce::StringArray ("11 The preset or plugin state was saved\r\n with newer version of Lumenfold."));
    EXPECT_EQ (library().currentPresetName, "Uno");
}

TEST_F (DamagedPresetsRig, NextAndPreviousPassAFailingPresetInBothDirections)
{
    // Only presets in the list, two of them damaged after the scan:
    // Dune, Lost, Uno, Void, Zed.
    removeDamagedFiles();

    for (const auto* name : {"Lost", "Void"})
        ASSERT_TRUE (presetFile (name).replaceWithText (presetFile ("Uno").loadFileAsString()));

    library().updatePresetList();
    ASSERT_EQ (namesOf (library().filteredPresets), juce::StringArray ({"Dune", "Lost", "Uno", "Void", "Zed"}));

    for (const auto* name : {"Lost", "Void"})
        ASSERT_TRUE (presetFile (name).replaceWithText ("damaged, no longer XML"));

    const auto files = bytesOfTree();

    struct Press
    {
        juce::Button* arrow;
        const char* failed; // the popup's name, or null for none
        const char* current;
        int probability;
    };

    const Press presses[] = {
        {bar->nextPresetButton.get(), "Void", "Uno", 30},
        {bar->nextPresetButton.get(), nullptr, "Zed", 40},
        {bar->previousPresetButton.get(), "Void", "Zed", 40},
        {bar->previousPresetButton.get(), nullptr, "Uno", 30},
        {bar->previousPresetButton.get(), "Lost", "Uno", 30},
        {bar->previousPresetButton.get(), nullptr, "Dune", 20},
        {bar->nextPresetButton.get(), "Lost", "Dune", 20},
        {bar->nextPresetButton.get(), nullptr, "Uno", 30},
    };

    for (const auto& p : presses)
    {
        SCOPED_TRACE (juce::String (p.arrow == bar->nextPresetButton.get() ? "next" : "previous") + " to " + p.current);
        click (*p.arrow);

        EXPECT_EQ (takePopups(), p.failed != nullptr ? juce::StringArray (failedText (p.failed)) : juce::StringArray());
        EXPECT_EQ (library().currentPresetName, p.current);
        EXPECT_EQ (model().getProbability(), p.probability);
    }

    EXPECT_EQ (bytesOfTree(), files);
}

TEST_F (DamagedPresetsRig, AnotherCurrentPresetEndsTheStepFromAFailedOne)
{
    removeDamagedFiles();
    ASSERT_TRUE (presetFile ("Zed").replaceWithText ("not xml"));

    click (*bar->nextPresetButton); // tries Zed
    EXPECT_EQ (takePopups(), juce::StringArray (failedText ("Zed")));

    // A save makes another preset current: the arrows step from it again.
    model().setProbability (55, false);
    ASSERT_TRUE (library().savePreset ("Mid", "test"));
    ASSERT_TRUE (namesOf (library().filteredPresets).contains ("Mid"));

    click (*bar->nextPresetButton);
    EXPECT_EQ (library().currentPresetName, "Uno") << "Dune, Mid, Uno, Zed: next from Mid";
    EXPECT_TRUE (takePopups().isEmpty());
}
} // namespace
