#pragma once
// A small screen that uses every kind of UI graphic: the fixture of the render tests.
#include "engine/core/GameObject.h"

namespace uitest {

// Builds it under a new overlay canvas root; returns the root.
engine::GameObject* BuildSampleScreen();

// Keeps a copy of a rendered frame for a person to look at when MINIGAMES_KEEP_SHOTS names a folder.
void KeepShot(const char* name);

} // namespace uitest
