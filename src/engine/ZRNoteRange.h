#pragma once

class ZRLumenfoldModel;

/**
    Puts the note range back to stored ends and link, as undo and a state load do.

    While the range is linked, moving one end drags the other along, and even
    unlinked an end cannot pass the other one; set one end after the other and
    the first would be undone by the second. So the ends are set unlinked, in the
    order that never crosses them, and the link last.
*/
class ZRNoteRange
{
public:
    /** Sets the range to minNote..maxNote and the link to linked; parts already
        equal are left alone. The caller holds whatever lock its path needs. */
    static void restore (ZRLumenfoldModel& model, int minNote, int maxNote, bool linked);

private:
    ZRNoteRange() = delete;
};
