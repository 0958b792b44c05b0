#include "world/RailLayingTable.h"
