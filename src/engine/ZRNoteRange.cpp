/*
 * Brings the model's note range to stored values through its own setters, comparing against its
 * current state first.
 */
#include "ZRNoteRange.h"

#include "engine/ZRLumenfoldModel.h"

void ZRNoteRange::restore (ZRLumenfoldModel& model, int minNote, int maxNote, bool linked)
{
    if ((minNote != model.getMinNote() || maxNote != model.getMaxNote()) && model.getLinkRangeNotesActive())
        model.setLinkRangeNotesActive (false, false);

    // From 20..40 to 50..70 the high end moves first, since 50 would pass 40; to 5..10 the low end
    // does.
    if (minNote > model.getMaxNote())
    {
        model.setMaxNote (maxNote, false);
        model.setMinNote (minNote, false);
    }
    else
    {
        if (minNote != model.getMinNote())
            model.setMinNote (minNote, false);
        if (maxNote != model.getMaxNote())
            model.setMaxNote (maxNote, false);
    }

    // Read afresh, as the link may have been dropped above.
    if (linked != model.getLinkRangeNotesActive())
        model.setLinkRangeNotesActive (linked, false);
}
