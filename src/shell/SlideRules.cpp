/*
 * Clamps a dragged knob between two end positions.
 */
#include "shell/SlideRules.h"

double SlideRules::knobX(double pointerX, double grip, double trackX, double trackWidth, double knobWidth) {
    if (pointerX > trackWidth - knobWidth + grip) return trackWidth - knobWidth;
    if (pointerX < trackX + grip) return trackX;
    // Subtracting grip keeps the grabbed point under the pointer.
    return pointerX - grip;
}
