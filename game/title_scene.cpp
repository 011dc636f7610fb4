// STUB: replaced by the title/tutorial helper.
#include "game/title_scene.h"
void TitleScene::reset() {}
int TitleScene::update() { return 0; }
void TitleScene::draw() {}
