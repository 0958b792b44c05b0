#pragma once
#include <cstdint>

// Window 2, the satellite map: the whole map at the upper right of the
// screen, turned so that the view direction points up, with the marks of
// trains, event objects and edge lines, a compass ring with four turning
// handles and a marker of where the camera stands and what it sees. The
// map's centre and angle go to g_SatelliteMapPose for the next frame's hit
// test and the map commands.

// The window's parts; the camera commands act on the map and the handles.
constexpr int kSatelliteRingPart = 70;
constexpr int kSatelliteMapPart = 71;
constexpr int kSatelliteFirstTurnPart = 73; // the four turning handles, 73..76
constexpr int kSatelliteLastTurnPart = 76;

// The opacities of the ring and marker, the map picture and the marks; the
// transparency option (1) lowers them.
struct SatelliteAlphas {
    int Ring = 0;
    int Map = 0;
    int Marks = 0;
};
SatelliteAlphas ComputeSatelliteAlphas(int alpha, bool transparent);

// The camera marker on the turned map: the target's point (TX, TY), the
// eye's ground distance B below it and the half width A2 of the view at the
// target, in map cells (one a pixel).
struct SatelliteMarker {
    int TX = 0, TY = 0;
    int A2 = 0;
    int B = 0;
};
// (targetX, targetY): the target's cell; (mapX, mapY): the map picture's
// top-left corner; (centreX, centreY) and angle: the turn of the picture;
// distance and pitch: the camera's; screen width and height.
SatelliteMarker ComputeSatelliteMarker(int targetX, int targetY, int mapX, int mapY, int centreX, int centreY,
                                       float angle, float distance, float pitch, int screenWidth, int screenHeight);

// One frame of window 2 with opacity alpha; the map places itself.
void DrawSatelliteMapWindow(int x, int y, int alpha);
