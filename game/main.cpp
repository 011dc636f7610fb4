// Placeholder entry until the main loop lands.
#include "platform/kit.h"

int main() { return startKit() == -1 ? -1 : 0; }
