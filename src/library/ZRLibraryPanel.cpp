/*
 * Builds the presets panel, places its child components as fractions of the panel's own size and
 * paints the background and frame behind them. User actions leave through callbacks to the library
 * manager or the main manager. Changes come back as listener calls: a changed preset list runs the
 * layout again, and a changed colour scheme is copied into the panel's two colours, handed to the
 * tinted children and repainted. Painting takes the frame from the bounds the layout set. The
 * import button at the end draws itself from a single tint and its hover and press state.
 */
#include "library/ZRLibraryPanel.h"

#include "core/ZRManager.h"
#include "library/ZRPresetAttributesRow.h"
#include "library/ZRPresetsList.h"
#include "library/ZRSearchBox.h"
#include "look/ZRFonts.h"
#include "look/ZRTextFit.h"
#include "widgets/ZRButtonWithOneIconCustomColour.h"

namespace
{
// Rounds instead of truncating: 54.8 becomes 55, where a plain cast to int would give 54.
int nearestPixel (float value) noexcept { return juce::roundToInt (value); }
} // namespace

ZRLibraryPanel::ZRLibraryPanel (ZRManager& owner)
    : manager (owner)
    , library (owner.getLibraryManager())
{
    // An opaque component must cover its whole area itself, as JUCE does not draw what lies behind
    // it. The fillAll in paint and the full alpha set in colourWasUpdated keep that promise.
    setOpaque (true);

    searchBox = std::make_unique<ZRSearchBox>();

    // A panel built again (a host re-created the editor) shows the text the
    // list is still filtered by.
    searchBox->setText (library.searchFilterText);
    // Connected after the stored text is put in, so restoring that text does not pass through this
    // callback as a new search.
    searchBox->onSearchTextChanged = [this] (juce::String text)
    { library.setSearchFilterText (text); };
    addAndMakeVisible (*searchBox);

    closeButton = std::make_unique<ZRButtonWithOneIconCustomColour> ("close");
    closeButton->iconInsetPercent = 35.0f;
    closeButton->onClick = [this]
    { manager.setShowLibraryPanel (false); };
    addAndMakeVisible (*closeButton);

    attributesRow = std::make_unique<ZRPresetAttributesRow> (manager);
    addAndMakeVisible (*attributesRow);

    presetsList = std::make_unique<ZRPresetsList> (manager);
    addAndMakeVisible (*presetsList);

    importButton = std::make_unique<ZRImportButton>();
    // The top-level component is looked up at the click, since the panel has no parent yet while
    // it is being constructed.
    importButton->onClick = [this]
    { library.openImportPresetsDialog (getTopLevelComponent()); };
    addAndMakeVisible (*importButton);

    // Registered only once every child exists: the listener callbacks reach resized and
    // colourWasUpdated, which use the children without a null check.
    library.listeners.add (this);
    manager.getLookManager().listeners.add (this);
    colourWasUpdated();
}

ZRLibraryPanel::~ZRLibraryPanel()
{
    // Both registrations end before the children go, so no library or colour change can call into
    // a panel whose pointers are already null.
    manager.getLookManager().listeners.remove (this);
    library.listeners.remove (this);

    importButton = nullptr;
    presetsList = nullptr;
    attributesRow = nullptr;
    searchBox = nullptr;
    closeButton = nullptr;
}

