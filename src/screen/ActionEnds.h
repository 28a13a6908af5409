#pragma once

namespace engine {
class Node;
}

// Last steps of the screen's one-shot animations, shared by its parts (each takes the node the
// animation ran on, as a CallFuncN hands it).

// A picture that has played out leaves its parent.
void removeNode(engine::Node* node);
// A stone whose burst has played stays in place, hidden, until the board draws it again.
void hideNode(engine::Node* node);
// A dissolved stone loses its spirit picture and the spirit's glow, which the next board draws anew.
void removeSpiritPictures(engine::Node* stone);
