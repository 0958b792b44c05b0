#pragma once

// What the camera controller and the map helpers ask of the interface: the
// input method's focus, whether the pointer is over the map view or the
// camera must leave the pointer alone, the open and active windows, the
// build level, the view rotation and the cab view. Installed at start-up in
// place of the built-in answers (no interface yet).

void InstallCameraUiService();
// Puts the built-in answers back when this service is the one installed.
void RemoveCameraUiService();
