#pragma once
// The trains' part of the world, made by the world load after the train
// catalogue and the car models, and freed by the world release: the train
// table with its save sections and its steps after a load, the station
// stops, the snapshot of the trains' cells for the slot previews, the
// station timetables, the point schedules and the edge lines.

// Makes (or makes again) all of it; the table starts with no train.
void CreateTrainWorld();

// Frees all of it; the trains must have left their slots (DeleteTrain) if
// their models and marks are to go too. Safe when nothing was made.
void FreeTrainWorld();
