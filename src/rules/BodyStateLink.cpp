#include "rules/BodyStateLink.h"

namespace {

class NoState final : public BodyStateLink {
public:
    StageContext Context() const override { return {}; }
    void LoadoutTaken() override {}
    bool LevelCleared(const LevelResult&) override { return false; }
    void LevelLost(const LevelResult&) override {}
};

NoState g_noState;
BodyStateLink* g_link = nullptr;

}  // namespace

void BodyStateLink::Register(BodyStateLink* link) {
    g_link = link;
}

BodyStateLink& BodyStateLink::Current() {
    return g_link ? *g_link : g_noState;
}
