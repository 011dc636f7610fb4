// Compiled with the game's own flags and PLATFORM_HEADER defined as a quoted
// header name: it must fail because that header is not on the game's path.
#include PLATFORM_HEADER
