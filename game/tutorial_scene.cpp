// STUB: replaced by the title/tutorial helper.
#include "game/tutorial_scene.h"
void TutorialScene::reset() {}
int TutorialScene::update() { return 0; }
void TutorialScene::drawExplanation() {}
