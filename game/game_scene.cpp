// STUB: replaced by the actor/match helper.
#include "game/game_scene.h"
void GameScene::reset() {}
