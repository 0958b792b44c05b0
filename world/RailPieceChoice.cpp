#include "world/RailPieceChoice.h"
