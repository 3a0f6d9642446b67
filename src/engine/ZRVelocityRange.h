#pragma once

class ZRLumenfoldModel;

/**
    Puts the velocity range back to stored ends, as undo and a state load do.

    Each end's setter holds it on its side of the other end, so setting the
    minimum first would be stopped by the maximum still in place (a stored 110..127
    over 50..100 would load as 100..127). The ends are set in the order that never
    crosses them.
*/
class ZRVelocityRange
{
public:
    /** Sets the range to minVelocity..maxVelocity, each end first brought into
        0..127 and a maximum below the minimum raised to it; ends already equal are
        left alone. The caller holds whatever lock its path needs. */
    static void restore (ZRLumenfoldModel& model, int minVelocity, int maxVelocity);

private:
    ZRVelocityRange() = delete;
};
