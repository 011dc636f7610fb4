// FLOE_ADDRESS_SANITIZER is 1 in a build with AddressSanitizer, with gcc
// (which defines __SANITIZE_ADDRESS__) or clang (which answers
// __has_feature(address_sanitizer) instead), and 0 otherwise.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define FLOE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FLOE_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef FLOE_ADDRESS_SANITIZER
#define FLOE_ADDRESS_SANITIZER 0
#endif
