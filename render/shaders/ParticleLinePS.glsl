// Rain streaks: the interpolated colour of the streak.
#include "Pixel.glsli"

void main()
{
    oC0 = o_Diffuse;
}
