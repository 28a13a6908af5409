/*
 * Rolls the page around a cone whose tip lies on the right edge below the view. Starting the
 * action hands the back picture to the grid; each update then places every vertex from its rest
 * position, so a frame does not depend on the ones before it.
 */
#include "screen/ActionPageTurn.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "screen/BackFaceGrid.h"
#include "state/KGlobalData.h"

ActionPageTurn* ActionPageTurn::actionWithSize(int columns, int rows, float duration) {
    // Written as !(duration >= 0) so that NaN is refused along with negative times; zero is
    // accepted.
    if (columns <= 0 || rows <= 0 || !(duration >= 0.f) || !std::isfinite(duration)) {
        return nullptr;
    }
    return new ActionPageTurn(duration, columns, rows);
}

void ActionPageTurn::startWithTarget(engine::Node* target) {
    // Has to come first: backFaceGrid() has a grid to return once the action has started.
    BackFaceGridAction::startWithTarget(target);
    if (BackFaceGrid* grid = backFaceGrid()) {
        grid->setBackTexture(back_.get());
    }
}

void ActionPageTurn::update(float t) {
    engine::Grid3D* grid = getGrid();
    if (!grid) {
        return;
    }
    constexpr double kPi = std::numbers::pi;
    // Falls from 90 degrees at t = 0 through 45 at t = 0.25 to 0 at t = 1. At 90 degrees the
    // formulas below give back the rest x and y.
    const double theta = kPi / 2.0 - kPi / 2.0 * std::sqrt(std::clamp(static_cast<double>(t), 0.0, 1.0));
    const double sinTheta = std::sin(theta);
    const double cosTheta = std::cos(theta);
    // At the end the cone of the curl has closed (sin = 0) and the bend has no radius: the page is
    // shown flat for the last instant, just before its owner takes it away.
    if (sinTheta <= 0.0) {
        grid->reset();
        return;
    }
    const double width = grid->viewSize().width;
    const double u = std::max(static_cast<double>(t) - 0.25, 0.0);
    // The tip stays at -100 until t = 0.25, then sinks: -225 at t = 0.75, before scaling.
    const double axisY = g_Data.screenScale * (-100.0 - 500.0 * u * u);
    for (int i = 0; i <= gridColumns(); ++i) {
        for (int j = 0; j <= gridRows(); ++j) {
            const engine::Vertex3 rest = grid->originalVertex(i, j);
            const double g = width - rest.x;
            const double dy = rest.y - axisY;
            const double bigR = std::sqrt(g * g + dy * dy);
            const double r = bigR * sinTheta;
            const double alpha = bigR > 0.0 ? std::asin(std::clamp(g / bigR, -1.0, 1.0)) : 0.0;
            const double beta = alpha / sinTheta;
            // Past half a turn the vertex is held at the right edge.
            const double x = beta <= kPi ? width - r * std::sin(beta) : width;
            const double y = axisY + bigR - sinTheta * r * (1.0 - std::cos(beta));
            const double z = std::max(cosTheta * r * (1.0 - std::cos(beta)) / 7.0, 0.5);
            grid->setVertex(i, j, {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
        }
    }
}
