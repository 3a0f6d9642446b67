#pragma once

#include <JuceHeader.h>

#include <memory>

#include "core/ZRManager.h"
#include "look/ZRLabelLAF.h"
#include "midi/ZRMidiManager.h"

class QDStandaloneHolder;

//==============================================================================
/**
    The "MIDI INPUT" block of the standalone application's settings window: a
    title over one row per MIDI input of the MIDI manager's list, a dot marking
    each input that is on. A click on a row, with any button or modifier,
    switches that input through the holder, which connects it to (or cuts it
    from) the processor player's collector.

    Which inputs are on belongs to the holder's device manager; the block keeps
    no copy of it nor of the device list. Until the holder hands itself over the
    rows are blank and clicks do nothing, though the row count already follows
    the MIDI manager's list.
*/
class ZRMidiInputComponent : public juce::Component,
                             public ZRMidiManager::Listener
{
public:
    //==============================================================================
    /** The rows: one per entry of the MIDI manager's input list. */
    class MidiInputsListModel : public juce::ListBoxModel
    {
    public:
        MidiInputsListModel (ZRMidiInputComponent& owner, ZRMidiManager& midiManager);

        int getNumRows() override;

        /** The dot (inputs that are on) and the name; the selection is not shown. */
        void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected) override;

        /** Switches the row's input, whatever the button. */
        void listBoxItemClicked (int row, const juce::MouseEvent& e) override;

    private:
        ZRMidiInputComponent& owner;
        ZRMidiManager& midiManager;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiInputsListModel)
    };

    //==============================================================================
    explicit ZRMidiInputComponent (ZRManager& manager);
    ~ZRMidiInputComponent() override;

    /** Called by the holder once the editor exists; not owned, and it must
        outlive this block or be set back to null. */
    void setHolder (QDStandaloneHolder* holder);
    QDStandaloneHolder* getHolder() const noexcept { return holder; }

    void midiInputsUpdated() override;
    void midiConnectionsUpdated() override;

    /** Takes the look's colours (made opaque) for the title, the list's outline
        and its tinted background. */
    void setColours (juce::Colour background, juce::Colour main);

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::ListBox& getInputsList() noexcept { return *inputsList; }
    juce::Label& getTitleLabel() noexcept { return *titleLabel; }
    juce::Colour getMainColour() const noexcept { return mainColour; }

    /** Alpha of the main colour over the list's background. */
    static constexpr juce::uint8 listTintAlpha = 0x0D;

private:
    juce::Colour backgroundColour{ZRColours::background};
    juce::Colour mainColour{ZRColours::mainColour};
    ZRManager& manager;
    ZRMidiManager& midiManager;
    QDStandaloneHolder* holder = nullptr;
    ZRLabelLAF labelLAF;
    std::unique_ptr<juce::Label> titleLabel;
    std::unique_ptr<MidiInputsListModel> listModel;
    std::unique_ptr<juce::ListBox> inputsList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRMidiInputComponent)
};
