/*
 * Drives the parameter context menu on a real display, with the editor in its own desktop window.
 * A rig opens the editor, puts two extra controls on its main panel and takes the focus. A test
 * then opens a menu by mouse, panel callback or direct call, and finds the header and rows by
 * walking the window's visible components. Menus open, close and deliver their choice through the
 * message loop, so the tests wait for a condition or drain the queue before they look. Without a
 * display or the focus they skip.
 */
#include <gtest/gtest.h>

#include "ParameterMenuRig.h"
#include "TestHelpers.h"
#include "editor/ZRControlCenterPanel.h"
#include "editor/ZRInfoMidiLabelComponent.h"
#include "editor/ZRMainPanel.h"
#include "editor/ZRControlBottomPanel.h"
#include "settings/ZRSettingsPanel.h"
#include "settings/ZRMidiOutputComponent.h"
#include "widgets/ZRLFSliderComponent.h"
#include "support/DesktopWindow.h"

#include <cstdlib>
#include <optional>

// The context menu as a user meets it: a right click on a widget of the editor
// on a real (virtual) display opens the menu inside the editor's window.

namespace
{
using lumenfold::test::drainMessageQueue;
using lumenfold::test::ParameterMenuRig;
using lumenfold::test::runMessageLoopUntil;

// Searches depth first and tests a child before its descendants; the parent passed in is not
// tested itself. Returns null when nothing matches, which the tests read as "this menu is closed".
juce::Component* findShowing (juce::Component& parent, const std::function<bool (juce::Component&)>& match)
{
    for (auto* child : parent.getChildren())
    {
        // isShowing needs the whole chain of parents to be visible as well, so a part inside a
        // hidden panel does not count as found.
        if (child->isShowing() && match (*child))
            return child;

        if (auto* found = findShowing (*child, match))
            return found;
    }

    return nullptr;
}

/** The editor in a desktop window of its own, in front and holding the focus
    (an open menu closes itself when the application loses it), with a slider
    widget placed on the main panel as its panel places them. */
struct MenuOnScreenRig : public ParameterMenuRig, public lumenfold::test::DesktopWindow
{
    MenuOnScreenRig()
    {
        auto& editor = openEditor();
        window.addAndMakeVisible (editor);
        editor.setTopLeftPosition (0, 0);

        // The widget and the knob both stand for the same parameter, so either one leads to the
        // menu titled "LOOP LENGTH".
        slider.addSliderIdAndToolTip ("Loop_Length");
        mainPanel().addAndMakeVisible (slider);
        slider.setBounds (40, 40, 240, 44);

        knob.setComponentID ("Loop_Length");
        knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        mainPanel().addAndMakeVisible (knob);
        knob.setBounds (320, 40, 60, 60);

        show ({ 100, 100, editor.getWidth(), editor.getHeight() });
        // A constructor cannot skip a test, so the outcome is kept in a field for
        // SKIP_WITHOUT_FOCUS to read.
        focused = bringToFront();
    }

    // Order matters: open menus are dismissed and the queue drained while the controls and the
    // editor still exist. The two controls are members of this rig, so they leave their parent
    // before the editor goes. The parent is looked up and may be null, because one test moves the
    // slider to the window and closes the editor itself.
    ~MenuOnScreenRig()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        drainMessageQueue (50);
        for (auto* part : {(juce::Component*) &slider, (juce::Component*) &knob})
            if (auto* parent = part->getParentComponent())
                parent->removeChildComponent (part);

        closeEditor();
    }

    ZRMainPanel& mainPanel() { return editor->getControlCenterPanel().getMainPanel(); }

    /** The menu's header row, while a menu with that title is showing. */
    juce::Component* header (const juce::String& title)
    {
        return findShowing (window, [&] (juce::Component& c) { return c.getName() == title; });
    }

    bool waitForHeader (const juce::String& title)
    {
        return runMessageLoopUntil ([&] { return header (title) != nullptr; }, 10000);
    }

    /** A row of the open menu by its text, as accessibility reads it. */
    juce::Component* item (const juce::String& text)
    {
        // The role check keeps out other components with the same text. Titles are compared in
        // full, so the "(ACTIVE)" and "(NO ACTIVE)" forms of a row are told apart.
        return findShowing (window, [&] (juce::Component& c)
                            {
                                auto* handler = c.getAccessibilityHandler();
                                return handler != nullptr && handler->getRole() == juce::AccessibilityRole::menuItem
                                    && handler->getTitle() == text; });
    }

