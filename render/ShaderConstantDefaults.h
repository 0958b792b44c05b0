#pragma once
// Constant registers our programs read that no pass sets before its first
// draw: the renderer loads these once the device exists and again after each
// reset, which empties every register.
//   pixel c23 (x): the opacity of event objects. The event-object pass sets
//   it for each of its items and puts 1 back after each; the lit objects of
//   the structure pass draw with the same programs and rely on it being 1.
void SetDefaultShaderConstants();
