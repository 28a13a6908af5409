#pragma once

// Lets the game screen make the lesson controller (called once at start-up).
void registerTutorial();