    // Returns false when the row is absent or has no handler. True says that the action was
    // invoked, not that its effect has arrived, so callers then wait on the result.
    bool press (const juce::String& text)
    {
        if (auto* row = item (text))
            if (auto* handler = row->getAccessibilityHandler())
                return handler->getActions().invoke (juce::AccessibilityActionType::press);

        return false;
    }

    void click (juce::Component& target, juce::ModifierKeys mods) { mouse.click (target, mods); }

    void send (juce::Point<float> at, juce::ModifierKeys mods) { mouse.send (at, mods); }

    ZRLFSliderComponent slider { false, false, true, false };
    juce::Slider knob;
    bool focused = false;
};

// Declares the rig in the test's own scope, so it has to stand as a plain statement at the top of
// the test body. DISPLAY is checked before the rig is built, because building it already opens a
// window. The last line has no semicolon; the caller supplies it.
#define SKIP_WITHOUT_FOCUS(rig)                                                         \
    if (std::getenv ("DISPLAY") == nullptr)                                             \
        GTEST_SKIP() << "needs a display (run the tests under xvfb-run)";               \
    MenuOnScreenRig rig;                                                                \
    if (! rig.focused)                                                                  \
        GTEST_SKIP() << "the shared display never gave this process the focus"

//==============================================================================
TEST (ParameterMenuDisplay, ARightClickOnAControlOfTheControlCentreOpensItsMenuInsideTheEditorDisplay)
{
    SKIP_WITHOUT_FOCUS (rig);

    // A control of the control centre that takes the click itself reaches the
    // editor's own road.
    rig.click (rig.knob, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    ASSERT_TRUE (rig.waitForHeader ("LOOP LENGTH")) << "no menu";

    for (const auto* text : {"RESET VALUE", "LEARN MIDI ASSIGNMENT", "ADD TO GLOBAL RANDOMIZATION",
                             "KEEP ON PRESET SWITCH (NO ACTIVE)"})
    {
        auto* row = rig.item (text);
        ASSERT_NE (row, nullptr) << text;
        EXPECT_EQ (row->getHeight(), 35) << "the menu's look draws every item 35 high";
        EXPECT_TRUE (rig.window.isParentOf (row)) << "drawn inside the editor's window";
    }

    // The chosen item reaches the handler once the menu closes.
    ASSERT_TRUE (rig.press ("KEEP ON PRESET SWITCH (NO ACTIVE)"));
    ASSERT_TRUE (runMessageLoopUntil ([&] { return rig.keepList().contains ("Loop_Length"); }));
    EXPECT_TRUE (runMessageLoopUntil ([&] { return rig.header ("LOOP LENGTH") == nullptr; }));

    // A ctrl-click opens it too, now with the tick.
    rig.click (rig.knob, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
    ASSERT_TRUE (rig.waitForHeader ("LOOP LENGTH"));
    EXPECT_NE (rig.item ("KEEP ON PRESET SWITCH (ACTIVE)"), nullptr);

    // A plain click opens nothing.
    juce::PopupMenu::dismissAllActiveMenus();
    // The old menu has to be gone before the plain click, or its header would be taken for a newly
    // opened menu.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return rig.header ("LOOP LENGTH") == nullptr; }));
    rig.click (rig.knob, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    // Nothing signals that a menu did not open, so the loop runs for a fixed time before the
    // check.
    drainMessageQueue (100);
    EXPECT_EQ (rig.header ("LOOP LENGTH"), nullptr);
}

TEST (ParameterMenuDisplay, ThePanelsCallbacksOpenTheMenuOfTheControlTheyNameDisplay)
{
    SKIP_WITHOUT_FOCUS (rig);

    // What the main panel's hit test passes for a right click on a slider widget.
    ASSERT_TRUE (rig.mainPanel().onShowPopupForComponent);
    // The same slider is the target of all three callbacks here, so the title that appears can
    // only follow from the identifier passed in.
    rig.mainPanel().onShowPopupForComponent ("Loop_Length", rig.slider.slider.get());
    ASSERT_TRUE (rig.waitForHeader ("LOOP LENGTH"));
    EXPECT_NE (rig.item ("RESET VALUE"), nullptr);

    auto& bottom = rig.editor->getControlBottomPanel();
    ASSERT_TRUE (bottom.onShowPopupForComponent);
    bottom.onShowPopupForComponent ("Probability", rig.slider.slider.get());
    ASSERT_TRUE (rig.waitForHeader ("PROBABILITY"));
    EXPECT_TRUE (runMessageLoopUntil ([&] { return rig.header ("LOOP LENGTH") == nullptr; }));

    auto& midiOutput = rig.editor->getSettingsPanel().getMidiOutputComponent();
    ASSERT_TRUE (midiOutput.onShowPopupForComponent);
    midiOutput.onShowPopupForComponent ("triggerBar_MidiChannel_2", rig.slider.slider.get());
    // The title is the identifier in capitals with its underscores turned into spaces:
    // "triggerBar_MidiChannel_2" gives "TRIGGERBAR MIDICHANNEL 2".
    ASSERT_TRUE (rig.waitForHeader ("TRIGGERBAR MIDICHANNEL 2"));
    EXPECT_NE (rig.item ("RESET VALUE"), nullptr);
}

TEST (ParameterMenuDisplay, ARightClickOnTheValueOfAMainPanelSliderOpensItsMenuDisplay)
{
    SKIP_WITHOUT_FOCUS (rig);

    // The panel's own slider widget, not a stand-in: its value text and
    // arrows cover the inner slider, so the click travels the panel's road.
    ZRLFSliderComponent* widget = nullptr;
    // The rig's own slider widget is a child of this panel too, so the type alone does not settle
    // it; the inner slider's ID picks the right one.
    for (auto* candidate : rig.mainPanel().getChildren())
        if (auto* sliderWidget = dynamic_cast<ZRLFSliderComponent*> (candidate))
            if (sliderWidget->slider->getComponentID() == "Probability")
                widget = sliderWidget;

    ASSERT_NE (widget, nullptr);
    auto& probability = *widget;
    ASSERT_TRUE (probability.isShowing());

    // The bounds are in the widget's coordinates, so their centre is converted to the window's
    // before it is sent as a mouse position.
    const auto valueCentre = rig.window.getLocalPoint (&probability, probability.getSliderBounds().getCentre()).toFloat();
    const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);
    // Three events make the click: a move with no button held, the press, and the release. The
    // first one brings the pointer over the value before the button goes down.
    rig.send (valueCentre, {});
    rig.send (valueCentre, right);
    rig.send (valueCentre, {});

    ASSERT_TRUE (rig.waitForHeader ("PROBABILITY")) << "no menu";
    EXPECT_NE (rig.item ("RESET VALUE"), nullptr);
    EXPECT_NE (rig.item ("LEARN MIDI ASSIGNMENT"), nullptr);
}

TEST (ParameterMenuDisplay, AnEmptyIdentifierLeavesAnOpenMenuOpenAndEveryOtherClosesItDisplay)
{
    SKIP_WITHOUT_FOCUS (rig);
    auto* target = rig.slider.slider.get();

    // Returns whether the header came up, so that each use can assert it. It is also called while
    // a menu is still open, as in the first round of the loop below.
    const auto open = [&]
    {
        rig.editor->showPopupForComponent ("Loop_Length", target);
        return rig.waitForHeader ("LOOP LENGTH");
    };

    ASSERT_TRUE (open());
    rig.editor->showPopupForComponent ("", target);
    // Closing takes effect through the queue, so it is run first; otherwise the header would still
    // be there even if a close were on its way.
    drainMessageQueue (100);
    EXPECT_NE (rig.header ("LOOP LENGTH"), nullptr) << "an empty identifier touches nothing";

    for (const auto* closing : {"Bypass", "Increment_Preset", "Decrement_Note_Collection", "MAINPANEL"})
    {
        ASSERT_TRUE (open()) << closing;
        rig.editor->showPopupForComponent (closing, target);
        EXPECT_TRUE (runMessageLoopUntil ([&] { return rig.header ("LOOP LENGTH") == nullptr; })) << closing;
        drainMessageQueue (50);
        // A vanished header could still leave a modal component behind. A count of zero shows that
        // the old menu has ended and that the closing identifier opened no menu of its own.
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0) << closing;
    }

    // A second menu replaces the first.
    ASSERT_TRUE (open());
    rig.editor->showPopupForComponent ("Undo", target);
    ASSERT_TRUE (rig.waitForHeader ("UNDO"));
    EXPECT_TRUE (runMessageLoopUntil ([&] { return rig.header ("LOOP LENGTH") == nullptr; }));
}

TEST (ParameterMenuDisplay, AMenuStillOpenWhenItsEditorIsDeletedActsOnTheManagerDisplay)
{
    SKIP_WITHOUT_FOCUS (rig);
    rig.editor->showPopupForComponent ("Loop_Length", rig.slider.slider.get());
    ASSERT_TRUE (rig.waitForHeader ("LOOP LENGTH"));

    // The slider has to change parents before closeEditor, so that it stays on screen while the
    // panel it was placed on goes away.
    rig.mainPanel().removeChildComponent (&rig.slider);
    rig.window.addAndMakeVisible (rig.slider); // the menu's target outlives the editor here
    rig.closeEditor();
    drainMessageQueue (100);

    // Both outcomes are accepted. If the menu went with its editor there is no row left to press,
    // so the rest does not apply.
    if (rig.header ("LOOP LENGTH") == nullptr)
        GTEST_SKIP() << "the menu closed with its editor";

    ASSERT_TRUE (rig.press ("ADD TO GLOBAL RANDOMIZATION"));
    EXPECT_TRUE (runMessageLoopUntil ([&] { return rig.randomList().contains ("Loop_Length"); }));
}

//==============================================================================
TEST (ParameterMenuDisplay, TheMenuAndTheStatusLineLookTheirPartDisplay)
{
    SKIP_WITHOUT_FOCUS (rig);
    rig.look().setColouForDestination (backgroundDestination, juce::Colour (0xff101418));
    rig.look().setColouForDestination (mainDestination, juce::Colour (0xffffb000));
    rig.setRandomList ({"Loop_Length"});
    // Starting a learn is what brings up the waiting label checked below. It is for another
    // parameter than the menu's, so the two do not mix.
    rig.mappings().learnMidiAssignment ("Number_Of_Arp_Notes");

    rig.editor->showPopupForComponent ("Loop_Length", rig.slider.slider.get());
    ASSERT_TRUE (rig.waitForHeader ("LOOP LENGTH"));
    drainMessageQueue (200);

    auto& line = rig.editor->getInfoMidiLabel();
    ASSERT_TRUE (line.isShowing());
    ASSERT_TRUE (line.getWaitingLabel().isShowing());

    // At scale 1 a pixel of the picture has the same coordinates as a point of the window, so the
    // areas computed below index it directly.
    const auto shot = rig.window.createComponentSnapshot (rig.window.getLocalBounds(), true, 1.0f);

    if (const auto* folder = std::getenv ("LUMENFOLD_SNAPSHOT_DIR"); folder != nullptr && *folder != 0)
    {
        // The file is deleted first because FileOutputStream appends to an existing one, which
        // would leave the old picture in front.
        juce::File file (juce::File (folder).getChildFile ("parameter_menu.png"));
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (shot, out);
    }

    // The menu is filled with the look's background and its text is in the main colour.
    auto* headerRow = rig.header ("LOOP LENGTH");
    // The bounds of the header's parent are relative to that parent's own parent, so the
    // conversion to window coordinates starts from there.
    const auto menuArea = rig.window.getLocalArea (headerRow->getParentComponent()->getParentComponent(),
                                                   headerRow->getParentComponent()->getBounds());
    // The main colour 0xffb000 has red 0xff and blue 0, so it passes both limits; the background
    // 0x101418 has red 0x10 and fails the first. Blended edge pixels may fall on either side,
    // hence a low minimum and no exact count.
    int mainPixels = 0;

    for (int y = menuArea.getY(); y < menuArea.getBottom(); ++y)
        for (int x = menuArea.getX(); x < menuArea.getRight(); ++x)
            if (shot.getPixelAt (x, y).getRed() > 0xc0 && shot.getPixelAt (x, y).getBlue() < 0x40)
                ++mainPixels;

    EXPECT_GT (mainPixels, 20) << "the header's text in the main colour";

    // The status line draws its text in its strip.
    const auto strip = rig.window.getLocalArea (&line, line.getLocalBounds());
    // The background's brightness is 0x18 / 0xff, about 0.09, far under the limit of 0.5, so plain
    // background is not counted as text.
    int textPixels = 0;

    for (int y = strip.getY(); y < strip.getBottom(); ++y)
        for (int x = strip.getX(); x < strip.getRight(); ++x)
            if (shot.getPixelAt (x, y).getBrightness() > 0.5f)
                ++textPixels;

    EXPECT_GT (textPixels, 50) << "the waiting text";
}
} // namespace
