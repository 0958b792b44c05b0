#pragma once
// Pictures that are not interface parts: train type icons from the icon
// caches, and the advisor faces of the message window. Positions are window
// coordinates (the draw offset is added).

// The icon functions answer 1 when the icon was loaded into its cache by
// this call, 0 when it was cached or the type is unknown or disabled (then
// nothing is drawn).
int DrawTrainIconSmall(int typeId, float x, float y, int clipX, int clipY, int clipWidth, int clipHeight,
                       float scale, int alpha);
int DrawTrainIconSmallAlt(int typeId, float x, float y, int clipX, int clipY, float scale, int alpha);
int DrawTrainIconMedium(int typeId, float x, float y, int clipX, int clipY, float scale, int alpha);
void DrawTrainIconLarge(int typeId, float x, float y, int clipX, int clipY, int clipWidth, int clipHeight,
                        float scale, int alpha);

// Advisor 0..7 with expression 0..3 (larger expressions count as 3); other
// advisors, negative expressions and missing faces draw nothing.
void DrawAdvisorFace(int advisor, int expression, float x, float y, int alpha);
