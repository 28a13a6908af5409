#pragma once

// Every action of the scene graph in one include.
#include "engine/scene/Action.h"
#include "engine/scene/ActionComposite.h"
#include "engine/scene/ActionEase.h"
#include "engine/scene/ActionFade.h"
#include "engine/scene/ActionInstants.h"
#include "engine/scene/ActionTransform.h"
