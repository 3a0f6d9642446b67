#include "LibraryPanelRig.h"

#include "editor/EditorFrameRig.h"
#include "library/ZRPresetController.h"
#include "library/ZRSavePresetComponent.h"
#include "look/ZRDefaultLAF.h"
#include "support/Painting.h"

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

    for (auto size : {juce::Point<int> (900, 648), juce::Point<int> (351, 253), juce::Point<int> (1414, 1019)})
    {
        panel.setBounds (0, 0, size.x, size.y);
        panel.presetsList->listBox->selectRow (2);
        const auto image = paintFrame (panel);
        keepSnapshot (image, "library_panel_" + juce::String (size.x));

        // The face: a gradient from 5 % main colour at the top, the list's
        // frame filled with the background, and the search box's outline in
        // the main colour.
        EXPECT_NEAR (image.getPixelAt (size.x / 2, 1).getGreen(), 21, 3);
        const auto list = panel.presetsList->getBounds();
        EXPECT_EQ (image.getPixelAt (list.getX() - 1, list.getCentreY()), ZRColours::background);
        const auto search = panel.searchBox->getBounds();
        EXPECT_GT (image.getPixelAt (search.getCentreX(), search.getY()).getGreen(), 100);

        // Every child but the close icon's margin stays inside the panel, and
        // every text of the rows on screen fits its column.
        for (auto* child : {(juce::Component*) panel.searchBox.get(), (juce::Component*) panel.importButton.get(),
                            (juce::Component*) panel.attributesRow.get(), (juce::Component*) panel.presetsList.get()})
            EXPECT_TRUE (panel.getLocalBounds().contains (child->getBounds())) << size.toString();

        for (int row = 0; row < panel.presetsList->getNumRows(); ++row)
        {
            if (auto* item = panel.presetsList->getItemForRow (row))
            {
                for (auto* label : {item->nameLabel.get(), item->authorLabel.get(), item->scaleLabel.get(), item->rootNoteLabel.get()})
                    EXPECT_LE (item->labelLook.getLabelFont (*label).getStringWidthFloat (label->getText()), (float) label->getWidth())
                        << label->getText() << " at " << size.toString();
            }
        }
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

    for (auto size : {juce::Point<int> (247, 57), juce::Point<int> (96, 22), juce::Point<int> (387, 89)})
    {
        Face face;
        face.setBounds (0, 0, size.x, size.y);
        face.addAndMakeVisible (bar);
        bar.setBounds (face.getLocalBounds());
        const auto image = paintFrame (face);
        keepSnapshot (image, "preset_bar_" + juce::String (size.x));

        // The outline in the background colour along the middle of the left edge.
        const auto edge = image.getPixelAt (0, size.y / 2);
        EXPECT_LT (edge.getGreen(), 120) << size.toString();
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
        Editor (ZRManager& m)
            : dialog (m)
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

    for (auto size : {juce::Point<int> (900, 810), juce::Point<int> (351, 316), juce::Point<int> (1414, 1273)})
    {
        editor.setBounds (0, 0, size.x, size.y);
        editor.dialog.prepareToShow();
        const auto image = paintFrame (editor);
        keepSnapshot (image, "save_dialog_" + juce::String (size.x));

        // Everything lies in the box, which is filled with the background
        // and outlined in the main colour; the veil tints the editor around it.
        const auto box = ZRSavePresetComponent::boxBounds (size.x, size.y);

        for (auto* child : editor.dialog.getChildren())
            EXPECT_TRUE (box.contains (child->getBounds())) << size.toString();

        EXPECT_EQ (image.getPixelAt (box.getX() + box.getWidth() / 10, box.getBottom() - 4), ZRColours::background);
        EXPECT_GT (image.getPixelAt (box.getCentreX(), box.getY()).getGreen(), 100);
        EXPECT_NEAR (image.getPixelAt (1, 1).getGreen(),
                     ZRColours::background.overlaidWith (ZRColours::mainColour.withAlpha ((juce::uint8) 0x1a)).getGreen(), 1);
    }
}
TEST_F (PanelSnapshots, LibraryPanelUnderALightLook)
{
    look().setColouForDestination (backgroundDestination, juce::Colour (0xffe9e4d8));
    look().setColouForDestination (mainDestination, juce::Colour (0xff4a2f7b));
    drainMessageQueue (5);

    ZRLibraryPanel panel (*manager);
    ZRDefaultLAF editorLook;
    editorLook.mainColour = juce::Colour (0xff4a2f7b);
    editorLook.backgroundColour = juce::Colour (0xffe9e4d8);
    panel.setLookAndFeel (&editorLook);
    panel.setVisible (true);
    panel.setBounds (0, 0, 900, 648);
    panel.presetsList->listBox->selectRow (2);
    const auto image = paintFrame (panel);
    keepSnapshot (image, "library_panel_light");

    // Every row's texts take the look's main colour, the current row's too,
    // so none is lost on a light background.
    for (int row = 0; row < panel.presetsList->getNumRows(); ++row)
    {
        if (auto* item = panel.presetsList->getItemForRow (row))
        {
            EXPECT_EQ (item->nameLabel->findColour (juce::Label::textColourId), juce::Colour (0xff4a2f7b));
        }
    }

    const auto list = panel.presetsList->getBounds();
    EXPECT_EQ (image.getPixelAt (list.getX() - 1, list.getCentreY()), juce::Colour (0xffe9e4d8));
    panel.setLookAndFeel (nullptr);
}
} // namespace
