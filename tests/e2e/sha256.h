// SHA-256 of a text, as lowercase hex: the digest `sha256sum` prints, so a
// digest kept by a test can be checked from the shell too.
#pragma once

#include <string>
#include <string_view>

std::string sha256Hex(std::string_view data);
