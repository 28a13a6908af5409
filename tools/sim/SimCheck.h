#pragma once

#include <memory>
#include <string>

class KPuzzleBody_SinglePlay;
class SimScreen;

// The invariants that --check verifies after every step of a game.
class SimChecker {
public:
    SimChecker();
    ~SimChecker();

    // After a frame or a player action: cells, queue, and (with the queue drained) the counters.
    bool AfterStep(const KPuzzleBody_SinglePlay& body, const SimScreen& screen, std::string& why) const;
    // At a turn end: saving the body and loading the record into a second body saves the same bytes.
    bool AtTurnEnd(KPuzzleBody_SinglePlay& body, std::string& why);

private:
    std::unique_ptr<KPuzzleBody_SinglePlay> scratch_;
};
