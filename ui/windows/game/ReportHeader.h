#pragma once
// The header of the report windows (22 city, 23 company, 24 management, 25
// balance sheet): window 11's frame, always opaque, with the four tabs that
// switch between the reports. Every report draws it first; it places window
// 11 and the four reports at the report origin each frame, so they never
// keep a position of their own.

// The tabs: a click on tab k (0..3) gives command 178 + k.
constexpr int kReportFirstTabPart = 178;

// The report origin: the panel origin, 69 pixels down.
int ReportOriginX();
int ReportOriginY();

// Moves windows `first`..`last` and `frameWindow` to the report origin.
void PlaceAtReportOrigin(int frameWindow, int first, int last);

void DrawReportHeader(int window, int alpha);
