#pragma once

#include "engine/scene/ParticleConfig.h"

// The emitters of the game screen's effects, for a screen of the given scale (sizes, speeds and
// offsets are design units times the scale). The emitter node itself is placed by the caller.

// The picture every emitter of the game screen draws its particles with.
inline constexpr const char* kEffectParticleTexture = "particle_01.png";

// The trail that follows a gathered spirit on its flight to the spirit counter.
engine::ParticleConfig spiritTrailParticles(float scale);
// The gust of snow that blows across the board when the ice storm is announced.
engine::ParticleConfig snowGustParticles(float scale);
// The light snow that keeps falling while the ice storm lasts.
engine::ParticleConfig fallingSnowParticles(float scale);

// The emitter as the player's reduced-motion option wants it: a quarter of the particles when the
// option is on, unchanged otherwise. The emitters draw from their own generator, so the count
// changes nothing of the game.
engine::ParticleConfig withMotionOption(engine::ParticleConfig config);
