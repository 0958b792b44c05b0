#pragma once
// What a jet (and a water-craft) update hands the event director to draw: the
// pose of the slot's object this frame.

struct CraftPose {
    int Visible = 0;       // 0: nothing is drawn this frame
    float X = 0.0f;        // map plane, world units
    float Y = 0.0f;
    float Height = 0.0f;
    float Heading = 0.0f;  // radians, 0 along +y, positive toward +x
    float Pitch = 0.0f;
    float Roll = 0.0f;
    float Opacity = 1.0f;
    int Variant = 0;       // jet: 1 gear down, 0 gear up
    int LoadChanged = 0;   // freighter: the containers changed this frame
};
