#include "world/RailStartCandidates.h"
