#pragma once
// The commands of the diagram window (13) while it is open. Before the
// wizard runs: the train list picks the wizard train (its scroll bar and
// arrows, and the rows, a row past either end of the list wrapping round)
// and 465 closes the window. While the wizard runs with stops recorded: the
// stop table's scroll bar and rows choose the current stop. The start,
// apply and interrupt buttons go to the wizard's commands
// (DiagramWizardCommands.h).

// True when the command acted and the frame's dispatch ends there.
bool HandleDiagramWindowCommand(int command);
