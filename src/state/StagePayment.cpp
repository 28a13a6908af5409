/*
 * Keeps a single payment amount, which each new hold replaces.
 */
#include "state/StagePayment.h"

namespace {
int g_heldPayment = 0;
}

void holdStagePayment(int gold) {
    g_heldPayment = gold;
}

int heldStagePayment() {
    return g_heldPayment;
}
