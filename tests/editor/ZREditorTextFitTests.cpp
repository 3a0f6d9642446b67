#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "core/ZRPopupController.h"
#include "core/ZRPopupType.h"
#include "core/ZRThreadPool.h"
#include "editor/ZRColoursBar.h"
#include "editor/ZREditor.h"
#include "editor/ZREditorLayout.h"
#include "editor/ZRMidiExportButton.h"
#include "editor/ZRPatternsComponent.h"
#include "engine/ZRLumenfoldModel.h"
#include "library/ZRLibraryManager.h"
#include "look/ZRLookManager.h"
#include "look/ZRTextFit.h"
#include "settings/HolderRig.h"
#include "settings/ZRSettingsPanel.h"
#include "support/Painting.h"
#include "support/XErrorTolerance.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"

#include <cmath>
#include <functional>
#include <set>

namespace
{
using lumenfold::test::runMessageLoopUntil;

// As long as a name that still fits the save dialog's field at the smallest
// size: 4 px at 467 x 420 (a longer one scrolls in the field).
const juce::String longPresetName = "A Rather Long Preset Name Of The Library";
const juce::String longAuthor = "Somebody With A Remarkably Long Author Name";

/** The words of a text, in order, whatever blanks and line feeds stand between them. */
juce::StringArray wordsOf (const juce::String& text)
{
    juce::StringArray words;
    words.addTokens (text, " \t\r\n", {});
    words.removeEmptyStrings();
    return words;
}

/** Everything wrong with one drawn text, or nothing. */
juce::String faultsOf (const ZRTextFit::Drawn& drawn)
{
    juce::StringArray faults;
    const auto& font = drawn.layout.font;
    const auto& lines = drawn.layout.lines;

    // The text is whole: the lines hold its words, in order, no word split.
    juce::StringArray lineWords;

    for (const auto& line : lines)
        lineWords.addArray (wordsOf (line));

    if (lineWords != wordsOf (drawn.text))
        faults.add ("lines \"" + lines.joinIntoString ("|") + "\" are not the text's words");

    const auto blockHeight = (float) lines.size() * font.getHeight();

    if (blockHeight > drawn.box.getHeight() + 0.01f)
        faults.add (juce::String (lines.size()) + " lines of " + juce::String (font.getHeight(), 2) + " px need " + juce::String (blockHeight, 2) + " px of " + juce::String (drawn.box.getHeight(), 2));

    for (const auto& line : lines)
    {
        const auto width = font.getStringWidthFloat (line);

        if (width > drawn.box.getWidth() + 0.01f)
            faults.add ("\"" + line + "\" needs " + juce::String (width, 2) + " px of " + juce::String (drawn.box.getWidth(), 2));
    }

    if (font.getHorizontalScale() < 0.79f)
        faults.add ("squeezed to " + juce::String (font.getHorizontalScale()));

    return faults.joinIntoString ("; ");
}

/** True when the component and every parent up to the top are visible and
    some of it lies inside each of them, so that a frame paints it. */
bool isDrawnWithin (juce::Component& component, juce::Component& top)
{
    auto shown = component.getLocalBounds();

    for (auto* c = &component; c != nullptr && c != &top; c = c->getParentComponent())
    {
        if (!c->isVisible() || shown.isEmpty())
            return false;

        auto* parent = c->getParentComponent();

        if (parent == nullptr)
            return false;

        shown = parent->getLocalArea (c, shown).getIntersection (parent->getLocalBounds());
    }

    return !shown.isEmpty();
}

/** The buttons whose text is never drawn: an icon button's names its image,
    the export button's is its name and a pattern slot's its number. Every
    other button shows its text, however it paints it. */
bool holdsTextItNeverDraws (juce::Button& button)
{
    return dynamic_cast<ZRButtonWithOneIconCustomColour*> (&button) != nullptr || dynamic_cast<ZRMidiExportButton*> (&button) != nullptr || dynamic_cast<ZRPatternsComponent::ZRPatternButton*> (&button) != nullptr;
}

/** The texts the framework's text components hold that must show: labels not
    being edited with a visible colour, and every button's text, whatever the
    button's class and however it paints it. */
void collectShownTexts (juce::Component& component, juce::Component& top, std::vector<std::pair<juce::String, juce::Component*>>& texts)
{
    if (!isDrawnWithin (component, top) && &component != &top)
        return;

    if (auto* label = dynamic_cast<juce::Label*> (&component))
    {
        if (!label->isBeingEdited() && label->getText().trim().isNotEmpty() && !label->findColour (juce::Label::textColourId).isTransparent())
            texts.emplace_back (label->getText(), label);
    }
    else if (auto* button = dynamic_cast<juce::Button*> (&component))
    {
        if (button->getButtonText().trim().isNotEmpty() && !holdsTextItNeverDraws (*button))
            texts.emplace_back (button->getButtonText(), button);
    }

    for (auto* child : component.getChildren())
        collectShownTexts (*child, top, texts);
}

/** Read-only and placeholder-free text boxes hold their own text; it must
    show whole in them too. */
void checkTextEditors (juce::Component& component, juce::Component& top, const juce::String& where)
{
    if (!isDrawnWithin (component, top) && &component != &top)
        return;

    if (auto* editor = dynamic_cast<juce::TextEditor*> (&component))
    {
        if (editor->getText().isNotEmpty())
        {
            const auto border = editor->getBorder();
            const auto viewWidth = editor->getWidth() - border.getLeftAndRight();
            const auto viewHeight = editor->getHeight() - border.getTopAndBottom();

            if (editor->isMultiLine())
            {
                // The box's own layout: wider or taller than its view only when it would scroll.
                EXPECT_LE (editor->getTextWidth(), viewWidth) << where << ": text box \"" << editor->getText() << "\" is too wide";
                EXPECT_LE (editor->getTextHeight(), viewHeight) << where << ": text box \"" << editor->getText() << "\" is too tall";

                // And where it is drawn: every line inside the box's view.
                const auto view = border.subtractedFrom (editor->getLocalBounds());
                const auto drawn = editor->getTextBounds ({0, editor->getTotalNumChars()}).getBounds();
                EXPECT_TRUE (view.contains (drawn)) << where << ": text box \"" << editor->getText() << "\" draws in "
                                                    << drawn.toString() << " outside " << view.toString();
            }
            else
            {
                // A one-line field holds its text wider than the view to scroll it;
                // its text at the field's font must fit the view.
                const auto width = editor->getFont().getStringWidthFloat (editor->getText());
                EXPECT_LE (width, (float) viewWidth) << where << ": field \"" << editor->getText() << "\" is too wide";
            }
        }
    }

    for (auto* child : component.getChildren())
        checkTextEditors (*child, top, where);
}

/** The component painted on its own, in its own bounds. */
juce::Image paintAlone (juce::Component& component)
{
    auto image = lumenfold::test::blankImage (component.getWidth(), component.getHeight());
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

/** Paints a label or button on its own twice, the second time with every line
    of text covered in a probe colour, and checks that the whole of each cover
    shows: a line may fit the box its text was given and still be cut by a clip
    the component sets itself, such as a button's face inside its edge. */
void checkNothingOfItsTextIsCut (juce::Component& component, const juce::String& where)
{
    const auto plain = paintAlone (component);

    ZRTextFit::Recorder recorder;
    recorder.probeColour = juce::Colours::magenta;
    const auto probed = paintAlone (component);

    for (const auto& drawn : recorder.drawn)
    {
        // The pixels wholly inside the lines: edge pixels are shared with what lies around.
        const auto left = (int) std::ceil (drawn.block.getX());
        const auto top = (int) std::ceil (drawn.block.getY());
        const auto right = (int) std::floor (drawn.block.getRight());
        const auto bottom = (int) std::floor (drawn.block.getBottom());
        int hidden = 0, total = 0;

        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
            {
                ++total;

                if (!probed.getBounds().contains (x, y) || probed.getPixelAt (x, y) == plain.getPixelAt (x, y))
                    ++hidden;
            }

        EXPECT_EQ (hidden, 0) << where << ": \"" << drawn.text << "\" of a " << typeid (component).name()
                              << ": " << hidden << " of the " << total << " pixels of its lines in "
                              << drawn.block.toString() << " do not show";
    }
}

/** Paints the component as one frame and checks every text drawn and every
    text a label or button holds. */
void checkEveryText (juce::Component& top, const juce::String& where)
{
    ZRTextFit::Recorder recorder;
    const auto image = lumenfold::test::paintFrame (top);
    lumenfold::test::keepSnapshot (image, "text-fit-" + where.replaceCharacters (" ×/", "_x_"));

    std::set<juce::String> drawnTexts;

    for (const auto& drawn : recorder.drawn)
    {
        drawnTexts.insert (drawn.text);
        const auto faults = faultsOf (drawn);
        EXPECT_TRUE (faults.isEmpty()) << where << ": \"" << drawn.text << "\" in "
                                       << drawn.box.toString() << ": " << faults;
    }

    std::vector<std::pair<juce::String, juce::Component*>> shown;
    collectShownTexts (top, top, shown);

    for (const auto& [text, component] : shown)
    {
        EXPECT_EQ (drawnTexts.count (text), 1u) << where << ": \"" << text << "\" of a "
                                                << typeid (*component).name() << " was not set through the text fit";
        checkNothingOfItsTextIsCut (*component, where);
    }

    checkTextEditors (top, top, where);
}

//==============================================================================
/** The standalone editor with a long preset name in the library. */
struct WalkRig
{
    WalkRig()
    {
        lumenfold::test::tolerateXErrors();
        auto& library = manager().getLibraryManager();
        library.savePreset (longPresetName, longAuthor);
        lumenfold::test::runMessageLoopUntil ([this]
                                              { return manager().getThreadPool().getNumJobs() == 0; },
                                              10000);
        lumenfold::test::drainMessageQueue();
        library.setCurrentPresetName (longPresetName);
        library.updatePresetList();
        lumenfold::test::runMessageLoopUntil ([this]
                                              { return manager().getThreadPool().getNumJobs() == 0; },
                                              10000);
        lumenfold::test::drainMessageQueue();
    }

    ZRManager& manager() { return holder.manager(); }
    ZREditor& editor() { return dynamic_cast<ZREditor&> (holder.holder->getEditor()); }

    static juce::Array<juce::MidiDeviceInfo> inputs()
    {
        juce::Array<juce::MidiDeviceInfo> devices;
        devices.add ({"A MIDI Keyboard With A Long Name Of Its Own", "in-1"});
        devices.add ({"Controller", "in-2"});
        return devices;
    }

    /** The standalone host, so the settings window has its device blocks. */
    lumenfold::test::HolderRig holder{inputs()};
};

struct Scene
{
    juce::String name;
    std::function<void (WalkRig&)> open;
    std::function<void (WalkRig&)> close;
};

/** A popup of each kind that carries text, with texts as long as they come. */
std::vector<Scene> popupScenes()
{
    const juce::String fourPaths = "/home/someone/Music/Presets/Imported/First Long Preset Name.lumfold\n"
                                   "/home/someone/Music/Presets/Imported/Second Long Preset Name.lumfold\n"
                                   "/home/someone/Music/Presets/Imported/Third Long Preset Name.lumfold\n"
                                   "/home/someone/Music/Presets/Imported/Fourth Long Preset Name.lumfold";

    std::vector<Scene> scenes;

    const auto kindText = [&] (ZRPopupType kind) -> juce::String
    {
        switch (kind)
        {
            case ZRPopupType::confirmReplacePresets:
                return fourPaths;
            case ZRPopupType::confirmMoveToTrash:
            case ZRPopupType::confirmOverwritePreset:
            case ZRPopupType::failedLoadingPreset:
            case ZRPopupType::failedSavingPreset:
            case ZRPopupType::failedExportingNamedPresets:
                return longPresetName;
            case ZRPopupType::newVersionAvailable:
                return "9.9.9";
            default:
                return "Some text";
        }
    };

    static double progress = 0.5;

    for (int k = 0; k <= (int) ZRPopupType::failedInstallingExpansionPresets; ++k)
    {
        const auto kind = (ZRPopupType) k;
        const auto text = kindText (kind);
        scenes.push_back ({"popup " + juce::String (k),
                           [kind, text] (WalkRig& w)
                           {
                               // Off screen the overlay holds the popup back; it shows as it would on screen.
                               auto& popups = w.manager().getPopupController();
                               popups.add (kind, text, {}, &progress);
                               popups.resized();
                               popups.setVisible (true);
                               ASSERT_NE (popups.getTopPopup(), nullptr);
                           },
                           [kind] (WalkRig& w)
                           {
                               auto& popups = w.manager().getPopupController();
                               popups.closePopupsOfType (kind);
                               lumenfold::test::drainMessageQueue();
                               popups.setVisible (false);
                           }});
    }

    return scenes;
}

/** The settings window with each text its update button and alerts toggle
    can show. */
std::vector<Scene> settingsScenes()
{
    return {
        {"settings",
         [] (WalkRig& w)
         { w.manager().setShowSettingsPanel (true); },
         [] (WalkRig& w)
         { w.manager().setShowSettingsPanel (false); }},
        {"settings with alerts off",
         [] (WalkRig& w)
         { w.manager().setUpdateAlertActive (false); w.manager().setShowSettingsPanel (true); },
         [] (WalkRig& w)
         { w.manager().setShowSettingsPanel (false); w.manager().setUpdateAlertActive (true); }},
        {"settings when up to date",
         [] (WalkRig& w)
         { w.manager().versionIsUptoDate = true; w.manager().setShowSettingsPanel (true); w.editor().getSettingsPanel().versionIsUptoDateChanged (true); },
         [] (WalkRig& w)
         { w.manager().setShowSettingsPanel (false); w.manager().versionIsUptoDate = false; w.editor().getSettingsPanel().versionIsUptoDateChanged (false); }},
    };
}

std::vector<Scene> allScenes()
{
    std::vector<Scene> scenes = {
        {"main panel", [] (WalkRig&) {}, [] (WalkRig&) {}},
        {"look bar",
         [] (WalkRig& w)
         { w.manager().setShowLookBar (true); },
         [] (WalkRig& w)
         { w.manager().setShowLookBar (false); }},
        {"library",
         [] (WalkRig& w)
         { w.manager().setShowLibraryPanel (true); },
         [] (WalkRig& w)
         { w.manager().setShowLibraryPanel (false); }},
        {"save dialog",
         [] (WalkRig& w)
         { w.manager().setShowSavePresetPanel (true); },
         [] (WalkRig& w)
         { w.manager().setShowSavePresetPanel (false); }},
        {"info card",
         [] (WalkRig& w)
         { w.manager().setShowInfoPanel (true); },
         [] (WalkRig& w)
         { w.manager().setShowInfoPanel (false); }},
        {"keyboard",
         [] (WalkRig& w)
         { w.manager().getModel().setKeyboardModeActive (true, false); lumenfold::test::drainMessageQueue(); },
         [] (WalkRig& w)
         { w.manager().getModel().setKeyboardModeActive (false, false); lumenfold::test::drainMessageQueue(); }},
        {"sound selector",
         [] (WalkRig& w)
         { w.manager().setShowSamplePanel (true); },
         [] (WalkRig& w)
         { w.manager().setShowSamplePanel (false); }},
        {"control mode",
         [] (WalkRig& w)
         { w.manager().setControlMode (ZRControlMode::control); },
         [] (WalkRig& w)
         { w.manager().setControlMode (ZRControlMode::global); }},
        {"spectator mode",
         [] (WalkRig& w)
         { w.manager().getLookManager().setSpectatorMode (true); },
         [] (WalkRig& w)
         { w.manager().getLookManager().setSpectatorMode (false); }},
        {"bypass",
         [] (WalkRig& w)
         { w.manager().setBypassActive (true); },
         [] (WalkRig& w)
         { w.manager().setBypassActive (false); }},
    };

    for (auto& scene : settingsScenes())
        scenes.push_back (scene);

    for (auto& scene : popupScenes())
        scenes.push_back (scene);

    return scenes;
}

/** The smallest, default and largest sizes where the display is 1400 px high,
    and the largest on a 1366 x 768 laptop screen, which is also where the
    default size is fitted there: the window's limits follow the display. */
const ZREditorLayout::Limits laptop = ZREditorLayout::limitsForUserAreaHeight (768);

const juce::Point<int> editorSizes[] = {{467, 420},
                                        {ZREditorLayout::defaultWidth, ZREditorLayout::defaultHeight},
                                        {1400, 1260},
                                        {laptop.maximumWidth, laptop.maximumHeight}};

juce::String sizeName (juce::Point<int> size)
{
    return juce::String (size.x) + "x" + juce::String (size.y);
}
} // namespace

//==============================================================================
TEST (EditorTextFit, EveryTextOfEveryPanelAndPopupReadsWholeAtTheSmallestDefaultAndLargestSize)
{
    WalkRig walk;
    const auto scenes = allScenes();

    for (const auto size : editorSizes)
    {
        walk.editor().setSize (size.x, size.y);

        for (const auto& scene : scenes)
        {
            scene.open (walk);
            walk.editor().resized();
            checkEveryText (walk.editor(), scene.name + " at " + sizeName (size));
            scene.close (walk);
        }
    }
}

TEST (EditorTextFit, TheColourPickerReadsWholeAtEverySize)
{
    if (!lumenfold::test::hasDisplay())
        GTEST_SKIP() << "needs a display (run the tests under xvfb-run)";

    WalkRig walk;
    walk.manager().setShowLookBar (true);

    for (const auto size : editorSizes)
    {
        walk.editor().setSize (size.x, size.y);

        auto* bar = &walk.editor().getColoursBar();
        bar->showColourComponent (mainDestination);
        ASSERT_TRUE (runMessageLoopUntil ([bar]
                                          { return bar->getCallOutBox() != nullptr; }));

        checkEveryText (*bar->getCallOutBox(), "colour picker at " + sizeName (size));
        bar->getCallOutBox()->dismiss();
        runMessageLoopUntil ([bar]
                             { return bar->getCallOutBox() == nullptr; });
    }
}

// On a laptop screen the window goes down to 255 x 230, where most texts are
// too small to read; the settings window's two buttons still hold each of
// their texts whole inside their faces, from there to the largest size.
TEST (EditorTextFit, TheSettingsButtonsHoldEachOfTheirTextsWholeAtEveryLaptopSize)
{
    WalkRig walk;
    const juce::Point<int> sizes[] = {{laptop.minimumWidth, laptop.minimumHeight},
                                      {698, 628},
                                      {laptop.maximumWidth, laptop.maximumHeight}};

    for (const auto size : sizes)
    {
        walk.editor().setSize (size.x, size.y);

        for (const auto& scene : settingsScenes())
        {
            scene.open (walk);
            walk.editor().resized();
            auto& panel = walk.editor().getSettingsPanel();
            const auto where = scene.name + " at " + sizeName (size);

            for (auto* button : {&panel.getUpdateButton(), &panel.getAlertsButton()})
            {
                ZRTextFit::Recorder recorder;
                lumenfold::test::paintFrame (*button);
                ASSERT_EQ (recorder.drawn.size(), 1u) << where;
                EXPECT_EQ (recorder.drawn.front().text, button->getButtonText()) << where;
                EXPECT_EQ (faultsOf (recorder.drawn.front()), "") << where;
                checkNothingOfItsTextIsCut (*button, where);
            }

            scene.close (walk);
        }
    }
}
