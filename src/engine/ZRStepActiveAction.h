#pragma once

/**
    The bulk actions that setStepsSelectedAction performs on the steps.
    Note that ZRGlobal::stepsActionStrings lists its texts in another order.
*/
enum ZRStepActiveAction : int
{
    stepsActivate            = 0, /**< activate the selected steps */
    stepsDeactivate          = 1, /**< deactivate the selected steps */
    stepsToggle              = 2, /**< toggle the selected steps */
    stepsRandom              = 3, /**< switch each selected step on or off at random */
    stepsSelectOrUnselectAll = 4, /**< select every step when none is selected, else unselect every step */
    stepsReset               = 5  /**< every step active, none selected */
};