//==============================================================================
void ZRLibraryPanel::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // The height sets both sides, so the button stays square: 55 px in a panel 600 high. Its x
    // position follows the width.
    const auto closeSide = juce::jmax (0, nearestPixel (0.0913084f * h));
    closeButton->setBounds (nearestPixel (0.936169f * w), 0, closeSide, closeSide);

    const auto searchWidth = nearestPixel (0.28f * w);
    searchBox->setBounds ((getWidth() - searchWidth) / 2, nearestPixel (0.0473832f * h), searchWidth, nearestPixel (0.0539252f * h));

    // What is left after the margins and the top band is shared by header and list. In a 1000 by
    // 600 panel 35 px go at each side, 17 at top and bottom and 72 more at the top, so the header
    // starts at y 89 and is 29 high, and the list runs from 118 to 583. Each cut is capped at what
    // remains, so a tiny panel gives empty areas.
    auto content = getLocalBounds();
    content.removeFromLeft (juce::jmin (content.getWidth(), nearestPixel (0.0352336f * w)));
    content.removeFromRight (juce::jmin (content.getWidth(), nearestPixel (0.0352336f * w)));
    content.removeFromTop (juce::jmin (content.getHeight(), nearestPixel (0.027757f * h)));
    content.removeFromBottom (juce::jmin (content.getHeight(), nearestPixel (0.027757f * h)));
    content.removeFromTop (juce::jmin (content.getHeight(), nearestPixel (0.12f * h)));

    auto header = content.removeFromTop (juce::jmin (content.getHeight(), nearestPixel (0.048f * h)));
    // Counts the filtered presets, not all of them. At a width of 1000, 11 presets leave the
    // header at 930 px and 12 narrow it to 920.
    const auto scrollBarAllowance = (int) library.filteredPresets.size() >= presetsNeedingScrollBar ? nearestPixel (0.01f * w) : 0;
    header.removeFromRight (juce::jmin (header.getWidth(), scrollBarAllowance));
    attributesRow->setBounds (header);

    presetsList->setBounds (content);

    // After the list has chosen its own row height: rows as high as the header.
    presetsList->listBox->setRowHeight (juce::jmax (1, attributesRow->getHeight()));
    presetsList->listBox->updateContent();

    // Sits between its neighbours at any width: the search box ends near 0.64 of it, this button
    // spans 0.71 to about 0.86, and the close button starts near 0.94.
    importButton->setBounds (nearestPixel (0.71f * w), nearestPixel (0.0585981f * h), nearestPixel (0.152617f * w), nearestPixel (0.0371028f * h));
}

void ZRLibraryPanel::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto r = 0.007f * w;

    g.fillAll (backgroundColour);

    juce::Path face;
    face.addRoundedRectangle (0.0f, 0.0f, w, h, r);

    const auto frameColour = mainColour.interpolatedWith (backgroundColour, 0.8f);

    {
        // The rounded clip lasts for this block only; the header line after it is drawn without
        // it.
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (face);

        g.setGradientFill (juce::ColourGradient (mainColour.interpolatedWith (backgroundColour, 0.95f), 0.0f, 0.0f,
                                                 backgroundColour, 0.0f, h, false));
        g.fillPath (face);

        g.setColour (mainColour.interpolatedWith (backgroundColour, 0.45f));
        // The stroke is centred on the edge of the clipped shape, so only its inner half shows.
        g.strokePath (face, juce::PathStrokeType (0.5f));

        auto frame = presetsList->getBounds().toFloat().expanded (2.0f);
        // setTop keeps the bottom edge, so the frame grows upwards from the list to take in the
        // header. With the header at y 89 it begins at 91.5 after the next trim.
        frame.setTop ((float) attributesRow->getY());
        frame.removeFromTop (2.5f);

        g.setColour (backgroundColour);
        g.fillRoundedRectangle (frame, r);
        g.setColour (frameColour);
        g.drawRoundedRectangle (frame, r, 0.5f);
    }

    g.setColour (frameColour);
    g.fillRect (attributesRow->getX(), attributesRow->getBottom() - 1, attributesRow->getWidth(), 1);
}

//==============================================================================
void ZRLibraryPanel::presetsListWasChanged()
{
    // A hidden panel is laid out when it is shown again.
    if (isVisible())
        resized();
}

void ZRLibraryPanel::visibilityChanged()
{
    // The sort header's width follows the number of presets, which a hidden
    // panel did not follow.
    if (isVisible())
        resized();
}

void ZRLibraryPanel::colourWasUpdated()
{
    auto& look = manager.getLookManager();
    // Alpha is forced to full because the panel is declared opaque; a translucent theme colour
    // would break that.
    backgroundColour = look.getColourForDestination (backgroundDestination).withAlpha ((juce::uint8) 0xff);
    mainColour = look.getColourForDestination (mainDestination).withAlpha ((juce::uint8) 0xff);

    closeButton->setMainColour (mainColour);
    searchBox->setMainColour (mainColour);
    importButton->setButtonColour (mainColour);
    repaint();
}

