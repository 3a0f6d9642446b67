#include "LibraryPanelRig.h"

#include "editor/EditorFrameRig.h"
#include "library/ZRPresetController.h"
#include "library/ZRSavePresetComponent.h"
#include "look/ZRDefaultLAF.h"

namespace
{
using namespace lumenfold::test;

struct PanelSnapshots : public LibraryPanelRig
{
    void SetUp() override
    {
        LibraryPanelRig::SetUp();
        addPreset ("Bass Drive", "Ann", 3, 2, true);
        addPreset ("Night/Glass Orbit", "Ben", 5, 9);
        addPreset ("Slow Tide 2", "Cleo", 1, 4);
        startManager();
        library().currentPresetName = "Focus";
    }
};

TEST_F (PanelSnapshots, LibraryPanelAtTheDefaultSmallestAndLargestCentre)
{
    ZRLibraryPanel panel (*manager);
    ZRDefaultLAF editorLook;
    panel.setLookAndFeel (&editorLook);
    panel.setVisible (true);

    for (auto size : { juce::Point<int> (900, 648), juce::Point<int> (351, 253), juce::Point<int> (1414, 1019) })
    {
        panel.setBounds (0, 0, size.x, size.y);
        panel.presetsList->listBox->selectRow (2);
        keepSnapshot (paintFrame (panel), "library_panel_" + juce::String (size.x));
    }

    panel.setLookAndFeel (nullptr);
}

TEST_F (PanelSnapshots, PresetBarAtTheDefaultSmallestAndLargestHeader)
{
    // The header paints its face behind the bar: its main colour at 0xB2 over
    // its background.
    struct Face : public juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            g.fillAll (ZRColours::background);
            g.fillAll (ZRColours::mainColour.withAlpha ((juce::uint8) 0xb2));
        }
    };

    ZRPresetController bar (*manager);

    for (auto size : { juce::Point<int> (247, 57), juce::Point<int> (96, 22), juce::Point<int> (387, 89) })
    {
        Face face;
        face.setBounds (0, 0, size.x, size.y);
        face.addAndMakeVisible (bar);
        bar.setBounds (face.getLocalBounds());
        keepSnapshot (paintFrame (face), "preset_bar_" + juce::String (size.x));
        manager->setShowLibraryPanel (true);
        drainMessageQueue();
        keepSnapshot (paintFrame (face), "preset_bar_open_" + juce::String (size.x));
        manager->setShowLibraryPanel (false);
        face.removeChildComponent (&bar);
    }
}

TEST_F (PanelSnapshots, SaveDialogAtTheDefaultSmallestAndLargestEditor)
{
    // Over the editor's background and in the editor's look, as it shows.
    struct Editor : public juce::Component
    {
        Editor (ZRManager& m) : dialog (m)
        {
            setLookAndFeel (&look);
            addAndMakeVisible (dialog);
        }

        ~Editor() override { setLookAndFeel (nullptr); }

        void paint (juce::Graphics& g) override { g.fillAll (ZRColours::background); }
        void resized() override { dialog.setBounds (getLocalBounds()); }

        ZRDefaultLAF look;
        ZRSavePresetComponent dialog;
    };

    Editor editor (*manager);

    for (auto size : { juce::Point<int> (900, 810), juce::Point<int> (351, 316), juce::Point<int> (1414, 1273) })
    {
        editor.setBounds (0, 0, size.x, size.y);
        editor.dialog.prepareToShow();
        keepSnapshot (paintFrame (editor), "save_dialog_" + juce::String (size.x));
    }
}
} // namespace
