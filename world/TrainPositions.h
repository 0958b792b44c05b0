#pragma once
// Where the trains stand, as the structure grid's queries read it: the end
// points of the placed trains' cars and the cells under train 0's cars. The
// train table lives above the world (trains/TrainOperation.h); it puts these
// services in when it is made, and they answer from g_pTrainOperation.

// One end point of a car, in track units (32 a cell and a level).
struct CarEndPoint {
    int Train;
    float X;
    float Y;
    float Z;
};
// Two end points for each of the 7 cars of each of the 60 trains.
constexpr int kCarEndPointCapacity = 60 * 7 * 2;

// A cell under a car.
struct CarCell {
    int X;
    int Y;
    int Level;
};
// The cars of one train.
constexpr int kCarCellCapacity = 7;

struct TrainPositionServices {
    // The front and rear end points of every car of every placed train (in
    // use and on the track), train by train and car by car; the count.
    int (*ListCarEndPoints)(CarEndPoint* out) = nullptr;
    // The cells under the cars of train 0 not kept out of the grid's marks
    // (off the map), while it is in use and placed; the count.
    int (*ListFirstTrainCarCells)(CarCell* out) = nullptr;
};
extern TrainPositionServices g_TrainPositionServices;
