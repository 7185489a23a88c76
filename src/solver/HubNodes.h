#pragma once

// Numbering around hubs. A node joined to a large share of the model, as a
// section's master is to every node of its free end, puts all of them within
// two steps of one another: every rooted level structure through it is a few
// levels thousands of nodes wide, and numbering by them lengthens nearly
// every column. Dense rows are set aside the same way in minimum-degree
// orderings. A hub's own column is shortest, and lengthens no other, when it
// is numbered right after the last of its neighbours.

#include <vector>

#include "solver/NodeRenumbering.h"

// True when a node of a graph of nodeCount nodes has so many neighbours that
// it is a hub: more than 10 times the square root of the node count, and
// more than 16.
bool IsHub(int nodeCount, int degree);

// A labelling of every component, as LabelComponents.
using ComponentLabelling = void (*)(int nodeCount, const NodeAdjacency& adjacency, std::vector<int>& newNumber);

// label over the graph without its hubs, each hub then numbered right after
// the last of its neighbours (the hubs that follow one node in node order; a
// hub joined to none but hubs first); label itself when the graph has no hub.
// Stops unfinished once the watched calculation is cancelled (CancelWatch);
// the caller asks the watch.
void LabelAroundHubs(int nodeCount, const NodeAdjacency& adjacency, ComponentLabelling label,
                     std::vector<int>& newNumber);
