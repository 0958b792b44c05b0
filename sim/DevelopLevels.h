#pragma once
// The level grid's two plain steps: vitality up by n (only while below
// 4,800) and down by n (never below 0). Both act on g_pDevelopManager's level
// grid, or on the manager given; nothing off the map or without a manager.
class CDevelopManager;

void RaiseLevel(int x, int y, int n);
void LowerLevel(int x, int y, int n);
void RaiseLevel(CDevelopManager& manager, int x, int y, int n);
void LowerLevel(CDevelopManager& manager, int x, int y, int n);