//==============================================================================
ZRLibraryPanel::ZRImportButton::ZRImportButton()
    : juce::Button ("IMPORT PRESETS")
    , icon (std::make_unique<ZRDrawableWithColour>())
{
    setButtonText ("IMPORT PRESETS");
    setMouseCursor (juce::MouseCursor::PointingHandCursor);

    icon->imageName = "import";
    // Needed for the first tint: setButtonColour returns early for an unchanged colour and would
    // leave the icon untinted if the theme matched the default.
    icon->updateColour (colour);
}

ZRLibraryPanel::ZRImportButton::~ZRImportButton() = default;

void ZRLibraryPanel::ZRImportButton::setButtonColour (juce::Colour newColour)
{
    if (newColour == colour)
        return;

    colour = newColour;
    icon->updateColour (colour);
    repaint();
}

void ZRLibraryPanel::ZRImportButton::mouseDown (const juce::MouseEvent& e)
{
    // Returning before the base class keeps juce::Button from entering its pressed state, so an
    // ignored press triggers no click.
    if (ZRButtonWithOneIconCustomColour::isContextClick (e))
        return;

    juce::Button::mouseDown (e);
}

void ZRLibraryPanel::ZRImportButton::mouseUp (const juce::MouseEvent& e)
{
    if (ZRButtonWithOneIconCustomColour::isContextClick (e))
        return;

    juce::Button::mouseUp (e);
}

void ZRLibraryPanel::ZRImportButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto r = 0.3f * h;

    juce::Path outline;
    outline.addRoundedRectangle (0.0f, 0.0f, w, h, r);
    // Clipping to the outline halves the 2 px stroke below to 1 px inside the edge.
    g.reduceClipRegion (outline);

    // Pressed is tested before highlighted, so it wins when both hold. The same order picks the
    // outline alpha and the opacity.
    g.setColour (colour.withAlpha ((juce::uint8) (down ? 0x1a : highlighted ? 0x14
                                                                            : 0x0d)));
    g.fillPath (outline);
    g.setColour (colour.withAlpha ((juce::uint8) (down ? 0x33 : highlighted ? 0x26
                                                                            : 0x1a)));
    g.strokePath (outline, juce::PathStrokeType (2.0f));

    const auto opacity = down ? 1.0f : highlighted ? 0.8f
                                                   : 0.6f;
    auto textArea = juce::Rectangle<float> (0.0f, 0.0f, w, h);

    if (icon->drawable != nullptr)
    {
        const auto iconArea = textArea.removeFromLeft (juce::jmin (w, 1.1f * h));
        const auto target = iconArea.reduced (0.278224f * h);

        // A button narrower than about 0.56 of its height leaves no room within the insets, and
        // the icon is skipped.
        if (!target.isEmpty())
            icon->drawable->drawWithin (g, target, juce::RectanglePlacement::centred, opacity);
    }

    const auto separator = juce::jmin (1.0f, textArea.getWidth());
    g.setColour (colour.withAlpha ((juce::uint8) (highlighted ? 0x66 : 0x4c)));
    g.fillRect (juce::Rectangle<float> (textArea.getX(), 0.15f * h, separator, 0.7f * h));

    textArea.removeFromLeft (separator);
    textArea.removeFromLeft (juce::jmin (0.2f * h, textArea.getWidth()));
    textArea = textArea.withX (textArea.getX() + 0.0296262f * textArea.getWidth());

    // The label shares the icon's opacity, converted to a byte: 0.6 at rest gives 153.
    g.setColour (colour.withAlpha ((juce::uint8) juce::roundToInt (opacity * 255.0f)));
    ZRTextFit::draw (g, getButtonText(), ZRFonts::bold (0.45f * h), textArea, juce::Justification::centredLeft);
}
